// Every real file of the shared corpus converts with asetool fit's code: the strict reader reads
// the output complete, within the render limits, with every face and vertex of IN accounted for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fit/SceneFit.h"
#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tests/fit/FitChecks.h"

namespace {

namespace fs = std::filesystem;

// Counts the lines whose first token is `keyword`, independently of the tolerant reader.
size_t CountLines(const std::string& text, const std::string& keyword) {
    std::istringstream lines(text);
    std::string line, first;
    size_t count = 0;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line);
        if (tokens >> first && first == keyword) ++count;
    }
    return count;
}

TEST(FitCorpus, EveryRealFileConvertsToAViewableScene) {
    const std::vector<fs::path> files = RealCorpusFiles();
    if (files.empty()) GTEST_SKIP() << "no shared corpus in " << ASEVIEW_SHARED_DIR;

    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream stream(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(stream)), {});
        LooseScene loose = ReadLooseScene(text.data(), text.size());
        Scene fitted;
        FitReport report;
        ASSERT_TRUE(FitScene(loose, FitOptions{}, fitted, report));
        EXPECT_EQ(report.facesIn, CountLines(text, "*MESH_FACE"));
        EXPECT_EQ(report.verticesIn, CountLines(text, "*MESH_VERTEX"));
        EXPECT_EQ(report.objectsIn, CountLines(text, "*GEOMOBJECT"));

        std::string out;
        WriteScene(fitted, out);
        ResetScene();
        ASSERT_TRUE(LoadSceneFromMemory(out.data(), out.size()))
            << "stopped at line " << LastReadStop().lineNumber;
        ASSERT_GE(TheScene.objectCount, 1);
        ExpectWithinLimitsAndAccounted(report);
    }
}

}  // namespace
