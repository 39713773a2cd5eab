// LoadScene, ReadGeomObject and ReadAnimation: the file's blocks in their one fixed order.
// Keywords are tested only where a block may begin or must close; all else is read by position.
#include "scene/SceneReader.h"

#include <cstdio>
#include <cstring>

#include "scene/FieldParsers.h"
#include "scene/KeywordTable.h"
#include "scene/LineReader.h"
#include "scene/SceneRecords.h"

char KeywordBuffer[KeywordBufferSize];

namespace {

LineReader* ActiveReader = nullptr;
ReadStop LastStop;

constexpr char EndOfFileText[] = "EOF";

// Records the stop at the line whose token is in KeywordBuffer; always false, for `return`.
bool StopAt(const SceneLine& line, const char* required) {
    LastStop.stopped = true;
    LastStop.atEndOfFile = line.endOfFile;
    LastStop.lineNumber = ActiveReader->linesDelivered + (line.endOfFile ? 1 : 0);
    std::strncpy(LastStop.found, KeywordBuffer, sizeof LastStop.found - 1);
    LastStop.found[sizeof LastStop.found - 1] = '\0';
    LastStop.required = required;
    return false;
}

SceneLine ReadKeywordLine() {
    const SceneLine line = ReadLine();
    PeekKeyword(line);
    return line;
}

// A keyword line that must carry `keyword`; any other token stops the read.
bool RequireKeyword(const char* keyword) {
    const SceneLine line = ReadKeywordLine();
    return KeywordIs(keyword) || StopAt(line, keyword);
}

// The object's trailer lines: a material reference or wireframe colour is parsed from the line
// that was tested. Returns whether the line carried one of the two.
bool ReadTrailerValue(GeomObject& object, const SceneLine& line) {
    if (KeywordIs("*MATERIAL_REF")) {
        ParseInt16(object.materialRef, line);
        return true;
    }
    if (KeywordIs("*WIREFRAME_COLOR")) {
        ParseFloatTriple(object.wireframeColor, line);
        return true;
    }
    return false;
}

// The key lines of one controller block. The first key replaces whatever array the object held;
// later keys append. The line that ends the keys is used up untested.
template <typename Key>
void ReadControllerKeys(SceneArray<Key>& keys, const char* keyKeyword,
                        void (*parse)(Key&, const SceneLine&)) {
    size_t count = 0;
    SceneLine line = ReadKeywordLine();
    while (KeywordIs(keyKeyword)) {
        if (count == 0) {
            keys.emplace(1);
        } else {
            keys->emplace_back();
        }
        parse((*keys)[count], line);
        ++count;
        line = ReadKeywordLine();
    }
}

void ReadHeader() {
    ParseInt16(TheScene.header.version, ReadLine());
    ParseString(TheScene.header.comment, ReadLine());
}

// Returns false when the scene block was opened and its brace is missing.
bool ReadSceneBlock() {
    ReadKeywordLine();
    if (!KeywordIs("*SCENE")) return true;
    SceneInfo& info = TheScene.sceneInfo;
    ParseString(info.fileName, ReadLine());
    ParseInt16(info.firstFrame, ReadLine());
    ParseInt16(info.lastFrame, ReadLine());
    ParseInt16(info.frameSpeed, ReadLine());
    ParseInt16(info.ticksPerFrame, ReadLine());
    ParseFloatTriple(info.background, ReadLine());
    ParseFloatTriple(info.ambient, ReadLine());
    return RequireKeyword("}");
}

void ReadMaterialValues(MaterialRecord& material) {
    ParseInt16(material.index, ReadLine());
    ParseString(material.name, ReadLine());
    ParseString(material.className, ReadLine());
    ParseFloatTriple(material.ambient, ReadLine());
    ParseFloatTriple(material.diffuse, ReadLine());
    ParseFloatTriple(material.specular, ReadLine());
    ParseFloat(material.shine, ReadLine());
    ParseFloat(material.shineStrength, ReadLine());
    ParseFloat(material.transparency, ReadLine());
    ParseFloat(material.wireSize, ReadLine());
    ParseString(material.shading, ReadLine());
    ParseFloat(material.xpFalloff, ReadLine());
    ParseFloat(material.selfIllum, ReadLine());
    ParseString(material.falloff, ReadLine());
    ParseFloat(material.soften, ReadLine());
    ParseString(material.xpType, ReadLine());
}

// Returns false when the list was opened and a brace is missing.
bool ReadMaterialList() {
    ReadKeywordLine();
    if (!KeywordIs("*MATERIAL_LIST")) return true;
    MaterialList& list = TheScene.materialList;
    ParseInt16(list.count, ReadLine());
    list.materials.emplace(list.count);
    for (MaterialRecord& material : *list.materials) {
        ReadMaterialValues(material);
        if (!RequireKeyword("}")) return false;
    }
    return RequireKeyword("}");
}

void NoteObjectListEnd(const SceneLine& line) {
    KeywordPlace& place = LastStop.objectListEnd;
    place.atEndOfFile = line.endOfFile;
    place.lineNumber = ActiveReader->linesDelivered + (line.endOfFile ? 1 : 0);
    std::strncpy(place.found, KeywordBuffer, sizeof place.found - 1);
    place.found[sizeof place.found - 1] = '\0';
}

bool ReadObjects() {
    SceneLine line = ReadKeywordLine();
    while (KeywordIs("*GEOMOBJECT")) {
        TheScene.objects.emplace_back();
        ++TheScene.objectCount;
        if (!ReadGeomObject(TheScene.objectCount - 1)) return false;
        line = ReadKeywordLine();
    }
    NoteObjectListEnd(line);
    return true;
}

void ReadTransform(GeomObject& object) {
    ParseString(object.tmNodeName, ReadLine());
    ParseInt16Triple(object.inheritPos, ReadLine());
    ParseInt16Triple(object.inheritRot, ReadLine());
    ParseInt16Triple(object.inheritScl, ReadLine());
    ParseFloatTriple(object.tmRow0, ReadLine());
    ParseFloatTriple(object.tmRow1, ReadLine());
    ParseFloatTriple(object.tmRow2, ReadLine());
    ParseFloatTriple(object.tmRow3, ReadLine());
    ParseFloatTriple(object.tmPos, ReadLine());
    ParseFloatTriple(object.tmRotAxis, ReadLine());
    ParseFloat(object.tmRotAngle, ReadLine());
    ParseFloatTriple(object.tmScale, ReadLine());
    ParseFloatTriple(object.tmScaleAxis, ReadLine());
    ParseFloat(object.tmScaleAxisAng, ReadLine());
}

// A list header that is not the expected keyword does not stop the read; the list is allocated
// and read all the same, so its lines always have a place to go.
void ReadListHeader() {
    ReadKeywordLine();
}

bool ReadMesh(GeomObject& object) {
    ParseInt16(object.timeValue, ReadLine());
    ParseInt16(object.numVertex, ReadLine());
    ParseInt16(object.numFaces, ReadLine());

    ReadListHeader();
    object.vertices.emplace(object.numVertex);
    for (VertexPosition& vertex : *object.vertices)
        ParseVertex(vertex, ReadLine());
    if (!RequireKeyword("}")) return false;

    ReadListHeader();
    object.faces.emplace(object.numFaces);
    for (MeshFace& face : *object.faces)
        ParseFace(face, ReadLine());
    if (!RequireKeyword("}")) return false;

    ParseInt16(object.numTVertex, ReadLine());
    ParseInt16(object.numCVertex, ReadLine());

    ReadListHeader();
    object.faceNormals.emplace(object.numFaces);
    object.vertexNormals.emplace(size_t{3} * object.numFaces);
    for (size_t face = 0; face < object.numFaces; ++face) {
        ParseNormal((*object.faceNormals)[face], ReadLine());
        for (size_t corner = 0; corner < 3; ++corner) {
            ParseNormal((*object.vertexNormals)[3 * face + corner], ReadLine());
        }
    }
    return RequireKeyword("}") && RequireKeyword("}");
}

bool ReadScene() {
    ReadHeader();
    return ReadSceneBlock() && ReadMaterialList() && ReadObjects();
}

bool RunRead(const ByteSource& source) {
    LineReader reader;
    StartLineReader(reader, source);
    ActiveReader = &reader;
    const bool complete = ReadScene();
    LastStop.linesRead = reader.linesDelivered;
    LastStop.readError = reader.readError;
    ActiveReader = nullptr;
    return complete;
}

}  // namespace

SceneLine ReadLine() {
    SceneLine line{};
    if (NextLine(*ActiveReader, line)) return line;
    return SceneLine{EndOfFileText, sizeof EndOfFileText - 1, true};
}

void PeekKeyword(const SceneLine& line) {
    Token keyword;
    SplitTokens(line, &keyword, 1);
    CopyTokenText(KeywordBuffer, sizeof KeywordBuffer, keyword);
}

bool KeywordIs(const char* keyword) {
    return std::strcmp(KeywordBuffer, keyword) == 0;
}

bool ReadGeomObject(int32_t objectIndex) {
    GeomObject& object = TheScene.objects[static_cast<size_t>(objectIndex)];
    ParseString(object.nodeName, ReadLine());
    if (!RequireKeyword("*NODE_TM")) return false;
    ReadTransform(object);
    if (!RequireKeyword("}") || !RequireKeyword("*MESH")) return false;
    if (!ReadMesh(object)) return false;

    ParseInt16(object.motionBlur, ReadLine());
    ParseInt16(object.castShadow, ReadLine());
    ParseInt16(object.recvShadow, ReadLine());

    const SceneLine trailer = ReadKeywordLine();
    if (!ReadTrailerValue(object, trailer) && KeywordIs("*TM_ANIMATION")) {
        if (!ReadAnimation(objectIndex)) return false;
        ReadTrailerValue(object, ReadKeywordLine());
    }
    return RequireKeyword("}");
}

bool ReadAnimation(int32_t objectIndex) {
    GeomObject& object = TheScene.objects[static_cast<size_t>(objectIndex)];
    ParseString(object.animNodeName, ReadLine());
    for (;;) {
        const SceneLine line = ReadKeywordLine();
        // The file's end repeats for ever, so it ends the block as a stop; a line that merely
        // reads "EOF" is passed over like any other unknown line.
        if (line.endOfFile) return StopAt(line, "}");
        if (KeywordIs("}")) return true;
        if (KeywordIs("*CONTROL_POS_BEZIER")) {
            ReadControllerKeys(object.posKeys, "*CONTROL_BEZIER_POS_KEY", ParsePosKey);
        } else if (KeywordIs("*CONTROL_ROT_TCB")) {
            ReadControllerKeys(object.rotKeys, "*CONTROL_TCB_ROT_KEY", ParseRotKey);
        } else if (KeywordIs("*CONTROL_SCALE_BEZIER")) {
            ReadControllerKeys(object.scaleKeys, "*CONTROL_BEZIER_SCALE_KEY", ParseScaleKey);
        }
    }
}

bool LoadScene(const char* path) {
    LastStop = ReadStop{};
    FillKeywordTable();
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        LastStop.stopped = true;
        LastStop.cannotOpen = true;
        return false;
    }
    ByteSource source;
    source.file = file;
    const bool complete = RunRead(source);
    std::fclose(file);
    return complete;
}

bool LoadSceneFromMemory(const char* data, size_t size) {
    LastStop = ReadStop{};
    FillKeywordTable();
    ByteSource source;
    source.memory = data;
    source.memoryLeft = size;
    return RunRead(source);
}

const ReadStop& LastReadStop() {
    return LastStop;
}
