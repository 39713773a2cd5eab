// The shape that check and dump share: one FILE argument, a report made from it, printed as is.
#pragma once

#include "tools/lib/SceneCheck.h"

// Parses `FILE` (with help and version) for the command `name`, makes the report with
// `makeReport`, prints its two texts and returns its exit status (or the usage error's).
int RunFileReportCommand(int argc, char** argv, const char* description, const char* name,
                         ToolReport (*makeReport)(const char* path));
