// Splitting one scene line into tokens: runs of bytes other than space and \t \n \v \f \r.
// A NUL ends the text that is split; a token keeps at most its first 79 bytes.
#pragma once

#include <cstddef>

// One delivered line: its bytes without the CR LF that ended it, valid until the next line is
// read; or the end-of-file marker, whose text is "EOF".
struct SceneLine {
    const char* text;
    size_t length;
    bool endOfFile;  // the marker "EOF" given in place of a line once the file is exhausted
};

struct Token {
    const char* text;
    size_t length;  // 0 for a token that the line does not have
};

inline constexpr size_t MaxTokenLength = 79;
inline constexpr size_t MaxLineTokens = 18;  // the most any parser takes (a face line)

// Fills tokens[0 .. count) with the line's first `count` tokens, empty where the line has fewer.
void SplitTokens(const SceneLine& line, Token* tokens, size_t count);

// True for the bytes that separate tokens.
constexpr bool IsTokenSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
