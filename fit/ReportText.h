// Numbers in messages for people: counts that agree in number with their noun ("1 object",
// "2 objects") and decimals that never show a negative zero.
#pragma once

#include <cstdint>
#include <string>

// "1 face", "0 faces"; `plural` for nouns that do not just add an s ("vertex", "vertices").
std::string Counted(uint64_t count, const char* singular, const char* plural = nullptr);

// Up to `digits` significant digits (%g), with -0 (and anything that rounds to it) as "0".
std::string Decimal(double value, int digits = 6);
