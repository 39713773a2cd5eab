// Number conversions of scene tokens: integers as the C library's atoi, floats as its strtod in
// the C locale rounded to single precision. Tokens hold at most MaxTokenLength bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// Decimal integer with optional sign, read up to the first non-digit; no digits gives 0.
// Values beyond the 32-bit range saturate at its limits.
int32_t ConvertInt(const char* token, size_t length);

// The double that strtod reads from the token's longest convertible prefix (decimal, hex,
// inf, nan), rounded to the nearest float; nothing convertible gives 0.
float ConvertFloat(const char* token, size_t length);

// The same conversions fused with token splitting, over NUL-ended line text: skip white space,
// convert the token found there, and return the position after it. Where the line has no
// further token the value is 0 and the position stays at the line's end.
const char* ReadIntToken(const char* p, int32_t& value);
const char* ReadFloatToken(const char* p, float& value);
