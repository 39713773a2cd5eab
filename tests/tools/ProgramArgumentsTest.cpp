// Every program's command line, run as a process: help and version on stdout with status 0, a
// usage error as one line naming the argument on stderr with status 2, and the statuses each
// kind of file gets (directory, missing, empty, LF only, binary, stopped, complete).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Passed to posix_spawn, so each child inherits the variables set in SetUpTestSuite.
extern char** environ;

namespace {

struct ProgramRun {
    // Stays -1 when the spawn fails or the child does not exit normally, for example when a signal
    // kills it. The status check then fails.
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps CR LF bytes as written. A file that cannot be opened yields an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `program` with `arguments`, stdin from /dev/null, stdout and stderr into files.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workFolder) {
    // Every run writes to the same two files in the work folder, so runs must not overlap. O_TRUNC
    // clears what the previous run left.
    const std::string outPath = workFolder + "/stdout";
    const std::string errPath = workFolder + "/stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With stdin on /dev/null, a program that reads input sees end of file instead of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // argv[0] is the program path. The casts only satisfy posix_spawn's char* array; `program` and
    // `arguments` outlive the call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn needs a null pointer to end argv.
    argv.push_back(nullptr);
    ProgramRun run;
    pid_t child = 0;
    // posix_spawn does not search PATH, so `program` must be a full path.
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int wait = 0;
        if (waitpid(child, &wait, 0) == child && WIFEXITED(wait)) run.status = WEXITSTATUS(wait);
    }
    posix_spawn_file_actions_destroy(&actions);
    // The outputs are read only after waitpid returns, so they hold everything the child wrote.
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

// Selects which checks Check applies to stdout and stderr.
enum class Says { Help, Version, UsageError, Nothing, Out, Err };

struct Case {
    const char* program;  // "asetool", "asegen", "aseview"
    std::vector<std::string> arguments;
    int status;
    Says says;
    // With Version it is the program name; with UsageError it is the argument the first stderr
    // line must name; with Out or Err it is a text to find.
    std::string text = "";  // what the line says: for a usage error, the argument it names
};

class ProgramArgumentsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The viewer shows a file for one frame, headless, then ends as if closed (status 0).
        setenv("ASEVIEW_HEADLESS", "1", 1);
        setenv("ASEVIEW_FRAMES", "1", 1);
        // Removed so that a value from the caller's environment does not reach the viewer.
        unsetenv("ASEVIEW_SCREENSHOT");
        // One folder per process: ctest runs the tests of this suite side by side.
        work = testing::TempDir() + "program_arguments_" + std::to_string(::getpid());
        // A directory with an .ase name, for the cases that expect "is a directory".
        std::filesystem::create_directories(work + "/folder.ase");
        const std::string golden = std::string(ASEVIEW_SOURCE_DIR) + "/tests/tools/golden/";
        // Without overwrite_existing, copy_file throws when a folder left with the same name
        // already holds the file.
        std::filesystem::copy_file(golden + "animated_box.ase", work + "/complete.ase",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(golden + "stopped_in_materials.ase", work + "/stopped.ase",
                                   std::filesystem::copy_options::overwrite_existing);
        // The temporary stream closes at the end of the statement, leaving a zero-byte file.
        std::ofstream(work + "/empty.ase", std::ios::binary);
        // A single line that ends in LF alone.
        std::ofstream(work + "/lf.ase", std::ios::binary) << "*3DSMAX_ASCIIEXPORT 200\n";
        // The same 5000 bytes on every run, so the binary cases are repeatable.
        std::string binary(5000, '\0');
        for (size_t i = 0; i < binary.size(); ++i)
            binary[i] = static_cast<char>((i * 7919) % 251);
        std::ofstream(work + "/binary.ase", std::ios::binary) << binary;
    }
    // Removes the fixtures and the stdout and stderr files together.
    static void TearDownTestSuite() { std::filesystem::remove_all(work); }

    // Arguments naming FILE.ase are taken from the work folder.
    static void Check(const Case& c) {
        std::vector<std::string> arguments;
        std::string shown = c.program;
        for (const std::string& argument : c.arguments) {
            // Only names ending in .ase or .png are prefixed: "x.png" becomes work + "/x.png",
            // while "x.jpg", "extra" and option values pass unchanged. "missing.ase" becomes a
            // path in the work folder that does not exist.
            const bool isFixture = argument.ends_with(".ase") || argument.ends_with(".png");
            arguments.push_back(isFixture ? work + "/" + argument : argument);
            // The trace shows the short names, keeping failure messages readable.
            shown += " " + argument;
        }
        const std::string name = c.program;
        // Any program name other than asegen or aseview runs asetool. The paths come from build
        // macros.
        const std::string program = name == "asegen"    ? ASEGEN_PATH
                                    : name == "aseview" ? ASEVIEW_PATH
                                                        : ASETOOL_PATH;
        const ProgramRun run = RunProgram(program, arguments, work);
        // Attaches the command line and both outputs to every failure reported below.
        SCOPED_TRACE(shown + "\nstdout: " + run.out + "\nstderr: " + run.err);
        EXPECT_EQ(run.status, c.status);
        // When stderr has no newline, find returns npos and substr keeps the whole text; an empty
        // stderr gives "".
        const std::string firstErrorLine = run.err.substr(0, run.err.find('\n'));
        switch (c.says) {
        case Says::Help:
            EXPECT_NE(run.out.find("Usage: "), std::string::npos);
            EXPECT_NE(run.out.find("--version"), std::string::npos);
            EXPECT_EQ(run.err, "");
            break;
        case Says::Version:
            // The whole of stdout must match exactly. For "asetool render --version", that is
            // "asetool render", a space, ASEVIEW_VERSION and a newline.
            EXPECT_EQ(run.out, c.text + " " + ASEVIEW_VERSION + "\n");
            EXPECT_EQ(run.err, "");
            break;
        case Says::UsageError:
            EXPECT_EQ(run.out, "");
            // The named argument must be on the first line; the "Usage: " text may come on later
            // lines.
            EXPECT_NE(firstErrorLine.find(c.text), std::string::npos);
            EXPECT_NE(run.err.find("Usage: "), std::string::npos);
            break;
        case Says::Nothing:
            // stdout is not checked here.
            EXPECT_EQ(run.err, "");
            break;
        case Says::Out:
            // Only stdout is searched; stderr may hold anything.
            EXPECT_NE(run.out.find(c.text), std::string::npos);
            break;
        case Says::Err:
            EXPECT_NE(firstErrorLine.find(c.text), std::string::npos);
            // A file error must not print usage, which tells it apart from a usage error with the
            // same status 2.
            EXPECT_EQ(run.err.find("Usage: "), std::string::npos);
            break;
        }
    }

    // Static because the static suite set-up and tear-down fill and remove it.
    static std::string work;
};

std::string ProgramArgumentsTest::work;

TEST_F(ProgramArgumentsTest, Asetool) {
    const Case cases[] = {
        {"asetool", {"--help"}, 0, Says::Help},
        {"asetool", {"-h"}, 0, Says::Help},
        {"asetool", {"--version"}, 0, Says::Version, "asetool"},
        {"asetool", {}, 2, Says::UsageError, "command is required"},
        {"asetool", {"frob"}, 2, Says::UsageError, "unknown command \"frob\"; the commands are"},
        {"asetool", {"--frob"}, 2, Says::UsageError, "--frob"},
    };
    for (const Case& c : cases)
        Check(c);
}

// The same arguments and files for the three commands that read one scene file; only what each
// says about a readable file differs.
TEST_F(ProgramArgumentsTest, CheckDumpAndInfo) {
    // One row per fixture: check's exit status, and the text that check, dump and info must each
    // print for that file.
    struct FileCase {
        const char* file;
        int checkStatus;
        const char* check;
        const char* dump;
        const char* info;
    };
    const FileCase files[] = {
        {"empty.ase", 3, "the file is empty", "\"complete\":true", "strict     complete, but"},
        {"lf.ase", 3, "no line ends in CR LF", "\"complete\":true", "no line ends in CR LF"},
        {"binary.ase", 3, "no line ends in CR LF", "\"complete\":true", "objects    0"},
        {"stopped.ase", 1, "stopped at line 30", "\"complete\":false", "(check exits 1)"},
        {"complete.ase", 0, "complete\n1 material, 1 object", "\"complete\":true",
         "aseview    shown as it stands"},
    };
    // Each command gets the same eight argument cases, plus one case for each of the five files.
    for (const char* command : {"check", "dump", "info"}) {
        const std::string name = std::string("asetool ") + command;
        const std::string which = command;
        std::vector<Case> cases = {
            {"asetool", {command, "--help"}, 0, Says::Help},
            {"asetool", {command, "-h"}, 0, Says::Help},
            {"asetool", {command, "--version"}, 0, Says::Version, name},
            {"asetool", {command, "--frob", "complete.ase"}, 2, Says::UsageError, "--frob"},
            {"asetool", {command}, 2, Says::UsageError, "FILE is required"},
            {"asetool", {command, "complete.ase", "extra"}, 2, Says::UsageError, "extra"},
            {"asetool", {command, "folder.ase"}, 2, Says::Err, "folder.ase is a directory"},
            {"asetool", {command, "missing.ase"}, 2, Says::Err, "cannot open"},
        };
        for (const FileCase& f : files) {
            // Only check's status depends on the file. dump and info are expected to exit 0 for
            // every file here; stopped.ase, for example, gives check 1 but dump 0 with
            // "\"complete\":false".
            const int status = which == "check" ? f.checkStatus : 0;
            const char* says = which == "check" ? f.check : which == "dump" ? f.dump : f.info;
            cases.push_back({"asetool", {command, f.file}, status, Says::Out, says});
        }
        for (const Case& c : cases)
            Check(c);
    }
    // --json is accepted after FILE.
    Check({"asetool", {"info", "complete.ase", "--json"}, 0, Says::Out, "\"strict\": {"});
}

TEST_F(ProgramArgumentsTest, Render) {
    // Files that open but have nothing to draw, or whose read stopped, are expected to exit 0,
    // with the reason on stderr and no usage text.
    const Case cases[] = {
        {"asetool", {"render", "--help"}, 0, Says::Help},
        {"asetool", {"render", "--version"}, 0, Says::Version, "asetool render"},
        {"asetool", {"render", "complete.ase", "-o", "x.jpg"}, 2, Says::UsageError, "-o: \""},
        {"asetool",
         {"render", "complete.ase", "-o", "x.png", "--frames", "0"},
         2,
         Says::UsageError,
         "--frames: \"0\" is not a whole number from 1 to 1000000"},
        {"asetool", {"render", "complete.ase"}, 2, Says::UsageError, "-o is required"},
        {"asetool", {"render", "-o", "x.png"}, 2, Says::UsageError, "FILE is required"},
        {"asetool",
         {"render", "complete.ase", "more.ase", "-o", "x.png"},
         2,
         Says::UsageError,
         "more.ase"},
        {"asetool", {"render", "folder.ase", "-o", "x.png"}, 2, Says::Err, "is a directory"},
        {"asetool",
         {"render", "empty.ase", "-o", "x.png"},
         0,
         Says::Err,
         "nothing to draw: the file is empty"},
        {"asetool", {"render", "lf.ase", "-o", "x.png"}, 0, Says::Err, "no line ends in CR LF"},
        {"asetool",
         {"render", "stopped.ase", "-o", "x.png"},
         0,
         Says::Err,
         "the read stopped at line 30"},
        {"asetool", {"render", "complete.ase", "-o", "x.png"}, 0, Says::Nothing},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST_F(ProgramArgumentsTest, Fit) {
    // A stopped file is expected to be fitted and exit 0; an empty one exits 1 because it has no
    // faces.
    const Case cases[] = {
        {"asetool", {"fit", "--help"}, 0, Says::Help},
        {"asetool", {"fit", "--version"}, 0, Says::Version, "asetool fit"},
        {"asetool", {"fit", "complete.ase", "fitted.ase", "--frob"}, 2, Says::UsageError, "--frob"},
        {"asetool", {"fit", "complete.ase"}, 2, Says::UsageError, "OUT is required"},
        {"asetool", {"fit", "complete.ase", "fitted.ase", "extra"}, 2, Says::UsageError, "extra"},
        {"asetool",
         {"fit", "complete.ase", "fitted.ase", "--scale-to", "1e40"},
         2,
         Says::UsageError,
         "--scale-to: \"1e40\" is not a number above 0 and at most 1e+30"},
        {"asetool", {"fit", "folder.ase", "fitted.ase"}, 2, Says::Err, "folder.ase is a directory"},
        {"asetool", {"fit", "missing.ase", "fitted.ase"}, 2, Says::Err, "cannot open"},
        {"asetool", {"fit", "empty.ase", "fitted.ase"}, 1, Says::Err, "has no faces to show"},
        {"asetool", {"fit", "stopped.ase", "fitted.ase"}, 0, Says::Out, "in:  1 object, 1 face,"},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST_F(ProgramArgumentsTest, Asegen) {
    // "--out" with no value is a usage error naming --out. "--out folder.ase" is a write error:
    // status 2 without usage text.
    const Case cases[] = {
        {"asegen", {"--help"}, 0, Says::Help},
        {"asegen", {"--version"}, 0, Says::Version, "asegen"},
        {"asegen", {}, 2, Says::UsageError, "--out is required"},
        {"asegen", {"--frob"}, 2, Says::UsageError, "--frob"},
        {"asegen",
         {"--objects", "0", "--out", "g.ase"},
         2,
         Says::UsageError,
         "--objects: \"0\" is not a whole number from 1 to 65535"},
        {"asegen",
         {"--radius", "1e40", "--out", "g.ase"},
         2,
         Says::UsageError,
         "--radius: \"1e40\" is not a number above 0 and at most 1e+30"},
        {"asegen", {"--out"}, 2, Says::UsageError, "--out"},
        {"asegen", {"--out", "g.ase", "extra"}, 2, Says::UsageError, "extra"},
        {"asegen", {"--out", "folder.ase"}, 2, Says::Err, "cannot write"},
        {"asegen", {"--objects", "1", "--out", "g.ase"}, 0, Says::Out, "1 object, "},
    };
    for (const Case& c : cases)
        Check(c);
}

// With FILE the viewer follows the same conventions; without one it stays silent (tested with
// the viewer's end-to-end scripts). A stopped file is fitted; files without faces end with 1,
// unreadable ones with 2.
TEST_F(ProgramArgumentsTest, Aseview) {
    // The viewer's messages differ from asetool's: a missing file says "cannot read" rather than
    // "cannot open".
    const Case cases[] = {
        {"aseview", {"--help"}, 0, Says::Help},
        {"aseview", {"-h"}, 0, Says::Help},
        {"aseview", {"--version"}, 0, Says::Version, "aseview"},
        {"aseview", {"--frob", "complete.ase"}, 2, Says::UsageError, "--frob"},
        {"aseview", {"complete.ase", "extra.ase"}, 2, Says::UsageError, "extra.ase"},
        {"aseview", {"folder.ase"}, 2, Says::Err, "it is a directory"},
        {"aseview", {"missing.ase"}, 2, Says::Err, "cannot read"},
        {"aseview", {"empty.ase"}, 1, Says::Err, "has no faces to show"},
        {"aseview", {"lf.ase"}, 1, Says::Err, "has no faces to show"},
        {"aseview", {"binary.ase"}, 1, Says::Err, "has no faces to show"},
        {"aseview",
         {"stopped.ase"},
         0,
         Says::Err,
         "fitted: 1 object -> 1, 1 face drawn as 3 edges,"},
        {"aseview", {"complete.ase"}, 0, Says::Err, "strict layout: shown as it stands"},
    };
    for (const Case& c : cases)
        Check(c);
}

}  // namespace
