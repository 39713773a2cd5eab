// The plan of `aseview FILE`, from the viewer's own start-up: the same preparation and fit.
#include "tools/lib/ViewPlan.h"

#include "app/PreparedFile.h"
#include "fit/SceneFit.h"

ViewPlan PlanView(const char* path) {
    ViewPlan plan;
    const PreparedFile prepared = PrepareFile(path, FitOptions{});
    if (prepared.status != 0) {
        plan.action = "nothing to show";
    } else if (!prepared.fitted) {
        plan.action = "shown as it stands";
    } else {
        plan.action = "fitted: " + FormatFitSummary(prepared.report);
    }
    if (prepared.fitted || prepared.status == 1) plan.notes = prepared.report.notes;
    return plan;
}
