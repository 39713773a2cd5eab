// A small JSON reader for the tool tests: parses a document into values that compare by value
// (object keys in any order, numbers by their exact double bits, so -0 differs from 0).
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace json {

// One struct holds every kind of value; only the fields that match `kind` are filled by the
// parser, and the others keep their defaults.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;  // strings: \u00XX escapes become the byte XX
    std::vector<Value> items;
    // A std::map keeps keys sorted, so two objects compare equal whatever order their keys had in
    // the text. A repeated key is parsed again into the same entry.
    std::map<std::string, Value> members;

    // at() throws std::out_of_range for a missing key or an index past the end, so a test that
    // reads an absent field fails loudly instead of reading a default value.
    const Value& operator[](const std::string& key) const { return members.at(key); }
    const Value& operator[](size_t index) const { return items.at(index); }

    friend bool operator==(const Value& a, const Value& b) {
        if (a.kind != b.kind) return false;
        switch (a.kind) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return a.boolean == b.boolean;
        case Kind::Number:
            // Comparing bit patterns makes 0 and -0 differ, and makes a NaN equal to a NaN with
            // the same bits.
            return std::bit_cast<uint64_t>(a.number) == std::bit_cast<uint64_t>(b.number);
        case Kind::String:
            return a.text == b.text;
        case Kind::Array:
            return a.items == b.items;
        case Kind::Object:
            return a.members == b.members;
        }
        // Reached only for a kind outside the enum's listed values.
        return false;
    }
};

class Parser {
  public:
    // Only a reference is kept, so the text must outlive the parser.
    explicit Parser(const std::string& text) : text_(text) {}

    // The whole document, or nothing when it is not valid JSON.
    std::optional<Value> Document() {
        Value value;
        if (!Parse(value)) return std::nullopt;
        SkipSpace();
        // Text after the value fails the whole document: for "1 2", Parse stops before the space,
        // SkipSpace moves to '2', and at_ is not the end.
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

  private:
    const std::string& text_;
    size_t at_ = 0;

    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }
    // Skips leading whitespace before matching, so callers can expect a token after spaces or
    // newlines.
    bool Take(char c) {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Does not skip whitespace or check where the word ends; "nullx" matches "null", and the
    // leftover 'x' then fails the caller.
    bool Word(const char* word) {
        const std::string w(word);
        if (text_.compare(at_, w.size(), w) != 0) return false;
        at_ += w.size();
        return true;
    }
    // Appends to `out` without clearing it. Bytes of 0x20 and above are copied unchanged.
    bool String(std::string& out) {
        if (!Take('"')) return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            // `simple` and `meaning` are parallel: the escape letter's index in one gives the byte
            // in the other. For example, 'n' sits at index 5, and meaning[5] is '\n'.
            const std::string simple = "\"\\/bfnrt";
            const std::string meaning = "\"\\/\b\f\n\r\t";
            if (const size_t i = simple.find(e); i != std::string::npos) {
                out += meaning[i];
            } else if (e == 'u' && at_ + 4 <= text_.size()) {
                const long code = std::strtol(text_.substr(at_, 4).c_str(), nullptr, 16);
                if (code > 0xFF) return false;  // the dump writes only Latin-1 bytes
                out += static_cast<char>(code);
                at_ += 4;
            } else {
                return false;
            }
        }
        // The loop also stops at the end of the text, so an unterminated string fails here.
        return Take('"');
    }
    bool Parse(Value& value) {
        SkipSpace();
        if (at_ >= text_.size()) return false;
        const char c = text_[at_];
        if (c == '{') {
            value.kind = Value::Kind::Object;
            ++at_;
            if (Take('}')) return true;
            do {
                std::string key;
                if (!String(key) || !Take(':') || !Parse(value.members[key])) return false;
            } while (Take(','));
            return Take('}');
        }
        if (c == '[') {
            value.kind = Value::Kind::Array;
            ++at_;
            if (Take(']')) return true;
            do {
                // The element is appended before it is parsed, so nested values are built in place
                // inside the vector.
                value.items.emplace_back();
                if (!Parse(value.items.back())) return false;
            } while (Take(','));
            return Take(']');
        }
        if (c == '"') {
            value.kind = Value::Kind::String;
            return String(value.text);
        }
        if (Word("null")) return true;
        if (Word("true") || Word("false")) {
            value.kind = Value::Kind::Bool;
            // Both words end in 'e'; only "true" has 'u' before it, while "false" has 's'.
            value.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
            return true;
        }
        const char* start = text_.c_str() + at_;
        char* end = nullptr;
        value.kind = Value::Kind::Number;
        value.number = std::strtod(start, &end);
        // strtod also accepts forms JSON does not, such as "+1", ".5" and "inf", so any value
        // whose first character is not '-' or a digit is rejected.
        if (end == start || c == '+' || c == '.' || (c != '-' && (c < '0' || c > '9'))) {
            return false;
        }
        // Advances by exactly the characters strtod consumed.
        at_ += static_cast<size_t>(end - start);
        return true;
    }
};

// The temporary Parser's reference to `text` stays valid for the whole call.
inline std::optional<Value> Parse(const std::string& text) {
    return Parser(text).Document();
}

}  // namespace json
