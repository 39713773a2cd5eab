// The start-up's choice for a named file: strict files go through byte for byte, other layouts
// are fitted into bytes the strict reader reads complete, and bad input gets its status.
#include "app/PreparedFile.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST(PreparedFile, StrictFilesPassAsTheyStandOthersAreFittedBadInputGetsItsStatus) {
    const fs::path strict = fs::path(ASEVIEW_SOURCE_DIR) / "tests/e2e/fixtures/zz.ase";
    const fs::path folder = fs::path(::testing::TempDir()) / "prepared-file";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string loose = ReadBytes(strict);
    std::erase(loose, '\r');  // LF alone: not the strict layout
    std::ofstream(folder / "loose.ase", std::ios::binary) << loose;
    std::ofstream(folder / "faceless.ase", std::ios::binary) << "*3DSMAX_ASCIIEXPORT\t200\r\n";

    PreparedFile asItStands = PrepareFile(strict.c_str(), FitOptions{});
    EXPECT_EQ(asItStands.status, 0);
    EXPECT_FALSE(asItStands.fitted);
    EXPECT_EQ(asItStands.bytes, ReadBytes(strict));
    EXPECT_EQ(asItStands.message, "strict layout: shown as it stands\n");

    PreparedFile fitted = PrepareFile((folder / "loose.ase").c_str(), FitOptions{});
    EXPECT_EQ(fitted.status, 0);
    EXPECT_TRUE(fitted.fitted);
    EXPECT_EQ(fitted.message.rfind("fitted: ", 0), 0u) << fitted.message;
    EXPECT_EQ(TheScene.objectCount, 0);  // the probe leaves no scene behind
    ResetScene();
    EXPECT_TRUE(LoadSceneFromMemory(fitted.bytes.data(), fitted.bytes.size()));
    EXPECT_EQ(TheScene.objectCount, 1);  // kept whole
    ResetScene();

    struct Case {
        fs::path path;
        int status;
    };
    for (const Case& c :
         {Case{folder / "missing.ase", 2}, Case{folder, 2}, Case{folder / "faceless.ase", 1}}) {
        PreparedFile bad = PrepareFile(c.path.c_str(), FitOptions{});
        EXPECT_EQ(bad.status, c.status) << c.path;
        EXPECT_TRUE(bad.bytes.empty());
        EXPECT_NE(bad.message.find(c.path.string()), std::string::npos) << bad.message;
    }
    fs::remove_all(folder);
}

}  // namespace
