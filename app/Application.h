// The program's entry point, its one window's procedure and the activation flag that decides
// whether the message loop draws. The window class is "Render Window".
#pragma once

#include "platform/win32/Win32.h"

#include <cstdint>

// Non-zero while the application is active: the wParam of the last WM_ACTIVATEAPP. 0 at start.
extern int32_t AppActive;

// Registers the class, opens the top-most pop-up window, sets up the display, reads "zz.ase"
// from the current directory (or the bytes the start-up handed to UseSceneBytes), builds the
// render data and runs the message loop. Returns the
// WM_QUIT exit code (0 after a normal close), or E_FAIL when the display cannot be set up.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// Escape and F12 ask the window to close; closing destroys it and ends the loop with code 0.
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
