// asetool fit as a command: its arguments and exit codes (0 written, 1 no geometry, 2 usage or
// I/O), and the report it prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"
#include "tools/asetool/Commands.h"

namespace {

int Fit(std::vector<std::string> args) {
    // The pointers point into the by-value copy `args`, which outlives the call. No program name
    // is added, so argv[0] is the first real argument.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    return RunFit(static_cast<int>(argv.size()), argv.data());
}

std::string WriteTemp(const char* name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the path returns.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A bare object with LF line ends and no header, scene or material blocks. It holds vertices
// (0,0,0), (4,0,0) and (0,4,0) and one face over them.
constexpr char Triangle[] = "*GEOMOBJECT {\n *NODE_NAME \"t\"\n *MESH {\n  *MESH_VERTEX_LIST {\n"
                            "   *MESH_VERTEX 0 0 0 0\n   *MESH_VERTEX 1 4 0 0\n"
                            "   *MESH_VERTEX 2 0 4 0\n  }\n  *MESH_FACE_LIST {\n"
                            "   *MESH_FACE 0: A: 0 B: 1 C: 2\n  }\n }\n}\n";

TEST(FitCommand, WritesAViewableFileAndPrintsTheReport) {
    std::string in = WriteTemp("fit_in.ase", Triangle);
    std::string out = ::testing::TempDir() + "fit_out.ase";
    // By default the triangle's three edges go out as two index triples; --triangles keeps it.
    for (bool triangles : {false, true}) {
        // The trace labels failures with the mode of the current pass.
        SCOPED_TRACE(triangles ? "--triangles" : "wireframe");
        std::vector<std::string> args = {in, out, "--center", "--scale-to", "40"};
        if (triangles) args.push_back("--triangles");
        ::testing::internal::CaptureStdout();
        int status = Fit(args);
        std::string printed = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(status, 0);
        EXPECT_NE(printed.find("in:  1 object, 1 face, 3 vertices"), std::string::npos) << printed;
        EXPECT_NE(printed.find("out: 1 object, 1 face, 3 vertices"), std::string::npos) << printed;
        // The wireframe note must appear exactly when --triangles is not given.
        EXPECT_EQ(printed.find("wireframe of 3 edges") != std::string::npos, !triangles) << printed;
        ResetScene();
        // The written file is read back with the viewer's own reader.
        ASSERT_TRUE(LoadScene(out.c_str()));
        EXPECT_EQ(TheScene.objects[0].numFaces, triangles ? 1 : 2);
        // Removing the output leaves the next pass and the other tests without it.
        std::remove(out.c_str());
    }
}

// A model already centred moves by zero: the report says 0, never -0 (the shift is -centre).
TEST(FitCommand, ReportShowsNoNegativeZero) {
    std::string in =
        WriteTemp("fit_centred.ase", "*GEOMOBJECT {\n *MESH {\n  *MESH_VERTEX_LIST {\n"
                                     "   *MESH_VERTEX 0 -2 -2 0\n   *MESH_VERTEX 1 2 -2 0\n"
                                     "   *MESH_VERTEX 2 0 2 0\n  }\n  *MESH_FACE_LIST {\n"
                                     "   *MESH_FACE 0: A: 0 B: 1 C: 2\n  }\n }\n}\n");
    std::string out = ::testing::TempDir() + "fit_centred_out.ase";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Fit({in, out}), 0);
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("centred: moved by (0, 0, 0)"), std::string::npos) << printed;
    // The search covers the whole report, so "-0" anywhere fails.
    EXPECT_EQ(printed.find("-0"), std::string::npos) << printed;
    std::remove(out.c_str());
}

TEST(FitCommand, ExitCodesForUsageMissingGeometryAndInputOutputErrors) {
    std::string good = WriteTemp("fit_good.ase", Triangle);
    // A header line alone has no object and no faces, which gives exit code 1.
    std::string empty = WriteTemp("fit_empty.ase", "*3DSMAX_ASCIIEXPORT 200\n");
    std::string out = ::testing::TempDir() + "fit_never.ase";
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const Case cases[] = {
        {{}, 2},
        {{good}, 2},
        {{good, out, "extra"}, 2},
        {{good, out, "--spin"}, 2},
        {{good, out, "--scale-to"}, 2},
        {{good, out, "--scale-to", "0"}, 2},
        {{good, out, "--scale-to", "x40"}, 2},
        {{good, out, "--scale-to", "1e40"}, 2},
        {{::testing::TempDir(), out}, 2},
        {{"/nonexistent/in.ase", out}, 2},
        {{good, "/nonexistent-dir/out.ase"}, 2},
        {{empty, out}, 1},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = Fit(c.args);
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << joined;
        // No case may leave an output file behind, whatever its exit code.
        EXPECT_FALSE(std::ifstream(out).good()) << "wrote OUT for: " << joined;
    }
}

TEST(FitCommand, RefusesToWriteOverItsInputAndLeavesNoTemporaryFile) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(::testing::TempDir()) / "fit_same_file";
    // Clearing the folder first lets create_symlink succeed on a rerun and keeps the file count
    // exact.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string in = (folder / "in.ase").string();
    std::ofstream(in, std::ios::binary) << Triangle;
    fs::create_symlink(in, folder / "link.ase");
    for (std::string out :
         {in, (folder / "link.ase").string(), (folder / "." / "in.ase").string()}) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Fit({in, out}), 2) << out;
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        std::ifstream stream(in, std::ios::binary);
        // The input must remain byte for byte the original triangle after each refusal.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stream), {}), Triangle) << out;
    }
    ::testing::internal::CaptureStdout();
    // A distinct output in the same folder is accepted.
    EXPECT_EQ(Fit({in, (folder / "out.ase").string()}), 0);
    ::testing::internal::GetCapturedStdout();
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 3u);  // in, link and out: no temporary file left behind
    fs::remove_all(folder);
}

}  // namespace
