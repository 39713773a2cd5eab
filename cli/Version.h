// The version every program prints for --version. The number is set once, as the project's
// VERSION in the top CMakeLists, and reaches this header through the aseview_cli library.
#pragma once

#ifndef ASEVIEW_VERSION
#error "link the aseview_cli library, which defines ASEVIEW_VERSION"
#endif

inline constexpr const char AseviewVersion[] = ASEVIEW_VERSION;
