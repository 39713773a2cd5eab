// Small well-formed scene texts for reader tests, built from line lists that a test may edit
// before joining them with CR LF.
#pragma once

#include <string>
#include <vector>

namespace scenetext {

using Lines = std::vector<std::string>;

// Joins texts by appending (GCC 12 warns falsely on operator+ with a literal on the left).
template <typename... Parts> std::string Cat(const Parts&... parts) {
    // Parts are appended left to right. Each part must be something std::string::append accepts,
    // such as a string or a C string.
    std::string text;
    (text.append(parts), ...);
    return text;
}

inline std::string Join(const Lines& lines) {
    // Every line gets CR LF, including the last. An empty list gives "", and the reader delivers
    // only lines that end this way.
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// `a` is taken by value, so the result is a new list and both operands can be reused.
inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Lines Header() {
    // A tab separates the version from its keyword, and the reader reads it as 200.
    return {"*3DSMAX_ASCIIEXPORT\t200", "*COMMENT \"Exported\""};
}

inline Lines SceneBlock() {
    // Nine lines: the opening line, seven value lines and the closing brace.
    return {"*SCENE {",
            "\t*SCENE_FILENAME \"box.max\"",
            "\t*SCENE_FIRSTFRAME 0",
            "\t*SCENE_LASTFRAME 100",
            "\t*SCENE_FRAMESPEED 30",
            "\t*SCENE_TICKSPERFRAME 160",
            "\t*SCENE_BACKGROUND_STATIC 0.1 0.2 0.3",
            "\t*SCENE_AMBIENT_STATIC 0.5 0.5 0.5",
            "}"};
}

inline Lines Material(int index) {
    // The index appears in both the header and the name: Material(0) gives "\t*MATERIAL 0 {" and
    // the name "\"Mat0\"".
    const std::string number = std::to_string(index);
    // Seventeen lines in all: header, fifteen value lines and "\t}".
    return {Cat("\t*MATERIAL ", number, " {"),
            Cat("\t\t*MATERIAL_NAME \"Mat", number, "\""),
            "\t\t*MATERIAL_CLASS \"Standard\"",
            "\t\t*MATERIAL_AMBIENT 0.1 0.1 0.1",
            "\t\t*MATERIAL_DIFFUSE 0.8 0.4 0.2",
            "\t\t*MATERIAL_SPECULAR 0.9 0.9 0.9",
            "\t\t*MATERIAL_SHINE 0.25",
            "\t\t*MATERIAL_SHINESTRENGTH 0.05",
            "\t\t*MATERIAL_TRANSPARENCY 0.0",
            "\t\t*MATERIAL_WIRESIZE 1.0",
            "\t\t*MATERIAL_SHADING Blinn",
            "\t\t*MATERIAL_XP_FALLOFF 0.0",
            "\t\t*MATERIAL_SELFILLUM 0.0",
            "\t\t*MATERIAL_FALLOFF In",
            "\t\t*MATERIAL_SOFTEN 0.1",
            "\t\t*MATERIAL_XP_TYPE Filter",
            "\t}"};
}

inline Lines MaterialListBlock(int count) {
    // Materials are numbered 0 to count-1, so MaterialListBlock(1) is 2 + 17 + 1 = 20 lines.
    Lines lines = {"*MATERIAL_LIST {", Cat("\t*MATERIAL_COUNT ", std::to_string(count))};
    for (int i = 0; i < count; ++i)
        lines = lines + Material(i);
    lines.push_back("}");
    return lines;
}

// One triangle object; `trailer` stands between the properties and the object's brace.
inline Lines Object(const std::string& name, const Lines& trailer = {"\t*MATERIAL_REF 0"}) {
    // The face entry is two adjacent literals joined into one line, so smoothing and material id
    // share the face's line. The list up to *PROP_RECVSHADOW is 42 lines.
    Lines lines = {"*GEOMOBJECT {",
                   Cat("\t*NODE_NAME \"", name, "\""),
                   "\t*NODE_TM {",
                   Cat("\t\t*NODE_NAME \"", name, "\""),
                   "\t\t*INHERIT_POS 0 0 1",
                   "\t\t*INHERIT_ROT 0 1 0",
                   "\t\t*INHERIT_SCL 1 0 0",
                   "\t\t*TM_ROW0 1.0 0.0 0.0",
                   "\t\t*TM_ROW1 0.0 1.0 0.0",
                   "\t\t*TM_ROW2 0.0 0.0 1.0",
                   "\t\t*TM_ROW3 5.0 6.0 7.0",
                   "\t\t*TM_POS 5.0 6.0 7.0",
                   "\t\t*TM_ROTAXIS 0.0 0.0 1.0",
                   "\t\t*TM_ROTANGLE 0.5",
                   "\t\t*TM_SCALE 1.0 1.0 1.0",
                   "\t\t*TM_SCALEAXIS 0.0 0.0 0.0",
                   "\t\t*TM_SCALEAXISANG 0.0",
                   "\t}",
                   "\t*MESH {",
                   "\t\t*TIMEVALUE 0",
                   "\t\t*MESH_NUMVERTEX 3",
                   "\t\t*MESH_NUMFACES 1",
                   "\t\t*MESH_VERTEX_LIST {",
                   "\t\t\t*MESH_VERTEX    0\t-1.0000\t0.0000\t0.0000",
                   "\t\t\t*MESH_VERTEX    1\t1.0000\t0.0000\t0.0000",
                   "\t\t\t*MESH_VERTEX    2\t0.0000\t2.5000\t0.0000",
                   "\t\t}",
                   "\t\t*MESH_FACE_LIST {",
                   "\t\t\t*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0"
                   "\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0",
                   "\t\t}",
                   "\t\t*MESH_NUMTVERTEX 0",
                   "\t\t*MESH_NUMCVERTEX 0",
                   "\t\t*MESH_NORMALS {",
                   "\t\t\t*MESH_FACENORMAL 0\t0.0000\t0.0000\t1.0000",
                   "\t\t\t\t*MESH_VERTEXNORMAL 0\t0.0000\t0.0000\t1.0000",
                   "\t\t\t\t*MESH_VERTEXNORMAL 1\t0.0000\t0.0000\t1.0000",
                   "\t\t\t\t*MESH_VERTEXNORMAL 2\t0.0000\t0.0000\t1.0000",
                   "\t\t}",
                   "\t}",
                   "\t*PROP_MOTIONBLUR 0",
                   "\t*PROP_CASTSHADOW 1",
                   "\t*PROP_RECVSHADOW 1"};
    // The default trailer adds *MATERIAL_REF 0. An empty trailer puts the brace directly after the
    // properties, for 43 lines, and the default gives 44.
    lines = lines + trailer;
    lines.push_back("}");
    return lines;
}

// A well-formed animation block with the given controller blocks inside.
inline Lines Animation(const Lines& controllers) {
    // The block's own *NODE_NAME is always "Anim", independent of the object's name.
    return Lines{"\t*TM_ANIMATION {", "\t\t*NODE_NAME \"Anim\""} + controllers + Lines{"\t}"};
}

// Key times run from firstTime to firstTime+keys-1, so PosTrack(2, 100) gives 100 and 101. With
// keys 0 the header is followed directly by its brace.
inline Lines PosTrack(int keys, int firstTime = 0) {
    Lines lines = {"\t\t*CONTROL_POS_BEZIER {"};
    for (int i = 0; i < keys; ++i) {
        lines.push_back(Cat("\t\t\t*CONTROL_BEZIER_POS_KEY ", std::to_string(firstTime + i),
                            "\t1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0 9.0 11"));
    }
    lines.push_back("\t\t}");
    return lines;
}

inline Lines WholeScene() {
    // 31 lines of Top plus 44 of the object make 75 lines.
    return Header() + SceneBlock() + MaterialListBlock(1) + Object("Box");
}

}  // namespace scenetext
