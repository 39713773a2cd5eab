// asetool check's report for each kind of file: its exit status, the verdict with its reason and
// the counts line; a file the tools cannot read is an error, never "complete".
#include "tools/lib/SceneCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The source tree comes from a build macro, so the test finds the golden files wherever it is run.
const std::string GoldenDir = std::string(ASEVIEW_SOURCE_DIR) + "/tests/tools/golden/";

// The temporary stream closes at the end of the statement, so the file is complete before any
// check reads it.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

struct CheckCase {
    const char* what;
    std::string path;
    int status;
    std::string out;  // the whole standard output, or empty for a status-2 case
    // The default "" passes the error check for any error text, because find("") returns 0.
    const char* error = "";
};

TEST(SceneCheck, VerdictStatusAndCountsForEachKindOfFile) {
    std::string binary(5000, '\0');
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919) % 251);
    const std::string emptyPath = WriteFile("check_empty.ase", "");
    const std::string lfPath = WriteFile("check_lf.ase", "*3DSMAX_ASCIIEXPORT 200\n*COMMENT x\n");
    const std::string binaryPath = WriteFile("check_binary.ase", binary);
    // One CR LF line that is not a header.
    const std::string helloPath = WriteFile("check_hello.ase", "hello\r\n");
    // Lines 3 and 4 are where the optional scene block and material list may begin.
    const std::string noObjectPath =
        WriteFile("check_no_object.ase", "*3DSMAX_ASCIIEXPORT 200\r\n*COMMENT x\r\n*SCENE_X\r\n"
                                         "*MATERIAL_X\r\n*CAMERAOBJECT {\r\n");
    // The expected output for a file with nothing to draw is the verdict line, then `nothing`, the
    // file's path and `hint`, giving "hint: `aseview PATH` reads any layout...".
    const std::string hint = "` reads any layout and fits it to what the viewer draws\n";
    const std::string nothing = "0 materials, 0 objects, 0 vertices, 0 faces\nhint: `aseview ";

    const CheckCase cases[] = {
        {"complete", GoldenDir + "animated_box.ase", CheckComplete,
         "complete\n1 material, 1 object, 3 vertices, 1 face\n"},
        {"stopped", GoldenDir + "stopped_in_materials.ase", CheckStopped,
         "stopped at line 30: found \"*MATERIAL_TWOSIDED\" where \"}\" is required\n"
         "2 materials, 0 objects, 0 vertices, 0 faces\n"},
        {"empty", emptyPath, CheckNothingToDraw,
         "complete, but nothing to draw: the file is empty\n" + nothing + emptyPath + hint},
        {"LF only", lfPath, CheckNothingToDraw,
         "complete, but nothing to draw: no line ends in CR LF (LF alone does not end a line), "
         "so no line was read\n" +
             nothing + lfPath + hint},
        {"binary", binaryPath, CheckNothingToDraw,
         "complete, but nothing to draw: no line ends in CR LF (LF alone does not end a line), "
         "so no line was read\n" +
             nothing + binaryPath + hint},
        {"one line", helloPath, CheckNothingToDraw,
         "complete, but nothing to draw: no object block: the file ends at line 2, where one "
         "could begin\n" +
             nothing + helloPath + hint},
        {"no object block", noObjectPath, CheckNothingToDraw,
         "complete, but nothing to draw: no object block where one may begin: line 5 holds "
         "\"*CAMERAOBJECT\", not \"*GEOMOBJECT\"\n" +
             nothing + noObjectPath + hint},
        {"directory", testing::TempDir(), CheckCannotRead, "", "is a directory"},
        {"missing", "/nonexistent/zz.ase", CheckCannotRead, "", "cannot open /nonexistent/zz.ase"},
    };
    for (const CheckCase& c : cases) {
        const ToolReport report = CheckSceneFile(c.path.c_str());
        EXPECT_EQ(report.exitStatus, c.status) << c.what;
        EXPECT_EQ(report.out, c.out) << c.what;
        // Cases without an expected error pass this check whatever report.error holds.
        EXPECT_NE(report.error.find(c.error), std::string::npos) << c.what << ": " << report.error;
        if (c.status == CheckCannotRead) {
            // rfind(prefix, 0) == 0 tests that the error starts with the prefix.
            EXPECT_EQ(report.error.rfind("asetool check: ", 0), 0u) << c.what;
            // dump must also exit 2 for a file check cannot read.
            EXPECT_EQ(DumpSceneFile(c.path.c_str()).exitStatus, 2) << c.what;
        }
    }
}

}  // namespace
