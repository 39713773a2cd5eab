// The program's one set of display and device objects, in static storage (all null at start).
#include "render/GraphicsDevice.h"

GraphicsDeviceObjects GraphicsDevice{};
