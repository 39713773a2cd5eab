// Process start-up of the browser build (linked in after the generated code): runs main with
// Module.arguments and, once it has really returned, exits with its result.
// main suspends at its first wait (Asyncify), so its return value reaches no caller that the
// generated start-up would pass to exit; ccall's async mode waits for it instead.
addOnPostRun(function () {
  const words = [thisProgram].concat(arguments_);
  const argv = _malloc(4 * (words.length + 1));
  words.forEach(function (word, i) {
    const size = lengthBytesUTF8(word) + 1;
    const text = _malloc(size);
    stringToUTF8(word, text, size);
    HEAP32[(argv >> 2) + i] = text;
  });
  HEAP32[(argv >> 2) + words.length] = 0;
  ccall("main", "number", ["number", "number"], [words.length, argv], { async: true })
    .then(function (status) {
      try {
        exit(status);
      } catch (thrown) {
        handleException(thrown);  // exit ends the program by throwing ExitStatus
      }
    })
    .catch(function (thrown) {
      handleException(thrown);
    });
});
