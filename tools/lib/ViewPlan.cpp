// The plan of `aseview FILE`, from the same reader and fit the viewer's start-up uses.
#include "tools/lib/ViewPlan.h"

#include "fit/SceneFit.h"
#include "fit/TolerantReader.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

ViewPlan PlanView(const char* path) {
    ViewPlan plan;
    ResetScene();
    const bool asItStands = LoadScene(path) && TheScene.objectCount > 0;
    ResetScene();
    if (asItStands) {
        plan.action = "shown as it stands";
        return plan;
    }
    LooseScene scene;
    Scene fitted;
    FitReport report;
    if (!ReadLooseSceneFile(path, scene) || !FitScene(scene, FitOptions{}, fitted, report)) {
        plan.action = "nothing to show";
        return plan;
    }
    plan.action = "fitted";
    plan.notes = report.notes;
    return plan;
}
