// Line splitting over a block buffer: a line ends at the first CR directly followed by LF;
// a lone CR or LF is line data. Partial lines move to the block's start before each refill.
#include "scene/LineReader.h"

#include <cerrno>
#include <cstring>

namespace {

// Returns how many bytes landed in destination, at most capacity; 0 means the source has nothing
// more. Only the first read error is kept, and a short read without ferror is the plain end of the
// file.
size_t ReadBytes(ByteSource& source, char* destination, size_t capacity, int& readError) {
    if (source.file != nullptr) {
        // Cleared so that a failed fread that sets no errno is recorded as EIO, not as a stale
        // value.
        errno = 0;
        const size_t got = std::fread(destination, 1, capacity, source.file);
        if (got < capacity && std::ferror(source.file) && readError == 0) {
            readError = errno != 0 ? errno : EIO;
        }
        return got;
    }
    // Memory source: copies what is left, up to capacity, and advances the range so the next call
    // continues after it.
    const size_t count = source.memoryLeft < capacity ? source.memoryLeft : capacity;
    if (count > 0) std::memcpy(destination, source.memory, count);
    source.memory += count;
    source.memoryLeft -= count;
    return count;
}

// Streams a line that fills the whole block, keeping only its first tokens (each cut to its
// first MaxTokenLength bytes) in reader.longLine. Memory stays bounded for any line length.
bool ReadLongLine(LineReader& reader, SceneLine& line) {
    // kept stays bounded: MaxLineTokens tokens of at most MaxTokenLength bytes, each with one
    // space before it, fit the longLine array.
    size_t tokens = 0;
    size_t tokenLength = 0;
    size_t kept = 0;
    bool inToken = false;
    bool textEnded = false;  // a NUL, or enough tokens, ends what is kept
    // Carried across refills, so a CR in a block's last byte still pairs with an LF in the next
    // block's first byte.
    bool previousWasCR = false;
    for (;;) {
        const char* bytes = reader.block.get();
        for (size_t i = reader.begin; i < reader.filled; ++i) {
            const char c = bytes[i];
            // Ends the line even when text was cut off; the bytes after the kept tokens are read
            // and dropped until this CR LF.
            if (c == '\n' && previousWasCR) {
                reader.begin = i + 1;
                ++reader.linesDelivered;
                reader.longLine[kept] = '\0';
                line = SceneLine{reader.longLine, kept, false};
                return true;
            }
            previousWasCR = c == '\r';
            if (textEnded) continue;
            if (c == '\0') {
                textEnded = true;
            } else if (IsTokenSpace(static_cast<unsigned char>(c))) {
                // Example: once the 18th token ends, nothing more is kept, which is enough for a
                // face line's 18 tokens.
                if (inToken && ++tokens == MaxLineTokens) textEnded = true;
                inToken = false;
            } else {
                if (!inToken) {
                    // A single space joins the tokens, so splitting the kept text gives the same
                    // tokens again.
                    if (kept > 0) reader.longLine[kept++] = ' ';
                    inToken = true;
                    tokenLength = 0;
                }
                if (tokenLength < MaxTokenLength) {
                    reader.longLine[kept++] = c;
                    ++tokenLength;
                }
            }
        }
        reader.begin = 0;
        reader.filled =
            ReadBytes(reader.source, reader.block.get(), reader.capacity, reader.readError);
        // A long line that no CR LF ends before the source runs out is never delivered, like any
        // unterminated last line.
        if (reader.filled == 0) {
            reader.sourceDone = true;
            reader.atEnd = true;
            return false;
        }
    }
}

}  // namespace

void StartLineReader(LineReader& reader, const ByteSource& source, size_t blockSize) {
    reader.source = source;
    // A zero size would leave no room for any byte, so one byte is the least.
    reader.capacity = blockSize > 0 ? blockSize : 1;
    reader.block = std::make_unique<char[]>(reader.capacity);
    reader.begin = 0;
    reader.filled = 0;
    reader.sourceDone = false;
    reader.atEnd = false;
    reader.linesDelivered = 0;
    reader.readError = 0;
}

bool NextLine(LineReader& reader, SceneLine& line) {
    if (reader.atEnd) return false;
    // Marks how far the block has been scanned, so after a refill the bytes already known to hold
    // no line end are not searched again.
    size_t searchFrom = reader.begin;
    for (;;) {
        char* bytes = reader.block.get();
        while (searchFrom < reader.filled) {
            const void* found = std::memchr(bytes + searchFrom, '\n', reader.filled - searchFrom);
            if (found == nullptr) {
                searchFrom = reader.filled;
                break;
            }
            const size_t at = static_cast<size_t>(static_cast<const char*>(found) - bytes);
            // An LF at the line's first byte has no CR of this line before it, so it counts as
            // line data and the search goes on.
            if (at > reader.begin && bytes[at - 1] == '\r') {
                bytes[at - 1] = '\0';  // the CR, no longer needed, becomes the text's end mark
                line = SceneLine{bytes + reader.begin, at - 1 - reader.begin, false};
                reader.begin = at + 1;
                ++reader.linesDelivered;
                return true;
            }
            searchFrom = at + 1;
        }
        if (reader.sourceDone) {
            reader.atEnd = true;
            return false;
        }
        // Moving the partial line to the block's start frees the tail for the next read;
        // searchFrom moves back by the same amount.
        if (reader.begin > 0) {
            const size_t partial = reader.filled - reader.begin;
            std::memmove(bytes, bytes + reader.begin, partial);
            searchFrom -= reader.begin;
            reader.filled = partial;
            reader.begin = 0;
        }
        // The block is full with one unfinished line, so the line is longer than the block and is
        // streamed instead.
        if (reader.filled == reader.capacity) return ReadLongLine(reader, line);
        const size_t got = ReadBytes(reader.source, bytes + reader.filled,
                                     reader.capacity - reader.filled, reader.readError);
        // The loop scans the new bytes once more, then returns false with atEnd set if none of
        // them ends a line.
        if (got == 0) reader.sourceDone = true;
        reader.filled += got;
    }
}
