// asetool check and dump reports: committed golden dumps compared by value, the JSON rules for
// floats, texts and arrays.
#include "tools/lib/SceneDump.h"
#include "tools/lib/SceneCheck.h"  // DumpSceneFile

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/tools/JsonValue.h"

namespace {

const std::string GoldenDir = std::string(ASEVIEW_SOURCE_DIR) + "/tests/tools/golden/";

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// On invalid JSON, this records a failure and returns a Null value so the test can go on; the
// failure is already reported.
json::Value ParsedOrFail(const std::string& text) {
    const auto value = json::Parse(text);
    EXPECT_TRUE(value.has_value()) << "not valid JSON: " << text.substr(0, 200);
    return value.value_or(json::Value{});
}

// Regenerate a golden file after a deliberate change with: asetool dump NAME.ase > NAME.json
TEST(SceneDump, MatchesTheGoldenDumps) {
    for (const char* name :
         {"animated_box", "stopped_in_materials", "odd_values", "ends_in_animation", "empty"}) {
        const ToolReport report = DumpSceneFile((GoldenDir + name + ".ase").c_str());
        // Every golden file is expected to exit 0, including the one whose read stopped.
        EXPECT_EQ(report.exitStatus, 0) << name;
        // Compared by value, so key order and spacing may change freely, but every number must
        // keep its exact bits.
        EXPECT_TRUE(ParsedOrFail(report.out) == ParsedOrFail(ReadText(GoldenDir + name + ".json")))
            << name << " differs from its golden dump:\n"
            << report.out;
    }
}

TEST(SceneDump, PrintsFloatsTextsAndArraysByTheFormatRules) {
    Scene scene{};
    scene.sceneInfo.background[0] = -0.0f;
    scene.sceneInfo.background[1] = -INFINITY;
    // -0 must stay a number with its sign bit, while -inf and NaN are expected as the strings
    // "-inf" and "nan".
    scene.sceneInfo.background[2] = std::nanf("");
    // A quote, a backslash, a control byte, a tab and bytes of 0x7F and above must come back
    // unchanged through the dump's escapes. snprintf cuts the text to the buffer size.
    std::snprintf(scene.header.comment, sizeof scene.header.comment, "\"q\\\x01\t\xe9\x7f");
    scene.materialList.materials.emplace();  // allocated with a count of 0
    scene.objects.emplace_back();
    scene.objectCount = 1;
    // Only vertices are set, so faces and position keys are expected as null, not as empty arrays.
    scene.objects[0].vertices.emplace(1);
    const json::Value dump = ParsedOrFail(DumpSceneJson(scene, false));

    EXPECT_FALSE(dump["complete"].boolean);
    const json::Value& background = dump["sceneInfo"]["background"];
    EXPECT_TRUE(std::signbit(background[0].number));
    EXPECT_EQ(background[1].text, "-inf");
    EXPECT_EQ(background[2].text, "nan");
    EXPECT_EQ(dump["header"]["comment"].text, "\"q\\\x01\t\xe9\x7f");
    EXPECT_EQ(dump["materials"].kind, json::Value::Kind::Array);
    EXPECT_TRUE(dump["materials"].items.empty());
    const json::Value& object = dump["objects"][0];
    EXPECT_EQ(object["vertices"].items.size(), 1u);
    EXPECT_EQ(object["faces"].kind, json::Value::Kind::Null);
    EXPECT_EQ(object["posKeys"].kind, json::Value::Kind::Null);

    const std::string text = DumpSceneJson(scene, false);
    EXPECT_NE(text.find("\\u00e9"), std::string::npos) << "Latin-1 bytes are \\u00XX escapes";
    EXPECT_EQ(text.find('\x01'), std::string::npos) << "control bytes are escaped";
}

// Every finite float, printed in the dump, reads back to the same bits.
TEST(SceneDump, FloatsReadBackExactly) {
    // A fixed seed gives the same 20000 vertices on every run.
    std::mt19937 random(5);
    Scene scene{};
    scene.objects.emplace_back();
    scene.objectCount = 1;
    auto& vertices = scene.objects[0].vertices.emplace(20000);
    for (VertexPosition& v : vertices) {
        for (float* f : {&v.x, &v.y, &v.z}) {
            // Random 32-bit patterns cover every exponent, including subnormals; infinity and NaN
            // patterns are redrawn.
            do {
                *f = std::bit_cast<float>(static_cast<uint32_t>(random()));
            } while (!std::isfinite(*f));
        }
    }
    const json::Value dump = ParsedOrFail(DumpSceneJson(scene, true));
    const json::Value& printed = dump["objects"][0]["vertices"];
    for (size_t i = 0; i < vertices.size(); ++i) {
        // The parser reads a double, so narrowing it back to float must give the original bits;
        // this shows the printed decimal has enough digits. Only x is checked.
        ASSERT_EQ(std::bit_cast<uint32_t>(static_cast<float>(printed[i][0].number)),
                  std::bit_cast<uint32_t>(vertices[i].x));
    }
}

}  // namespace
