// Splitting one scene line into tokens: runs of bytes other than space and \t \n \v \f \r.
// A NUL ends the text that is split; a token keeps at most its first 79 bytes.
#pragma once

#include <array>
#include <cstddef>

// One delivered line: its bytes without the CR LF that ended it, followed by a NUL, valid until
// the next line is read; or the end-of-file marker, whose text is "EOF".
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
// The NUL after the line's text bounds the scan.
void SplitTokens(const SceneLine& line, Token* tokens, size_t count);

// True for the bytes that separate tokens.
constexpr bool IsTokenSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Byte classes for the scanning loops: one load and one compare per byte.
enum ByteClass : unsigned char { TokenByte, SpaceByte, EndByte };

constexpr std::array<unsigned char, 256> MakeByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        classes[c] = IsTokenSpace(static_cast<unsigned char>(c)) ? SpaceByte : TokenByte;
    }
    classes[0] = EndByte;
    return classes;
}

inline constexpr std::array<unsigned char, 256> ByteClasses = MakeByteClasses();

inline unsigned char ClassOf(char c) {
    return ByteClasses[static_cast<unsigned char>(c)];
}

// Over NUL-ended text: past white space, and from a token's first byte past its last.
inline const char* SkipSpace(const char* p) {
    while (ClassOf(*p) == SpaceByte)
        ++p;
    return p;
}
inline const char* SkipTokenBytes(const char* p) {
    while (ClassOf(*p) == TokenByte)
        ++p;
    return p;
}
// Past the next `count` tokens (or to the text's end).
inline const char* SkipTokens(const char* p, int count) {
    for (int i = 0; i < count; ++i)
        p = SkipTokenBytes(SkipSpace(p));
    return p;
}
