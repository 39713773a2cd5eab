// asetool info on real files of three exporters, compared with reviewed golden summaries: one
// with key animation that stops the strict read, one that reads complete but empty and fits by
// merging, one in LF alone with ten objects.
#include "tools/lib/SceneSummary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Regenerate after a deliberate change, and review the difference, with:
//   build/tools/asetool info ../shared/corpus/real/NAME.ase > tests/tools/golden/info/NAME.txt
TEST(SceneSummary, RealFilesMatchTheirGoldenSummaries) {
    const std::string corpus = std::string(ASEVIEW_SHARED_DIR) + "/corpus/real/";
    if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no real corpus at " << corpus;
    for (const char* name : {"max2004_trem_support_keyframes", "q3map2_tb_wedge_no_scene.crlf",
                             "blender249_vega_vehicle"}) {
        std::string error;
        const auto summary = SummarizeSceneFile((corpus + name + ".ase").c_str(), error);
        ASSERT_TRUE(summary.has_value()) << name << ": " << error;
        const std::string golden =
            std::string(ASEVIEW_SOURCE_DIR) + "/tests/tools/golden/info/" + name + ".txt";
        EXPECT_EQ(FormatSummaryText(*summary), ReadText(golden)) << name;
    }
}

TEST(SceneSummary, JsonHoldsTheSameFacts) {
    const std::string path =
        std::string(ASEVIEW_SOURCE_DIR) + "/tests/tools/golden/animated_box.ase";
    std::string error;
    const auto summary = SummarizeSceneFile(path.c_str(), error);
    ASSERT_TRUE(summary.has_value()) << error;
    const auto json = nlohmann::json::parse(FormatSummaryJson(*summary));
    ASSERT_EQ(json["objects"].size(), summary->objects.size());
    EXPECT_EQ(json["objects"][0]["faces"], summary->objects[0].faces);
    EXPECT_EQ(json["strict"]["status"], 0);
    EXPECT_EQ(json["strict"]["verdict"], "complete");
    EXPECT_EQ(json["aseview"]["action"], "shown as it stands");
    EXPECT_EQ(json["animation"]["animatedObjects"], summary->animatedObjects);
}

}  // namespace
