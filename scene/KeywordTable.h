// The keyword texts of the scene format, exactly as files spell them, in their fixed order.
// FillKeywordTable stores them; the texts are constants, so refilling changes nothing.
#pragma once

inline constexpr int KeywordCount = 68;

extern const char* KeywordTable[KeywordCount];

void FillKeywordTable();
