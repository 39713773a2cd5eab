// Delivers the CR LF-terminated lines of a byte source through one fixed-size block buffer.
// A line longer than the block is delivered as its first tokens, which is all any reader sees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "scene/LineTokens.h"

// Where the bytes come from: an open file, or a range of memory.
struct ByteSource {
    std::FILE* file = nullptr;
    const char* memory = nullptr;
    size_t memoryLeft = 0;
};

inline constexpr size_t DefaultLineBlockSize = size_t{1} << 20;

struct LineReader {
    ByteSource source;
    std::unique_ptr<char[]> block;
    size_t capacity = 0;
    size_t begin = 0;   // first byte of the next line
    size_t filled = 0;  // bytes of the block that hold data
    bool sourceDone = false;
    bool atEnd = false;  // the end of the source was met; every later read fails
    int readError = 0;   // errno of a file read that failed (which also ends the source); 0 if none
    uint64_t linesDelivered = 0;
    // A line too long for the block, kept as its first tokens joined by single spaces.
    char longLine[MaxLineTokens * (MaxTokenLength + 1) + 1];
};

void StartLineReader(LineReader& reader, const ByteSource& source,
                     size_t blockSize = DefaultLineBlockSize);

// The next line, without its CR LF, with a NUL written after its text. False once the source is
// exhausted: a last line that no CR LF ends is never delivered. A read error counts as the end
// (and is kept in reader.readError for callers that tell the two apart).
bool NextLine(LineReader& reader, SceneLine& line);
