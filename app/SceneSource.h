// Where the viewer's scene bytes come from: the file "zz.ase" as the program reads it, or bytes
// that the start-up prepared from a file named on the command line.
#pragma once

#include <string>

// Hands the start-up's bytes to the next LoadViewedScene, which reads them in place of the file.
void UseSceneBytes(std::string bytes);

// Reads the scene into TheScene with the strict reader: the bytes handed over when there are
// some, otherwise the file at `path`. True when the read was complete.
bool LoadViewedScene(const char* path);
