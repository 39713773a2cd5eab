// Every input that ever made a fuzz harness crash or time out, replayed through the start-up
// path (read, build, three frames of animation). The sanitizer build turns a relapse into a
// failure.
#include "render/Animation.h"
#include "render/RenderData.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/render/RenderSceneFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using FuzzRegressionTest = RenderSceneTest;

TEST_F(FuzzRegressionTest, EveryKeptInputRunsThroughStartUp) {
    const std::filesystem::path folder =
        std::filesystem::path(ASEVIEW_SOURCE_DIR) / "tests/render/regressions";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        ClearAll();
        if (LoadSceneFromMemory(bytes.data(), bytes.size())) BuildRenderObjects();
        BuildRenderData();
        for (int frame = 0; frame < 3; ++frame)
            AnimateObjects();
        EXPECT_LE(RenderObjectCount, IndexListCount);
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no kept inputs found in " << folder;
}

}  // namespace
