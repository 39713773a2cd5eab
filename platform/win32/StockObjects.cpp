// The stock GDI objects the program asks for: only the white brush, which paints nothing here
// because the picture covers the window, but gives the class a valid background.
#include "platform/win32/Win32.h"

#include <cstdint>

HGDIOBJ GetStockObject(int object) {
    constexpr uintptr_t StockObjectBase = 0x9000;
    if (object != WHITE_BRUSH) return nullptr;
    return reinterpret_cast<HGDIOBJ>(StockObjectBase + static_cast<uintptr_t>(object));
}
