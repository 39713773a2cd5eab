// What `aseview FILE` will do with a file, told by the viewer's own start-up code: show it as it
// stands, fit it (and how), or find nothing to show.
#pragma once

#include <string>
#include <vector>

struct ViewPlan {
    std::string action;  // "shown as it stands", "fitted: SUMMARY", or "nothing to show"
    std::vector<std::string> notes;  // for a fit: its notes (merges, splits, drops, turns)
};

ViewPlan PlanView(const char* path);
