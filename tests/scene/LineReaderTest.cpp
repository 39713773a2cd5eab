// Line splitting and tokens: CR LF alone ends a line, lone CR or LF is data, an unterminated
// last line is dropped, a NUL ends the tokens, tokens keep 79 bytes. Every case runs through
// tiny blocks too, so lines that cross or outgrow the block give the same tokens.
#include "scene/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TokenLines = std::vector<std::vector<std::string>>;

std::vector<std::string> TokensOf(const SceneLine& line) {
    Token tokens[MaxLineTokens];
    SplitTokens(line, tokens, MaxLineTokens);
    std::vector<std::string> texts;
    for (const Token& token : tokens) {
        if (token.length > 0) texts.emplace_back(token.text, token.length);
    }
    return texts;
}

TokenLines ReadAll(const std::string& bytes, size_t blockSize, std::vector<std::string>* texts) {
    LineReader reader;
    ByteSource source;
    source.memory = bytes.data();
    source.memoryLeft = bytes.size();
    StartLineReader(reader, source, blockSize);
    TokenLines lines;
    SceneLine line{};
    while (NextLine(reader, line)) {
        lines.push_back(TokensOf(line));
        if (texts != nullptr) texts->emplace_back(line.text, line.length);
    }
    EXPECT_FALSE(NextLine(reader, line)) << "the end repeats";
    EXPECT_EQ(reader.linesDelivered, lines.size());
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> texts;  // the lines' text without CR LF, as the block path holds it
    TokenLines tokens;
};

std::string Repeat(char c, size_t n) {
    return std::string(n, c);
}

// Joins texts by appending (GCC 12 warns falsely on operator+ with a literal on the left).
template <typename... Parts> std::string Cat(const Parts&... parts) {
    std::string text;
    (text.append(parts), ...);
    return text;
}

std::vector<LineCase> LineCases() {
    const std::string line253 = Cat("*COMMENT ", Repeat('x', 244));
    return {
        {"empty file", "", {}, {}},
        {"CR LF alone is an empty line", "\r\n", {""}, {{}}},
        {"last line without CR LF is dropped", "a b\r\nc d", {"a b"}, {{"a", "b"}}},
        {"CR CR LF keeps the first CR", "\r\r\n", {"\r"}, {{}}},
        {"LF CR LF keeps the first LF", "\n\r\n", {"\n"}, {{}}},
        {"lone CR and LF are data", "x\ry\nz\r\n", {"x\ry\nz"}, {{"x", "y", "z"}}},
        {"LF alone never ends a line", "a\nb\n", {}, {}},
        {"all six white space bytes split",
         "a\tb\vc\fd e\r\n",
         {"a\tb\vc\fd e"},
         {{"a", "b", "c", "d", "e"}}},
        {"high bytes are data", "\xff\x80 \xe9\r\n", {"\xff\x80 \xe9"}, {{"\xff\x80", "\xe9"}}},
        {"a NUL ends the tokens, not the line",
         std::string("ab\0cd ef\r\ngh\r\n", 14),
         {std::string("ab\0cd ef", 8), "gh"},
         {{"ab"}, {"gh"}}},
        {"253 text bytes are delivered whole",
         Cat(line253, "\r\n"),
         {line253},
         {{"*COMMENT", Repeat('x', 79)}}},
        {"a token keeps its first 79 bytes",
         Cat("k ", Repeat('7', 100), " z\r\n"),
         {Cat("k ", Repeat('7', 100), " z")},
         {{"k", Repeat('7', 79), "z"}}},
        {"leading white space is skipped",
         "\t\t  *MESH {\r\n",
         {"\t\t  *MESH {"},
         {{"*MESH", "{"}}},
    };
}

TEST(LineReader, SplitsLinesAndTokensInEveryBlockSize) {
    for (const LineCase& c : LineCases()) {
        std::vector<std::string> texts;
        EXPECT_EQ(ReadAll(c.bytes, DefaultLineBlockSize, &texts), c.tokens) << c.name;
        EXPECT_EQ(texts, c.texts) << c.name;
        for (const size_t blockSize : {1, 2, 3, 5, 16}) {
            EXPECT_EQ(ReadAll(c.bytes, blockSize, nullptr), c.tokens)
                << c.name << ", block " << blockSize;
        }
    }
}

// A line far longer than the block is delivered, with the tokens any parser can ask for.
TEST(LineReader, DeliversLinesLongerThanTheBlock) {
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += Cat(" t", std::to_string(i));
    const std::string longLine = Cat(Repeat(' ', 5000), "*KEY", many, Repeat('\t', 5000));
    const std::string bytes = Cat(longLine, "\r\nnext\r\n", Repeat('q', 3000), "\r\n");
    TokenLines expected = {{"*KEY"}, {"next"}, {Repeat('q', 79)}};
    for (int i = 0; i < 17; ++i)
        expected[0].push_back(Cat("t", std::to_string(i)));
    for (const size_t blockSize : {7, 64, 1000, 4096, 1 << 20}) {
        EXPECT_EQ(ReadAll(bytes, blockSize, nullptr), expected) << "block " << blockSize;
    }
}

// The CR of a line's CR LF may be the last byte of one block and the LF the first of the next.
TEST(LineReader, FindsCrLfAcrossARefill) {
    const std::string bytes = "abc\r\nde\r\nf\r\r\n\n\r\n";
    const TokenLines expected = {{"abc"}, {"de"}, {"f"}, {}};
    for (size_t blockSize = 1; blockSize <= bytes.size() + 1; ++blockSize) {
        EXPECT_EQ(ReadAll(bytes, blockSize, nullptr), expected) << "block " << blockSize;
    }
}

}  // namespace
