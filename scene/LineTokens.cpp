// Token splitting by byte class over a line held in place; tokens point into the line.
// The class table makes the inner loops one load and one compare per byte.
#include "scene/LineTokens.h"

#include <array>

namespace {

enum ByteClass : unsigned char { TokenByte, SpaceByte, EndByte };

constexpr std::array<unsigned char, 256> MakeByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        classes[c] = IsTokenSpace(static_cast<unsigned char>(c)) ? SpaceByte : TokenByte;
    }
    classes[0] = EndByte;
    return classes;
}

constexpr std::array<unsigned char, 256> ByteClasses = MakeByteClasses();

unsigned char ClassOf(char c) {
    return ByteClasses[static_cast<unsigned char>(c)];
}

}  // namespace

void SplitTokens(const SceneLine& line, Token* tokens, size_t count) {
    const char* p = line.text;
    const char* end = line.text + line.length;
    size_t found = 0;
    while (found < count) {
        while (p < end && ClassOf(*p) == SpaceByte)
            ++p;
        if (p == end || ClassOf(*p) == EndByte) break;
        const char* start = p;
        while (p < end && ClassOf(*p) == TokenByte)
            ++p;
        const size_t length = static_cast<size_t>(p - start);
        tokens[found++] = Token{start, length < MaxTokenLength ? length : MaxTokenLength};
    }
    for (; found < count; ++found)
        tokens[found] = Token{line.text, 0};
}
