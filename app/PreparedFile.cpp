// The start-up's choice for a named file: the strict reader decides whether it is shown as it
// stands; anything else goes through the forgiving reader and the fit, then the strict writer.
#include "app/PreparedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "fit/SceneWriter.h"
#include "fit/TolerantReader.h"
#include "scene/SceneReader.h"
#include "scene/SceneRecords.h"

namespace {

// The whole file, or false with the reason in `problem`. A directory is refused up front:
// opening one for reading succeeds on some systems and then reads nothing.
bool ReadWholeFile(const char* path, std::string& bytes, std::string& problem) {
    struct stat status {};
    if (::stat(path, &status) == 0 && S_ISDIR(status.st_mode)) {
        problem = "it is a directory";
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        problem = std::strerror(errno);
        return false;
    }
    char block[1 << 16];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) problem = std::strerror(error);
    return !failed;
}

bool ReadsCompleteWithObjects(const std::string& bytes) {
    ResetScene();
    const bool complete = LoadSceneFromMemory(bytes.data(), bytes.size());
    const bool hasObjects = TheScene.objectCount > 0;
    ResetScene();
    return complete && hasObjects;
}

}  // namespace

PreparedFile PrepareFile(const char* path, const FitOptions& options) {
    PreparedFile prepared;
    std::string bytes, problem;
    if (!ReadWholeFile(path, bytes, problem)) {
        prepared.status = 2;
        prepared.message = "aseview: cannot read " + std::string(path) + ": " + problem + "\n";
        return prepared;
    }
    if (ReadsCompleteWithObjects(bytes)) {
        prepared.bytes = std::move(bytes);
        prepared.message = "strict layout: shown as it stands\n";
        return prepared;
    }
    Scene fitted;
    FitReport& report = prepared.report;
    if (!FitScene(ReadLooseScene(bytes.data(), bytes.size()), options, fitted, report)) {
        prepared.status = 1;
        prepared.message = "aseview: " + std::string(path) + " has no faces to show\n";
        return prepared;
    }
    WriteScene(fitted, prepared.bytes);
    prepared.fitted = true;
    prepared.message = "fitted: " + FormatFitSummary(report) + "\n";
    return prepared;
}
