// The scene file reader: one pass over the file in a fixed line order, filling TheScene.
// It writes no messages; the result and LastReadStop() tell whether and where a read stopped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scene/LineTokens.h"

// A line where the reader tested a keyword: its number (from 1; at the end of the file, one past
// the last whole line) and its first token ("EOF" at the end).
struct KeywordPlace {
    uint64_t lineNumber = 0;
    bool atEndOfFile = false;
    char found[MaxTokenLength + 1] = {};
};

// How the last read ended: where a stopped read stopped (after a complete read `stopped` is
// false), and how many lines it took.
struct ReadStop {
    bool stopped = false;
    bool cannotOpen = false;   // the file could not be opened; nothing was read
    bool atEndOfFile = false;  // the file ended where `required` had to stand
    uint64_t lineNumber = 0;   // from 1; at the end of the file, one past the last whole line
    char found[MaxTokenLength + 1] = {};  // the first token of that line ("EOF" at the end)
    const char* required = "";            // the keyword that had to stand there
    uint64_t linesRead = 0;               // whole lines the read took, complete or stopped
    int readError = 0;  // errno of a failed file read, which the read took for the file's end
    // After a complete read: the line that ended the object list, where another "*GEOMOBJECT"
    // could have begun. Tells a person why a complete read holds no objects.
    KeywordPlace objectListEnd;
};

// Reads the file at `path` into TheScene. True when the read was complete, false when it stopped
// (a required keyword line carried another token, the file ended inside an animation block, or
// the file could not be opened). TheScene is filled from its current state: callers that read
// more than once call ResetScene() first.
bool LoadScene(const char* path);

// The same reader over bytes in memory.
bool LoadSceneFromMemory(const char* data, size_t size);

const ReadStop& LastReadStop();

// The reader's steps, on the record at `objectIndex` of TheScene.objects. Valid only while a
// read is running.
bool ReadGeomObject(int32_t objectIndex);
bool ReadAnimation(int32_t objectIndex);

// Line reading and the keyword test, valid only while a read is running.
inline constexpr size_t KeywordBufferSize = 255;
extern char KeywordBuffer[KeywordBufferSize];
SceneLine ReadLine();                     // the next line, or the marker "EOF"
void PeekKeyword(const SceneLine& line);  // the line's first token into KeywordBuffer
bool KeywordIs(const char* keyword);      // whole-token, case-sensitive equality
