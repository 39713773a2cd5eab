// Token splitting over a line held in place: each token is a view into the line, and a token
// longer than MaxTokenLength keeps its first MaxTokenLength bytes.
#include "scene/LineTokens.h"

void SplitTokens(const SceneLine& line, Token* tokens, size_t count) {
    const char* p = line.text;
    size_t found = 0;
    while (found < count) {
        p = SkipSpace(p);
        if (ClassOf(*p) == EndByte) break;
        const char* start = p;
        p = SkipTokenBytes(p);
        const size_t length = static_cast<size_t>(p - start);
        tokens[found++] = Token{start, length < MaxTokenLength ? length : MaxTokenLength};
    }
    for (; found < count; ++found)
        tokens[found] = Token{line.text, 0};
}
