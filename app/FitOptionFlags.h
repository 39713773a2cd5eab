// The command-line options that turn off each of the view's fitting defaults, shared by
// `aseview FILE` and `asetool fit` so both fit a file alike.
#pragma once

#include <CLI/CLI.hpp>

#include "fit/SceneFit.h"

// Adds --parts, --keep-position, --keep-scale, --keep-axes and --keep-facing to `app`, writing
// into `options` when parsed.
void AddFitOptionFlags(CLI::App& app, FitOptions& options);
