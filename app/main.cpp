// The viewer: hands over to WinMain. E_FAIL ends the process with status 5 (its low 8 bits).
#include "app/Application.h"

int main() {
    char commandLine[] = "";  // the program takes no command line
    return WinMain(nullptr, nullptr, commandLine, SW_SHOWNORMAL);
}
