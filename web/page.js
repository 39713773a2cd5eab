// The page around the viewer: runs the demo scene at load, runs any file chosen or dropped as
// `aseview FILE` would, and reports frames, the message line and the exit status on <body>.
"use strict";

(function () {
  const body = document.body;
  const canvas = document.getElementById("picture");
  const picker = document.getElementById("picker");
  const againButton = document.getElementById("again");
  const statusLine = document.getElementById("status");
  const messageLine = document.getElementById("message");

  // ?frames=N ends every run after N pictures, as ASEVIEW_FRAMES does on the desktop.
  const framesAsked = new URLSearchParams(location.search).get("frames");
  // The page keeps a dropped file in the program's memory, which stops at 2 GiB; the scene read
  // from it needs room of its own too.
  const largestFile = 512 * 1024 * 1024;

  let running = null;     // the module of the program that is running, or null
  let nextScene = null;   // the scene to run once the running program has ended
  let lastScene = null;   // what "Run again" runs

  function say(text) {
    statusLine.textContent = text;
  }

  function showMessage(text) {
    messageLine.textContent = text;
    body.dataset.message = text;
  }

  // A process keeps the low 8 bits of its exit code, as on the desktop (E_FAIL reads as 5).
  function ended(module, status) {
    if (running !== module) return;
    running = null;
    body.dataset.exit = String(status & 255);
    if (nextScene) {
      const scene = nextScene;
      nextScene = null;
      start(scene);
      return;
    }
    say(`The viewer has ended on ${lastScene.name} (exit status ${status & 255}).`);
    againButton.hidden = false;
    againButton.focus();
  }

  // A program still reading its file has no window to close yet: ask again shortly.
  function closeWhenItCan(module) {
    if (running !== module) return;
    if (typeof module.requestClose === "function") {
      module.requestClose();
    } else {
      setTimeout(() => closeWhenItCan(module), 50);
    }
  }

  function start(scene) {
    if (running) {
      // The page closes the running program as a window system would, then starts this one.
      const wasWaiting = nextScene !== null;
      nextScene = scene;
      if (!wasWaiting) closeWhenItCan(running);
      return;
    }
    lastScene = scene;
    againButton.hidden = true;
    delete body.dataset.exit;
    body.dataset.frames = "0";
    showMessage("");
    // The last run's picture goes: a file that cannot be shown must not seem to show it.
    const context = canvas.getContext("2d", { alpha: false });
    if (context) context.clearRect(0, 0, canvas.width, canvas.height);
    say(`Showing ${scene.name}: Escape or F12 ends it. Open or drop an ASE file to see another.`);

    // The scene lies in the program's current folder under its own name. The demo runs as the
    // program with no argument, reading zz.ase from there; any other file is the argument, as in
    // `aseview FILE` (a leading "./" keeps a name that starts with "-" from reading as an option).
    const fileName = scene.demo ? "zz.ase" : scene.name.replace(/\//g, "_") || "unnamed.ase";
    const argument = fileName.startsWith("-") ? `./${fileName}` : fileName;
    const module = {
      canvas: canvas,
      arguments: scene.demo ? [] : [argument],
      print: () => {},
      printErr: (line) => showMessage(line),
      onPicture: (count) => {
        body.dataset.frames = String(count);
      },
      onExit: (status) => ended(module, status),
      onAbort: (reason) => {
        showMessage(`The viewer stopped: ${reason}`);
        ended(module, 134);
      },
      preRun: [
        () => {
          module.FS.mkdir("/scenes");
          module.FS.chdir("/scenes");
          module.FS.writeFile(fileName, scene.bytes);
          if (framesAsked !== null) module.ENV.ASEVIEW_FRAMES = framesAsked;
        },
      ],
    };
    running = module;
    canvas.focus();
    createAseview(module).catch((error) => {
      showMessage(`The viewer could not start: ${error}`);
      ended(module, 1);
    });
  }

  // Files are read before they run; when several arrive at once, the last one asked for wins.
  let latestRequest = 0;

  async function openFile(file) {
    if (!file) return;
    const request = ++latestRequest;
    if (file.size > largestFile) {
      showMessage(`${file.name} is too large for the page: ${file.size} bytes, at most ${largestFile}.`);
      return;
    }
    try {
      const bytes = new Uint8Array(await file.arrayBuffer());
      if (request !== latestRequest) return;
      start({ name: file.name, bytes: bytes, demo: false });
    } catch (error) {
      showMessage(`${file.name} could not be read: ${error}`);
    }
  }

  async function openDemo() {
    try {
      const response = await fetch("zz.ase");
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      start({ name: "zz.ase", bytes: new Uint8Array(await response.arrayBuffer()), demo: true });
    } catch (error) {
      say("The demo scene could not be loaded.");
      showMessage(`zz.ase could not be read: ${error}`);
    }
  }

  picker.addEventListener("change", () => {
    openFile(picker.files[0]);
    picker.value = "";
  });
  againButton.addEventListener("click", () => {
    if (lastScene) start(lastScene);
  });

  // Dragging anything over the page shows where to drop; dropping a file runs it.
  let dragDepth = 0;
  document.addEventListener("dragenter", (event) => {
    event.preventDefault();
    dragDepth += 1;
    body.classList.add("dragging");
  });
  document.addEventListener("dragleave", () => {
    dragDepth = Math.max(0, dragDepth - 1);
    if (dragDepth === 0) body.classList.remove("dragging");
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    dragDepth = 0;
    body.classList.remove("dragging");
    const files = event.dataTransfer ? event.dataTransfer.files : null;
    if (files && files.length > 0) openFile(files[0]);
  });

  openDemo();
})();
