// Writes a Scene in the strict line layout, CR LF, every line in the order the reader takes it.
// Floats go out in their shortest exact form, checked against the reader's double-then-float path.
#include "fit/SceneWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <version>

namespace {

constexpr size_t MaxTextLength = 79;  // a token's capacity: longer texts would be cut on reading

#ifdef __cpp_lib_to_chars
// std::to_chars with no precision gives the shortest digits that parse back to the same float, and
// returns the end of what it wrote without adding a terminator. For example, 0.1f becomes "0.1".
char* WriteShortestFloat(char* first, char* last, float value) {
    return std::to_chars(first, last, value).ptr;
}
#else
// Standard libraries without to_chars for floats (the browser build's): the fewest significant
// digits, in %g form, that read back as the same float. The text may differ, the value does not.
char* WriteShortestFloat(char* first, char* last, float value) {
    // Tries 1 to 9 significant digits in turn and stops at the first text that strtof reads back
    // as `value`. Nine digits are enough for any float, so the last pass ends with a text that
    // reads back. For example, 0.1f prints "0.1" at one digit, strtof returns 0.1f, and the loop
    // stops there. NaN is tested first because it never compares equal.
    const auto size = static_cast<size_t>(last - first);
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = std::snprintf(first, size, "%.*g", digits, static_cast<double>(value));
        if (std::isnan(value) || std::strtof(first, nullptr) == value) break;
    }
    return first + length;
}
#endif

// Each call appends to the caller's string at once, and every builder returns *this so a line is
// built in one chain. Each Begin chain must finish with End or Close, or the next line runs on
// into this one.
class LineWriter {
  public:
    explicit LineWriter(std::string& out) : out_(out) {}

    // Starts a line with `depth` tabs and the keyword.
    LineWriter& Begin(int depth, const char* keyword) {
        // Tabs are blanks to the reader, so the depth only lays the file out for people and does
        // not affect what is read.
        out_.append(static_cast<size_t>(depth), '\t');
        out_.append(keyword);
        return *this;
    }
    LineWriter& Raw(const char* text) {
        out_.append(text);
        return *this;
    }
    // Integers follow a single space. 24 bytes hold any 64-bit long with its sign.
    LineWriter& Int(long value) {
        char text[24];
        out_.push_back(' ');
        out_.append(text, std::to_chars(text, text + sizeof text, value).ptr);
        return *this;
    }
    // A label token and a number right-aligned after it, as in "A:    0" of a face line; the
    // number stays its own token at any width.
    LineWriter& Field(const char* label, long value, int width) {
        char text[48];
        // The label is given a leading space unless it is empty, then one space, then the number
        // right-aligned in width-1 columns. For example, Field("A:", 7, 5) appends " A:    7", and
        // Field("", 12, 4) appends "  12".
        int length = std::snprintf(text, sizeof text, "%s%s %*ld", *label ? " " : "", label,
                                   width - 1, value);
        out_.append(text, static_cast<size_t>(length));
        return *this;
    }
    // Floats follow a tab, while integers and texts follow a space.
    LineWriter& Float(float value) {
        out_.push_back('\t');
        AppendFloat(value);
        return *this;
    }
    LineWriter& Floats(const float* values, int count) {
        for (int i = 0; i < count; ++i)
            Float(values[i]);
        return *this;
    }
    // Takes bytes up to the first NUL within `capacity`, and never more than MaxTextLength of
    // them. Each space or control byte from tab to carriage return becomes '_' so the text stays
    // one token. An empty text leaves only the separating space, which reads back as an empty
    // value.
    LineWriter& Text(const char* text, size_t capacity) {
        out_.push_back(' ');
        size_t length = strnlen(text, capacity);
        if (length > MaxTextLength) length = MaxTextLength;
        for (size_t i = 0; i < length; ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            bool splitsToken = c == ' ' || (c >= '\t' && c <= '\r');
            out_.push_back(splitsToken ? '_' : text[i]);
        }
        return *this;
    }
    void End() { out_.append("\r\n"); }

    // A line holding only a brace at `depth`.
    void Close(int depth) { Begin(depth, "}").End(); }

  private:
    void AppendFloat(float value) {
        char text[64];
        // One byte is held back for the terminator that strtod needs to find the end of the text.
        char* end = WriteShortestFloat(text, text + sizeof text - 1, value);
        *end = '\0';
        // The shortest form is exact when read straight as a float; the reader reads a double
        // and rounds it, which can differ next to a rounding midpoint. 17 digits of the double
        // always come back to the same float.
        if (!std::isnan(value) && static_cast<float>(std::strtod(text, nullptr)) != value) {
            // This is the 17-digit form of the float widened to double, and it replaces the short
            // text. NaN is kept out of the test because it would never compare equal and would
            // always land here.
            int length = std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
            end = text + length;
        }
        out_.append(text, end);
    }

    // This is a reference, so the writer must not outlive the string it appends to.
    std::string& out_;
};

// Returns null when the array is absent or has no entry at `index`, so callers can write a zero
// line in its place and keep the written layout in step with the counts.
template <typename T> const T* EntryOrNull(const SceneArray<T>& array, size_t index) {
    if (!array || index >= array->size()) return nullptr;
    return &(*array)[index];
}

// Every material line is written in the fixed order the strict reader takes them, whatever the
// record holds. No sub-material blocks are written.
void WriteMaterial(LineWriter& line, const MaterialRecord& m) {
    line.Begin(1, "*MATERIAL").Int(m.index).Raw(" {").End();
    line.Begin(2, "*MATERIAL_NAME").Text(m.name, sizeof m.name).End();
    line.Begin(2, "*MATERIAL_CLASS").Text(m.className, sizeof m.className).End();
    line.Begin(2, "*MATERIAL_AMBIENT").Floats(m.ambient, 3).End();
    line.Begin(2, "*MATERIAL_DIFFUSE").Floats(m.diffuse, 3).End();
    line.Begin(2, "*MATERIAL_SPECULAR").Floats(m.specular, 3).End();
    line.Begin(2, "*MATERIAL_SHINE").Float(m.shine).End();
    line.Begin(2, "*MATERIAL_SHINESTRENGTH").Float(m.shineStrength).End();
    line.Begin(2, "*MATERIAL_TRANSPARENCY").Float(m.transparency).End();
    line.Begin(2, "*MATERIAL_WIRESIZE").Float(m.wireSize).End();
    line.Begin(2, "*MATERIAL_SHADING").Text(m.shading, sizeof m.shading).End();
    line.Begin(2, "*MATERIAL_XP_FALLOFF").Float(m.xpFalloff).End();
    line.Begin(2, "*MATERIAL_SELFILLUM").Float(m.selfIllum).End();
    line.Begin(2, "*MATERIAL_FALLOFF").Text(m.falloff, sizeof m.falloff).End();
    line.Begin(2, "*MATERIAL_SOFTEN").Float(m.soften).End();
    line.Begin(2, "*MATERIAL_XP_TYPE").Text(m.xpType, sizeof m.xpType).End();
    line.Close(1);
}

// The three inherit flags go out as space-separated integers. The rows, position, axes and angles
// go out as tab-separated floats.
void WriteTransform(LineWriter& line, const GeomObject& o) {
    line.Begin(1, "*NODE_TM {").End();
    line.Begin(2, "*NODE_NAME").Text(o.tmNodeName, sizeof o.tmNodeName).End();
    line.Begin(2, "*INHERIT_POS").Int(o.inheritPos[0]).Int(o.inheritPos[1]).Int(o.inheritPos[2]);
    line.End();
    line.Begin(2, "*INHERIT_ROT").Int(o.inheritRot[0]).Int(o.inheritRot[1]).Int(o.inheritRot[2]);
    line.End();
    line.Begin(2, "*INHERIT_SCL").Int(o.inheritScl[0]).Int(o.inheritScl[1]).Int(o.inheritScl[2]);
    line.End();
    line.Begin(2, "*TM_ROW0").Floats(o.tmRow0, 3).End();
    line.Begin(2, "*TM_ROW1").Floats(o.tmRow1, 3).End();
    line.Begin(2, "*TM_ROW2").Floats(o.tmRow2, 3).End();
    line.Begin(2, "*TM_ROW3").Floats(o.tmRow3, 3).End();
    line.Begin(2, "*TM_POS").Floats(o.tmPos, 3).End();
    line.Begin(2, "*TM_ROTAXIS").Floats(o.tmRotAxis, 3).End();
    line.Begin(2, "*TM_ROTANGLE").Float(o.tmRotAngle).End();
    line.Begin(2, "*TM_SCALE").Floats(o.tmScale, 3).End();
    line.Begin(2, "*TM_SCALEAXIS").Floats(o.tmScaleAxis, 3).End();
    line.Begin(2, "*TM_SCALEAXISANG").Float(o.tmScaleAxisAng).End();
    line.Close(1);
}

// A missing normal still takes its line, with the fallback index and a zero vector, so the number
// of normal lines follows numFaces and not the arrays.
void WriteNormal(LineWriter& line, int depth, const char* keyword, const NormalRecord* normal,
                 long fallbackIndex) {
    static constexpr float zero[3] = {0, 0, 0};
    line.Begin(depth, keyword).Int(normal ? normal->index : fallbackIndex);
    if (normal) {
        line.Float(normal->x).Float(normal->y).Float(normal->z);
    } else {
        line.Floats(zero, 3);
    }
    line.End();
}

// The loops run to numVertex and numFaces, not to the array sizes. Missing entries are written as
// zeros, and entries beyond the counts are left out.
void WriteMesh(LineWriter& line, const GeomObject& o) {
    static constexpr float zero[3] = {0, 0, 0};
    line.Begin(1, "*MESH {").End();
    line.Begin(2, "*TIMEVALUE").Int(o.timeValue).End();
    line.Begin(2, "*MESH_NUMVERTEX").Int(o.numVertex).End();
    line.Begin(2, "*MESH_NUMFACES").Int(o.numFaces).End();

    line.Begin(2, "*MESH_VERTEX_LIST {").End();
    for (size_t i = 0; i < o.numVertex; ++i) {
        const VertexPosition* v = EntryOrNull(o.vertices, i);
        // The vertex number written is the loop position, so numbers run 0, 1, 2 in order whatever
        // the array held.
        line.Begin(3, "*MESH_VERTEX").Field("", static_cast<long>(i), 4);
        if (v) {
            line.Float(v->x).Float(v->y).Float(v->z);
        } else {
            line.Floats(zero, 3);
        }
        line.End();
    }
    line.Close(2);

    line.Begin(2, "*MESH_FACE_LIST {").End();
    for (size_t i = 0; i < o.numFaces; ++i) {
        const MeshFace* f = EntryOrNull(o.faces, i);
        // A missing face becomes a value-initialised MeshFace, whose corners and edge flags are
        // all written as 0.
        MeshFace face = f ? *f : MeshFace{};
        line.Begin(3, "*MESH_FACE").Field("", static_cast<long>(i), 4).Raw(":");
        line.Field("A:", face.a, 5).Field("B:", face.b, 5).Field("C:", face.c, 5);
        line.Field("AB:", face.ab, 5).Field("BC:", face.bc, 5).Field("CA:", face.ca, 5);
        // Smoothing group 1 and material id 0 are written the same for every face.
        line.Raw("\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0").End();
    }
    line.Close(2);

    line.Begin(2, "*MESH_NUMTVERTEX").Int(o.numTVertex).End();
    line.Begin(2, "*MESH_NUMCVERTEX").Int(o.numCVertex).End();

    line.Begin(2, "*MESH_NORMALS {").End();
    // Each face normal is followed by its three vertex normals, taken from vertexNormals at 3*i,
    // 3*i+1 and 3*i+2, so face 2 uses entries 6, 7 and 8. A missing vertex normal takes its
    // corner's vertex index as its index.
    for (size_t i = 0; i < o.numFaces; ++i) {
        WriteNormal(line, 3, "*MESH_FACENORMAL", EntryOrNull(o.faceNormals, i),
                    static_cast<long>(i));
        const MeshFace* f = EntryOrNull(o.faces, i);
        const uint16_t corners[3] = {f ? f->a : uint16_t{0}, f ? f->b : uint16_t{0},
                                     f ? f->c : uint16_t{0}};
        for (size_t k = 0; k < 3; ++k) {
            WriteNormal(line, 4, "*MESH_VERTEXNORMAL", EntryOrNull(o.vertexNormals, 3 * i + k),
                        corners[k]);
        }
    }
    line.Close(2);
    line.Close(1);
}

template <typename Key>
void WriteKeys(LineWriter& line, const char* header, const char* keyword,
               const SceneArray<Key>& keys, int valueCount) {
    // An absent or empty key list writes nothing, not even its header line.
    if (!keys || keys->empty()) return;
    line.Begin(2, header).Raw(" {").End();
    for (const Key& key : *keys) {
        line.Begin(3, keyword).Int(key.time).Floats(key.values, valueCount);
        // Only key types that declare lastValue get it, as a trailing integer after their floats.
        if constexpr (requires { key.lastValue; }) line.Int(key.lastValue);
        line.End();
    }
    line.Close(2);
}

// The animation block is written only when it carries something: a node name or at least one key
// of any kind.
bool HasAnimation(const GeomObject& o) {
    return o.animNodeName[0] != '\0' || (o.posKeys && !o.posKeys->empty()) ||
           (o.rotKeys && !o.rotKeys->empty()) || (o.scaleKeys && !o.scaleKeys->empty());
}

void WriteAnimation(LineWriter& line, const GeomObject& o) {
    line.Begin(1, "*TM_ANIMATION {").End();
    line.Begin(2, "*NODE_NAME").Text(o.animNodeName, sizeof o.animNodeName).End();
    WriteKeys(line, "*CONTROL_POS_BEZIER", "*CONTROL_BEZIER_POS_KEY", o.posKeys, 9);
    WriteKeys(line, "*CONTROL_ROT_TCB", "*CONTROL_TCB_ROT_KEY", o.rotKeys, 9);
    WriteKeys(line, "*CONTROL_SCALE_BEZIER", "*CONTROL_BEZIER_SCALE_KEY", o.scaleKeys, 13);
    line.Close(1);
}

// The header, scene block and material list are written even for a scene with no objects.
void WriteSceneStart(const Scene& scene, std::string& out) {
    LineWriter line(out);
    line.Begin(0, "*3DSMAX_ASCIIEXPORT").Int(scene.header.version).End();
    line.Begin(0, "*COMMENT").Text(scene.header.comment, sizeof scene.header.comment).End();

    const SceneInfo& info = scene.sceneInfo;
    line.Begin(0, "*SCENE {").End();
    line.Begin(1, "*SCENE_FILENAME").Text(info.fileName, sizeof info.fileName).End();
    line.Begin(1, "*SCENE_FIRSTFRAME").Int(info.firstFrame).End();
    line.Begin(1, "*SCENE_LASTFRAME").Int(info.lastFrame).End();
    line.Begin(1, "*SCENE_FRAMESPEED").Int(info.frameSpeed).End();
    line.Begin(1, "*SCENE_TICKSPERFRAME").Int(info.ticksPerFrame).End();
    line.Begin(1, "*SCENE_BACKGROUND_STATIC").Floats(info.background, 3).End();
    line.Begin(1, "*SCENE_AMBIENT_STATIC").Floats(info.ambient, 3).End();
    line.Close(0);

    const MaterialList& list = scene.materialList;
    if (!list.materials && list.count == 0) {
        // The reader uses up the line where a material list may begin; an empty line there
        // reads as "no list" and leaves the next line to the objects.
        line.End();
        return;
    }
    line.Begin(0, "*MATERIAL_LIST {").End();
    line.Begin(1, "*MATERIAL_COUNT").Int(list.count).End();
    // The loop follows list.count, not the array size. A missing entry is written as a
    // zero-initialised record, with empty texts and zero colours, so the count line stays true.
    for (int i = 0; i < list.count; ++i) {
        const MaterialRecord* material = EntryOrNull(list.materials, static_cast<size_t>(i));
        MaterialRecord blank{};
        WriteMaterial(line, material ? *material : blank);
    }
    line.Close(0);
}

// No more objects are written than the vector holds. A negative or zero objectCount gives none,
// and objectCount 7 with 5 objects gives 5.
size_t WrittenObjectCount(const Scene& scene) {
    if (scene.objectCount <= 0) return 0;
    return std::min(static_cast<size_t>(scene.objectCount), scene.objects.size());
}

}  // namespace

void WriteGeomObject(const GeomObject& o, std::string& out) {
    LineWriter line(out);
    line.Begin(0, "*GEOMOBJECT {").End();
    line.Begin(1, "*NODE_NAME").Text(o.nodeName, sizeof o.nodeName).End();
    WriteTransform(line, o);
    WriteMesh(line, o);
    line.Begin(1, "*PROP_MOTIONBLUR").Int(o.motionBlur).End();
    line.Begin(1, "*PROP_CASTSHADOW").Int(o.castShadow).End();
    line.Begin(1, "*PROP_RECVSHADOW").Int(o.recvShadow).End();
    // The animation block sits between the property lines and "*MATERIAL_REF", so the reference
    // line is the last before the closing brace.
    if (HasAnimation(o)) WriteAnimation(line, o);
    line.Begin(1, "*MATERIAL_REF").Int(o.materialRef).End();
    line.Close(0);
}

// Builds the same bytes that WriteSceneFile writes, but all in one string.
void WriteScene(const Scene& scene, std::string& out) {
    WriteSceneStart(scene, out);
    size_t count = WrittenObjectCount(scene);
    for (size_t i = 0; i < count; ++i)
        WriteGeomObject(scene.objects[i], out);
}

bool WriteSceneFile(const Scene& scene, const char* path) {
    // Binary mode writes the CR LF line ends byte for byte; text mode could add a second CR on
    // some platforms.
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    // The file is written one piece at a time, the start and then each object, so memory holds at
    // most one object's text besides the scene.
    std::string chunk;
    WriteSceneStart(scene, chunk);
    bool written = std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    size_t count = WrittenObjectCount(scene);
    // The loop stops at the first short write. The file is still closed, and a failed close also
    // makes the result false.
    for (size_t i = 0; i < count && written; ++i) {
        chunk.clear();
        WriteGeomObject(scene.objects[i], chunk);
        written = std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    }
    return (std::fclose(file) == 0) && written;
}
