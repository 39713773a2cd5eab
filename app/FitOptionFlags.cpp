// Each flag turns one default off; the defaults themselves live in FitOptions.
#include "app/FitOptionFlags.h"

// The callbacks hold `options` by reference, so it must live until `app` has parsed; each flag
// only clears one field, so repeating a flag changes nothing further.
void AddFitOptionFlags(CLI::App& app, FitOptions& options) {
    app.add_flag_callback(
        "--parts", [&options] { options.keepWhole = false; },
        "keep the file's objects apart, each with its own colour and turn (up to five)");
    app.add_flag_callback(
        "--keep-position", [&options] { options.center = false; },
        "leave the model where the file puts it (not centred)");
    // A scaleTo of 0 is what turns scaling off here, as the flag's help text says.
    app.add_flag_callback(
        "--keep-scale", [&options] { options.scaleTo = 0; },
        "leave the file's units (not scaled to fill the view)");
    app.add_flag_callback(
        "--keep-axes", [&options] { options.zUpToYUp = false; },
        "leave the file's axes (no turn from Z-up to Y-up)");
    app.add_flag_callback(
        "--keep-facing", [&options] { options.broadSideFirst = false; },
        "no quarter turns to show the broad side first");
}
