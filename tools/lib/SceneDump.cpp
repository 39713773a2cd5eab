// JSON writer for the scene records. Floats use %.9g (enough digits for any float to read back),
// keeping -0; inf and nan become strings, since JSON has no number for them.
#include "tools/lib/SceneDump.h"

#include <cmath>
#include <concepts>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace {

// Builds JSON text by appending to `text`. `pendingComma` records whether the last thing written
// was a finished value, so the next key, opening bracket or value writes a comma first. Key and
// Open clear it, so the value after a key and the first element inside a bracket get no comma;
// Close and every value set it. Callers must pair each Open with a Close of the same bracket kind,
// because nothing checks the nesting.
class JsonOut {
  public:
    std::string text;

    void Key(const char* name) {
        Separate();
        text += '"';
        text += name;
        text += "\":";
        // The value after "name": must not be preceded by a comma, so the flag is cleared even
        // though a comma may have been written just before the key.
        pendingComma = false;
    }
    void Open(char bracket) {
        Separate();
        text += bracket;
        pendingComma = false;
    }
    void Close(char bracket) {
        text += bracket;
        pendingComma = true;
    }
    void Int(long value) {
        Separate();
        text += std::to_string(value);
        pendingComma = true;
    }
    // For finite values, widening to double first loses nothing. For example, 0.1f prints as
    // 0.100000001, which reads back as the same float.
    void Float(float value) {
        Separate();
        if (std::isnan(value)) {
            text += "\"nan\"";
        } else if (std::isinf(value)) {
            text += value < 0 ? "\"-inf\"" : "\"inf\"";
        } else {
            char digits[32];
            std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
            text += digits;
        }
        pendingComma = true;
    }
    void Null() {
        Separate();
        text += "null";
        pendingComma = true;
    }
    // The field's bytes up to its NUL (or its end, should it hold none).
    void Text(const char* field, size_t size) {
        Separate();
        text += '"';
        for (size_t i = 0; i < size && field[i] != '\0'; ++i) {
            const auto byte = static_cast<unsigned char>(field[i]);
            if (byte == '"' || byte == '\\') {
                text += '\\';
                text += static_cast<char>(byte);
            } else if (byte < 0x20 || byte >= 0x7F) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                text += escape;
            } else {
                text += static_cast<char>(byte);
            }
        }
        text += '"';
        pendingComma = true;
    }
    void Bool(bool value) {
        Separate();
        text += value ? "true" : "false";
        pendingComma = true;
    }

    // A named member, written as its type reads.
    template <std::integral T> void Field(const char* name, T value) {
        Key(name);
        Int(value);
    }
    void Field(const char* name, float value) {
        Key(name);
        Float(value);
    }
    // Char arrays pick this overload over the numeric-array one below because it is more
    // specialized. N bounds the read, so a field filled to the end without a NUL still stops
    // inside it.
    template <size_t N> void Field(const char* name, const char (&field)[N]) {
        Key(name);
        Text(field, N);
    }
    // Numeric arrays become flat JSON arrays: float elements go through Float and anything else
    // through Int.
    template <typename T, size_t N> void Field(const char* name, const T (&values)[N]) {
        Key(name);
        Open('[');
        for (const T value : values) {
            if constexpr (std::is_floating_point_v<T>) {
                Float(value);
            } else {
                Int(value);
            }
        }
        Close(']');
    }

  private:
    bool pendingComma = false;
    void Separate() {
        if (pendingComma) text += ',';
    }
};

// The key is always written. An absent array (`array` tests false) becomes null, while a present
// but empty one becomes [], so the two cases stay distinct in the output.
template <typename T, typename WriteElement>
void WriteArray(JsonOut& out, const char* name, const SceneArray<T>& array, WriteElement write) {
    out.Key(name);
    if (!array) {
        out.Null();
        return;
    }
    out.Open('[');
    for (const T& element : *array)
        write(element);
    out.Close(']');
}

void WriteMaterial(JsonOut& out, const MaterialRecord& m) {
    out.Open('{');
    out.Field("index", m.index);
    out.Field("name", m.name);
    out.Field("className", m.className);
    out.Field("ambient", m.ambient);
    out.Field("diffuse", m.diffuse);
    out.Field("specular", m.specular);
    out.Field("shine", m.shine);
    out.Field("shineStrength", m.shineStrength);
    out.Field("transparency", m.transparency);
    out.Field("wireSize", m.wireSize);
    out.Field("shading", m.shading);
    out.Field("xpFalloff", m.xpFalloff);
    out.Field("selfIllum", m.selfIllum);
    out.Field("falloff", m.falloff);
    out.Field("soften", m.soften);
    out.Field("xpType", m.xpType);
    out.Close('}');
}

// A normal is written as a compact [index, x, y, z] array rather than an object with named fields.
void WriteNormal(JsonOut& out, const NormalRecord& n) {
    out.Open('[');
    out.Int(n.index);
    out.Float(n.x);
    out.Float(n.y);
    out.Float(n.z);
    out.Close(']');
}

void WriteObjectMesh(JsonOut& out, const GeomObject& o) {
    out.Field("timeValue", o.timeValue);
    out.Field("numVertex", o.numVertex);
    out.Field("numFaces", o.numFaces);
    WriteArray(out, "vertices", o.vertices, [&](const VertexPosition& v) {
        out.Open('[');
        out.Float(v.x);
        out.Float(v.y);
        out.Float(v.z);
        out.Close(']');
    });
    // Each face is six integers in the order a, b, c, ab, bc, ca.
    WriteArray(out, "faces", o.faces, [&](const MeshFace& f) {
        out.Open('[');
        for (const uint16_t corner : {f.a, f.b, f.c, f.ab, f.bc, f.ca})
            out.Int(corner);
        out.Close(']');
    });
    out.Field("numTVertex", o.numTVertex);
    out.Field("numCVertex", o.numCVertex);
    WriteArray(out, "faceNormals", o.faceNormals,
               [&](const NormalRecord& n) { WriteNormal(out, n); });
    WriteArray(out, "vertexNormals", o.vertexNormals,
               [&](const NormalRecord& n) { WriteNormal(out, n); });
}

// Writes the time, then every entry of `values` in order. The callers open and close the bracket,
// and position and scale keys append their `lastValue` after these.
template <typename Key> void WriteKeyValues(JsonOut& out, const Key& key) {
    out.Int(key.time);
    for (const float value : key.values)
        out.Float(value);
}

void WriteObjectAnimation(JsonOut& out, const GeomObject& o) {
    out.Field("animNodeName", o.animNodeName);
    WriteArray(out, "posKeys", o.posKeys, [&](const PosKey& k) {
        out.Open('[');
        WriteKeyValues(out, k);
        out.Int(k.lastValue);
        out.Close(']');
    });
    WriteArray(out, "rotKeys", o.rotKeys, [&](const RotKey& k) {
        out.Open('[');
        WriteKeyValues(out, k);
        out.Close(']');
    });
    WriteArray(out, "scaleKeys", o.scaleKeys, [&](const ScaleKey& k) {
        out.Open('[');
        WriteKeyValues(out, k);
        out.Int(k.lastValue);
        out.Close(']');
    });
}

// The mesh and animation members are written flat into the same object, between the transform and
// the shadow flags, rather than as nested objects.
void WriteObject(JsonOut& out, const GeomObject& o) {
    out.Open('{');
    out.Field("nodeName", o.nodeName);
    out.Field("tmNodeName", o.tmNodeName);
    out.Field("inheritPos", o.inheritPos);
    out.Field("inheritRot", o.inheritRot);
    out.Field("inheritScl", o.inheritScl);
    out.Field("tmRow0", o.tmRow0);
    out.Field("tmRow1", o.tmRow1);
    out.Field("tmRow2", o.tmRow2);
    out.Field("tmRow3", o.tmRow3);
    out.Field("tmPos", o.tmPos);
    out.Field("tmRotAxis", o.tmRotAxis);
    out.Field("tmRotAngle", o.tmRotAngle);
    out.Field("tmScale", o.tmScale);
    out.Field("tmScaleAxis", o.tmScaleAxis);
    out.Field("tmScaleAxisAng", o.tmScaleAxisAng);
    WriteObjectMesh(out, o);
    out.Field("motionBlur", o.motionBlur);
    out.Field("castShadow", o.castShadow);
    out.Field("recvShadow", o.recvShadow);
    WriteObjectAnimation(out, o);
    out.Field("materialRef", o.materialRef);
    out.Field("wireframeColor", o.wireframeColor);
    out.Close('}');
}

}  // namespace

// "complete" is written first. The counts are printed as stored in the records, not taken from the
// array lengths, so after a stopped read materialCount or objectCount can disagree with the arrays
// that follow them.
std::string DumpSceneJson(const Scene& scene, bool complete) {
    JsonOut out;
    out.Open('{');
    out.Key("complete");
    out.Bool(complete);

    const ExportHeader& header = scene.header;
    out.Key("header");
    out.Open('{');
    out.Field("version", header.version);
    out.Field("comment", header.comment);
    out.Close('}');

    const SceneInfo& info = scene.sceneInfo;
    out.Key("sceneInfo");
    out.Open('{');
    out.Field("fileName", info.fileName);
    out.Field("firstFrame", info.firstFrame);
    out.Field("lastFrame", info.lastFrame);
    out.Field("frameSpeed", info.frameSpeed);
    out.Field("ticksPerFrame", info.ticksPerFrame);
    out.Field("background", info.background);
    out.Field("ambient", info.ambient);
    out.Close('}');

    out.Field("materialCount", scene.materialList.count);
    WriteArray(out, "materials", scene.materialList.materials,
               [&](const MaterialRecord& m) { WriteMaterial(out, m); });

    out.Field("objectCount", scene.objectCount);
    // `scene.objects` is iterated directly with no null case, so "objects" is always an array, []
    // when nothing was read.
    out.Key("objects");
    out.Open('[');
    for (const GeomObject& object : scene.objects)
        WriteObject(out, object);
    out.Close(']');
    out.Close('}');
    // The newline ends the single line of JSON so it can be written to output as it stands.
    out.text += '\n';
    return std::move(out.text);
}
