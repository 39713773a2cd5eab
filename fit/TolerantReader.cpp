// The forgiving reader: one pass over lines, an explicit stack of open blocks (no recursion on
// input), keyword lines matched by name within their block, everything unknown skipped whole.
#include "fit/TolerantReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "scene/Conversions.h"

namespace {

// These are the kinds of block the reader pushes on its stack. Any other block is followed only by
// counting its braces in skipDepth_ and is never pushed.
enum class Block {
    Root,  // also "*GROUP": objects may stand inside
    Scene,
    MaterialList,
    Material,
    SubMaterial,
    Object,
    Transform,
    Mesh,
    VertexList,
    FaceList,
    Normals,
    Animation,
    PosKeys,
    RotKeys,
    ScaleKeys,
};

constexpr size_t MaxTokens = 20;        // the most any line here needs (a scale key has 16)
constexpr size_t MaxSkippedNames = 16;  // distinct top-level block names kept for the report
// Each object or material record takes about a kilobyte whatever its block holds; these caps
// keep a file of empty blocks from costing a hundred times its size. Real files stay far below.
constexpr size_t MaxObjects = 4096;
constexpr size_t MaxMaterialRecords = 16384;  // materials and sub-materials together

// Space and the control bytes from tab to carriage return count as blanks, so the CR of a CR LF
// line end splits nothing. NUL counts as well, so stray NUL bytes separate tokens.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0';
}

// One line split into tokens; a token that opens with a quote runs to the closing quote, so
// quoted texts keep their blanks.
struct Line {
    // These are views into the text being read, so a Line is valid only while that buffer lives.
    std::string_view tokens[MaxTokens];
    size_t count = 0;
    std::string_view last;  // the line's last token, however many it has

    // Past the stored tokens this returns an empty view with no data behind it, which Int, Float
    // and Text read as 0 or "".
    std::string_view operator[](size_t i) const {
        return i < count ? tokens[i] : std::string_view();
    }
    // Tests the line's true last token rather than the last stored one, so a line with more than
    // MaxTokens tokens still opens its block when it ends with "{".
    bool OpensBlock() const { return last == "{"; }
};

// A quoted token keeps both of its quotes, and an unclosed quote runs to the end of the line.
// Tokens past the MaxTokens-th are dropped but still update `last`.
Line SplitLine(std::string_view text) {
    Line line;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        if (i >= text.size()) break;
        size_t start = i;
        if (text[i] == '"') {
            size_t close = text.find('"', i + 1);
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else {
            while (i < text.size() && !IsSpace(text[i]))
                ++i;
        }
        std::string_view token = text.substr(start, i - start);
        if (line.count < MaxTokens) line.tokens[line.count++] = token;
        line.last = token;
    }
    return line;
}

// A token the line lacks is empty and may have no bytes behind it at all: it reads as 0 or "".
int32_t Int(std::string_view token) {
    return token.empty() ? 0 : ConvertInt(token.data(), token.size());
}
int16_t Int16(std::string_view token) {
    return static_cast<int16_t>(Int(token));
}
float Float(std::string_view token) {
    return token.empty() ? 0.0f : ConvertFloat(token.data(), token.size());
}

// Copies at most capacity-1 bytes and then terminates, so `capacity` must be at least 1. The
// length test keeps memcpy away from an empty view that has no data. Quotes are copied as part of
// the text.
void Text(char* field, size_t capacity, std::string_view token) {
    size_t length = std::min(token.size(), capacity - 1);
    if (length > 0) std::memcpy(field, token.data(), length);
    field[length] = '\0';
}

// Reads `count` tokens starting at position `first`; a token the line lacks gives 0.
void Floats(float* values, size_t count, const Line& line, size_t first) {
    for (size_t i = 0; i < count; ++i)
        values[i] = Float(line[first + i]);
}

// Reads tokens 1 to 3, as on an "*INHERIT_POS 0 0 0" line.
void Int16s(int16_t* values, const Line& line) {
    for (size_t i = 0; i < 3; ++i)
        values[i] = Int16(line[1 + i]);
}

// The same reader fills materials and sub-materials. A keyword that matches no branch changes
// nothing, so fields keep the DefaultMaterial values.
void ReadMaterialLine(MaterialRecord& m, std::string_view key, const Line& line) {
    std::string_view value = line[1];
    if (key == "*MATERIAL_NAME")
        Text(m.name, sizeof m.name, value);
    else if (key == "*MATERIAL_CLASS")
        Text(m.className, sizeof m.className, value);
    else if (key == "*MATERIAL_AMBIENT")
        Floats(m.ambient, 3, line, 1);
    else if (key == "*MATERIAL_DIFFUSE")
        Floats(m.diffuse, 3, line, 1);
    else if (key == "*MATERIAL_SPECULAR")
        Floats(m.specular, 3, line, 1);
    else if (key == "*MATERIAL_SHINE")
        m.shine = Float(value);
    else if (key == "*MATERIAL_SHINESTRENGTH")
        m.shineStrength = Float(value);
    else if (key == "*MATERIAL_TRANSPARENCY")
        m.transparency = Float(value);
    else if (key == "*MATERIAL_WIRESIZE")
        m.wireSize = Float(value);
    else if (key == "*MATERIAL_SHADING")
        Text(m.shading, sizeof m.shading, value);
    else if (key == "*MATERIAL_XP_FALLOFF")
        m.xpFalloff = Float(value);
    else if (key == "*MATERIAL_SELFILLUM")
        m.selfIllum = Float(value);
    else if (key == "*MATERIAL_FALLOFF")
        Text(m.falloff, sizeof m.falloff, value);
    else if (key == "*MATERIAL_SOFTEN")
        m.soften = Float(value);
    else if (key == "*MATERIAL_XP_TYPE")
        Text(m.xpType, sizeof m.xpType, value);
}

void ReadSceneLine(SceneInfo& s, std::string_view key, const Line& line) {
    if (key == "*SCENE_FILENAME")
        Text(s.fileName, sizeof s.fileName, line[1]);
    else if (key == "*SCENE_FIRSTFRAME")
        s.firstFrame = Int16(line[1]);
    else if (key == "*SCENE_LASTFRAME")
        s.lastFrame = Int16(line[1]);
    else if (key == "*SCENE_FRAMESPEED")
        s.frameSpeed = Int16(line[1]);
    else if (key == "*SCENE_TICKSPERFRAME")
        s.ticksPerFrame = Int16(line[1]);
    else if (key == "*SCENE_BACKGROUND_STATIC")
        Floats(s.background, 3, line, 1);
    else if (key == "*SCENE_AMBIENT_STATIC")
        Floats(s.ambient, 3, line, 1);
}

// Fields whose lines are missing keep the identity rows and unit scale that DefaultObject set.
void ReadTransformLine(GeomObject& o, std::string_view key, const Line& line) {
    if (key == "*NODE_NAME")
        Text(o.tmNodeName, sizeof o.tmNodeName, line[1]);
    else if (key == "*INHERIT_POS")
        Int16s(o.inheritPos, line);
    else if (key == "*INHERIT_ROT")
        Int16s(o.inheritRot, line);
    else if (key == "*INHERIT_SCL")
        Int16s(o.inheritScl, line);
    else if (key == "*TM_ROW0")
        Floats(o.tmRow0, 3, line, 1);
    else if (key == "*TM_ROW1")
        Floats(o.tmRow1, 3, line, 1);
    else if (key == "*TM_ROW2")
        Floats(o.tmRow2, 3, line, 1);
    else if (key == "*TM_ROW3")
        Floats(o.tmRow3, 3, line, 1);
    else if (key == "*TM_POS")
        Floats(o.tmPos, 3, line, 1);
    else if (key == "*TM_ROTAXIS")
        Floats(o.tmRotAxis, 3, line, 1);
    else if (key == "*TM_ROTANGLE")
        o.tmRotAngle = Float(line[1]);
    else if (key == "*TM_SCALE")
        Floats(o.tmScale, 3, line, 1);
    else if (key == "*TM_SCALEAXIS")
        Floats(o.tmScaleAxis, 3, line, 1);
    else if (key == "*TM_SCALEAXISANG")
        o.tmScaleAxisAng = Float(line[1]);
}

// "*MATERIAL_REF" is stored on the LooseObject, not on its GeomObject record.
void ReadObjectLine(LooseObject& object, std::string_view key, const Line& line) {
    GeomObject& o = object.record;
    if (key == "*NODE_NAME")
        Text(o.nodeName, sizeof o.nodeName, line[1]);
    else if (key == "*PROP_MOTIONBLUR")
        o.motionBlur = Int16(line[1]);
    else if (key == "*PROP_CASTSHADOW")
        o.castShadow = Int16(line[1]);
    else if (key == "*PROP_RECVSHADOW")
        o.recvShadow = Int16(line[1]);
    else if (key == "*MATERIAL_REF")
        object.materialRef = Int(line[1]);
    else if (key == "*WIREFRAME_COLOR")
        Floats(o.wireframeColor, 3, line, 1);
}

// The number after a face line's label ("A:" then "12", or "A:12" as one token).
bool FaceField(const Line& line, std::string_view label, int32_t& value) {
    // Scans from token 1 and stops at the first token that begins with the label. For example, in
    // "*MESH_FACE 0: A: 12 B:3", label "A:" matches token "A:" and reads 12 from the next token,
    // while "B:" reads 3 from "B:3". "AB:" never matches "A:" because its second byte differs.
    for (size_t i = 1; i < line.count; ++i) {
        std::string_view token = line.tokens[i];
        if (token.substr(0, label.size()) != label) continue;
        std::string_view number = token.substr(label.size());
        if (number.empty()) number = line[i + 1];
        // When the label is followed by nothing or by the next keyword, such as "*MESH_SMOOTHING",
        // `value` is left unchanged and false is returned.
        if (number.empty() || number.front() == '*') return false;
        value = Int(number);
        return true;
    }
    return false;
}

LooseFace ReadFace(const Line& line) {
    // Corners start at UINT32_MAX and keep it when their label is missing or their number is
    // negative, so such a corner never reads as a small valid index. Edge flags and the material
    // id start at 0.
    LooseFace face{{UINT32_MAX, UINT32_MAX, UINT32_MAX}, {0, 0, 0}, 0};
    const std::string_view corners[3] = {"A:", "B:", "C:"}, edges[3] = {"AB:", "BC:", "CA:"};
    for (size_t k = 0; k < 3; ++k) {
        int32_t value = 0;
        if (FaceField(line, corners[k], value) && value >= 0) {
            face.corners[k] = static_cast<uint32_t>(value);
        }
        // Edge flags are taken whatever their sign, narrowed to 16 bits by the cast.
        if (FaceField(line, edges[k], value)) face.edges[k] = static_cast<uint16_t>(value);
    }
    // Every token pair is checked, so when "*MESH_MTLID" appears more than once the last one wins.
    for (size_t i = 1; i + 1 < line.count; ++i) {
        if (line.tokens[i] == "*MESH_MTLID") face.materialId = Int(line.tokens[i + 1]);
    }
    return face;
}

// The layout is index, then x, y, z, and it is the same for face normal and vertex normal lines.
NormalRecord ReadNormal(const Line& line) {
    return {Int16(line[1]), Float(line[2]), Float(line[3]), Float(line[4])};
}

// The number of floats comes from the key type's values array. lastValue is read only for key
// types that declare it, from the token just after the values.
template <typename Key> Key ReadKey(const Line& line) {
    Key key{};
    key.time = Int(line[1]);
    constexpr size_t values = std::extent_v<decltype(Key::values)>;
    Floats(key.values, values, line, 2);
    if constexpr (requires { key.lastValue; }) key.lastValue = Int16(line[2 + values]);
    return key;
}

// Sets identity transform rows, unit scale, and shadows both cast and received. Every other field
// is zero, and a line the file leaves out keeps these values.
GeomObject DefaultObject() {
    GeomObject o{};
    o.tmRow0[0] = o.tmRow1[1] = o.tmRow2[2] = 1;
    o.tmScale[0] = o.tmScale[1] = o.tmScale[2] = 1;
    o.castShadow = o.recvShadow = 1;
    return o;
}

// Only decides which skip counter a controller goes to, since both kinds are skipped. For example,
// "*CONTROL_POS_TRACK" counts as a sampled track.
bool IsSampledTrack(std::string_view key) {
    return key.starts_with("*CONTROL_") && key.ends_with("_TRACK");
}

class Reader {
  public:
    // previousKeyword and the token views point into `data` across lines, so `data` must outlive
    // the call. A last line without a newline is still read.
    LooseScene Read(const char* data, size_t size) {
        std::string_view rest(data, size);
        std::string_view previousKeyword;
        while (!rest.empty()) {
            size_t end = rest.find('\n');
            std::string_view text = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            Line line = SplitLine(text);
            // A blank line is skipped and does not change previousKeyword.
            if (line.count == 0) continue;
            std::string_view key = line.tokens[0];
            // A closing brace is recognised by the first token alone, and anything after it on the
            // line is ignored.
            if (key == "}") {
                Close();
            } else if (key == "{") {
                Open(previousKeyword, line);  // a brace on its own line opens the block above
            } else if (line.OpensBlock()) {
                Open(key, line);
            } else {
                ValueLine(key, line);
            }
            // This is set for every non-blank line, so a lone "{" opens the block named by the
            // first token of the line just before it, as with "*GEOMOBJECT" followed by "{".
            previousKeyword = key;
        }
        // scene_ is moved out, so a Reader reads one file; ReadLooseScene makes a fresh one for
        // each call.
        return std::move(scene_);
    }

  private:
    // Inside a skipped block a brace only lowers the skip count. Otherwise it pops the stack, but
    // never the bottom Root, so extra closing braces at the top are ignored.
    void Close() {
        if (skipDepth_ > 0) {
            --skipDepth_;
        } else if (stack_.size() > 1) {
            stack_.pop_back();
        }
    }

    void Skip() { ++skipDepth_; }
    void Enter(Block block) { stack_.push_back(block); }

    // Counts skipped top-level blocks by name. Up to 16 distinct names are kept, each cut to 64
    // bytes, and further new names are not counted.
    void NoteTopLevel(std::string_view key) {
        auto& names = scene_.skipped.topLevel;
        for (auto& [name, count] : names) {
            if (name == key) {
                ++count;
                return;
            }
        }
        if (names.size() < MaxSkippedNames) names.emplace_back(std::string(key.substr(0, 64)), 1);
    }

    // Object() is used only from blocks inside an object, which are entered only after Open has
    // added an object, so back() has an element.
    LooseObject& Object() { return scene_.objects.back(); }

    // Materials and sub-materials share this count. Past the cap, the caller skips the block and
    // it is counted as beyond the limit.
    bool RoomForMaterial() {
        if (materialRecords_ >= MaxMaterialRecords) {
            ++scene_.skipped.materialsBeyondLimit;
            return false;
        }
        ++materialRecords_;
        return true;
    }

    // Blocks that only ever stand at the top: meeting one deeper means the file left blocks
    // unclosed, so they are closed here rather than losing everything after them.
    static bool IsTopLevelBlock(std::string_view key) {
        return key == "*GEOMOBJECT" || key == "*HELPEROBJECT" || key == "*CAMERAOBJECT" ||
               key == "*LIGHTOBJECT" || key == "*SHAPEOBJECT" || key == "*MATERIAL_LIST" ||
               key == "*SCENE";
    }

    void Open(std::string_view key, const Line& line) {
        // Suppose an object lacks its final brace and the next line is "*GEOMOBJECT {". The
        // unclosed count goes up, skipping stops, the stack is popped to the innermost Root
        // (possibly a group's), and the new object opens from there.
        if (IsTopLevelBlock(key) && (skipDepth_ > 0 || stack_.back() != Block::Root)) {
            ++scene_.skipped.unclosedBlocks;
            skipDepth_ = 0;
            while (stack_.back() != Block::Root)
                stack_.pop_back();
        }
        // A block opened inside a skipped block is skipped too, which only deepens the count.
        if (skipDepth_ > 0) return Skip();
        switch (stack_.back()) {
        case Block::Root:
            if (key == "*GEOMOBJECT") {
                // Past MaxObjects, a whole object block is skipped and counted without being read.
                if (scene_.objects.size() >= MaxObjects) {
                    ++scene_.skipped.objectsBeyondLimit;
                    return Skip();
                }
                scene_.objects.emplace_back();
                Object().record = DefaultObject();
                // hasMesh_ describes the current object only, so it is reset here to let this
                // object's first mesh be read.
                hasMesh_ = false;
                return Enter(Block::Object);
            }
            // A group pushes another Root, so objects and header lines inside it are read as at
            // the top, and its closing brace pops it again.
            if (key == "*GROUP") return Enter(Block::Root);
            if (key == "*SCENE") {
                scene_.hasSceneInfo = true;
                return Enter(Block::Scene);
            }
            if (key == "*MATERIAL_LIST") return Enter(Block::MaterialList);
            NoteTopLevel(key);
            return Skip();
        case Block::MaterialList:
            // Only "*MATERIAL" blocks are read here. The index comes from the token after the
            // keyword, as in "*MATERIAL 0 {".
            if (key != "*MATERIAL" || !RoomForMaterial()) return Skip();
            scene_.materials.push_back({DefaultMaterial(), {}});
            scene_.materials.back().record.index = Int16(line[1]);
            return Enter(Block::Material);
        case Block::Material:
            // A sub-material attaches to the material just opened and is read with the same lines.
            // Any block inside a sub-material reaches the default case and is skipped.
            if (key != "*SUBMATERIAL" || !RoomForMaterial()) return Skip();
            scene_.materials.back().subMaterials.push_back(DefaultMaterial());
            scene_.materials.back().subMaterials.back().index = Int16(line[1]);
            return Enter(Block::SubMaterial);
        case Block::Object:
            if (key == "*NODE_TM") return Enter(Block::Transform);
            if (key == "*TM_ANIMATION") return Enter(Block::Animation);
            if (key == "*MESH") {
                // Only an object's first mesh is read; later meshes are skipped and counted.
                if (hasMesh_) {
                    ++scene_.skipped.extraMeshes;
                    return Skip();
                }
                hasMesh_ = true;
                return Enter(Block::Mesh);
            }
            return Skip();
        case Block::Mesh:
            if (key == "*MESH_VERTEX_LIST") return Enter(Block::VertexList);
            if (key == "*MESH_FACE_LIST") return Enter(Block::FaceList);
            if (key == "*MESH_NORMALS") return Enter(Block::Normals);
            // Every other mesh block is skipped whole.
            return Skip();
        case Block::Animation:
            return OpenController(key);
        // Scene, sub-material, transform, list, normals and key blocks hold no inner block the
        // reader uses.
        default:
            return Skip();
        }
    }

    // A controller block starts its keys anew, as in the viewer's reader.
    void OpenController(std::string_view key) {
        GeomObject& o = Object().record;
        if (key == "*CONTROL_POS_BEZIER") {
            // emplace replaces any keys an earlier controller of the same kind gave this object.
            o.posKeys.emplace();
            return Enter(Block::PosKeys);
        }
        if (key == "*CONTROL_ROT_TCB") {
            o.rotKeys.emplace();
            return Enter(Block::RotKeys);
        }
        if (key == "*CONTROL_SCALE_BEZIER") {
            o.scaleKeys.emplace();
            return Enter(Block::ScaleKeys);
        }
        if (IsSampledTrack(key)) {
            ++scene_.skipped.sampledTracks;
        } else {
            ++scene_.skipped.otherControllers;
        }
        Skip();
    }

    void ValueLine(std::string_view key, const Line& line) {
        // Value lines inside a skipped block are dropped. Otherwise the innermost open block
        // decides which record the line fills.
        if (skipDepth_ > 0) return;
        switch (stack_.back()) {
        case Block::Root:
            if (key == "*3DSMAX_ASCIIEXPORT") scene_.header.version = Int16(line[1]);
            if (key == "*COMMENT")
                Text(scene_.header.comment, sizeof scene_.header.comment, line[1]);
            return;
        case Block::Scene:
            return ReadSceneLine(scene_.sceneInfo, key, line);
        case Block::Material:
            return ReadMaterialLine(scene_.materials.back().record, key, line);
        case Block::SubMaterial:
            return ReadMaterialLine(scene_.materials.back().subMaterials.back(), key, line);
        case Block::Object:
            return ReadObjectLine(Object(), key, line);
        case Block::Transform:
            return ReadTransformLine(Object().record, key, line);
        case Block::Mesh:
            if (key == "*TIMEVALUE") Object().record.timeValue = Int16(line[1]);
            // The stated counts are kept apart from the lists, which hold however many lines were
            // read.
            if (key == "*MESH_NUMVERTEX") Object().statedVertices = Int(line[1]);
            if (key == "*MESH_NUMFACES") Object().statedFaces = Int(line[1]);
            return;
        case Block::VertexList:
            if (key == "*MESH_VERTEX") {
                // Token 1, the vertex's number, is not read, so vertices keep their file order
                // whatever their numbers say.
                Object().vertices.push_back({Float(line[2]), Float(line[3]), Float(line[4])});
            }
            return;
        case Block::FaceList:
            if (key == "*MESH_FACE") Object().faces.push_back(ReadFace(line));
            return;
        case Block::Normals:
            // Face normals and vertex normals go to separate lists, each in file order.
            if (key == "*MESH_FACENORMAL") Object().faceNormals.push_back(ReadNormal(line));
            if (key == "*MESH_VERTEXNORMAL") Object().vertexNormals.push_back(ReadNormal(line));
            return;
        case Block::Animation:
            if (key == "*NODE_NAME") {
                GeomObject& o = Object().record;
                Text(o.animNodeName, sizeof o.animNodeName, line[1]);
            }
            return;
        case Block::PosKeys:
            if (key == "*CONTROL_BEZIER_POS_KEY")
                Object().record.posKeys->push_back(ReadKey<PosKey>(line));
            return;
        case Block::RotKeys:
            if (key == "*CONTROL_TCB_ROT_KEY")
                Object().record.rotKeys->push_back(ReadKey<RotKey>(line));
            return;
        case Block::ScaleKeys:
            if (key == "*CONTROL_BEZIER_SCALE_KEY") {
                Object().record.scaleKeys->push_back(ReadKey<ScaleKey>(line));
            }
            return;
        // Value lines such as "*MATERIAL_COUNT" are ignored; the materials come only from the
        // blocks that were read.
        case Block::MaterialList:
            return;
        }
    }

    LooseScene scene_{};
    std::vector<Block> stack_{Block::Root};  // known blocks only, so never deeper than a few
    size_t skipDepth_ = 0;                   // braces open inside a skipped block
    // Tells whether the current object has already had its mesh; Open resets it for each new
    // object.
    bool hasMesh_ = false;
    // Counts materials and sub-materials read so far, against MaxMaterialRecords.
    size_t materialRecords_ = 0;
};

}  // namespace

MaterialRecord DefaultMaterial() {
    MaterialRecord m{};
    // Texts are stored as the reader keeps tokens: the name and class keep their quotes, as quoted
    // tokens do, while shading, falloff and type are stored without quotes.
    Text(m.name, sizeof m.name, "\"Default\"");
    Text(m.className, sizeof m.className, "\"Standard\"");
    for (int k = 0; k < 3; ++k) {
        m.ambient[k] = 0.588f;
        m.diffuse[k] = 0.588f;
        m.specular[k] = 0.9f;
    }
    m.shine = 0.1f;
    m.wireSize = 1.0f;
    Text(m.shading, sizeof m.shading, "Blinn");
    Text(m.falloff, sizeof m.falloff, "In");
    m.soften = 0.1f;
    Text(m.xpType, sizeof m.xpType, "Filter");
    return m;
}

LooseScene ReadLooseScene(const char* data, size_t size) {
    // A new Reader is made for each call because Read moves its scene out.
    return Reader().Read(data, size);
}

bool ReadLooseSceneFile(const char* path, LooseScene& scene) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    // The whole file is read into memory in 64 KiB pieces before parsing. On a read error false is
    // returned and `scene` is left as it was. An empty file gives an empty scene and true.
    std::string bytes;
    char block[1 << 16];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    scene = ReadLooseScene(bytes.data(), bytes.size());
    return true;
}
