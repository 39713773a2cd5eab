// The 68 keyword texts, grouped by the part of the file they belong to.
// The reader tests lines against 16 of them; the others name lines taken by position.
#include "scene/KeywordTable.h"

const char* KeywordTable[KeywordCount];

void FillKeywordTable() {
    static constexpr const char* texts[KeywordCount] = {
        // export header
        "*3DSMAX_ASCIIEXPORT", "*COMMENT",
        // scene block
        "*SCENE", "*SCENE_FILENAME", "*SCENE_FIRSTFRAME", "*SCENE_LASTFRAME", "*SCENE_FRAMESPEED",
        "*SCENE_TICKSPERFRAME", "*SCENE_BACKGROUND_STATIC", "*SCENE_AMBIENT_STATIC",
        // material list
        "*MATERIAL_LIST", "*MATERIAL_COUNT", "*MATERIAL", "*MATERIAL_NAME", "*MATERIAL_CLASS",
        "*MATERIAL_AMBIENT", "*MATERIAL_DIFFUSE", "*MATERIAL_SPECULAR", "*MATERIAL_SHINE",
        "*MATERIAL_SHINESTRENGTH", "*MATERIAL_TRANSPARENCY", "*MATERIAL_WIRESIZE",
        "*MATERIAL_SHADING", "*MATERIAL_XP_FALLOFF", "*MATERIAL_SELFILLUM", "*MATERIAL_FALLOFF",
        "*MATERIAL_SOFTEN", "*MATERIAL_XP_TYPE",
        // object and its transform
        "*GEOMOBJECT", "*NODE_NAME", "*NODE_TM", "*INHERIT_POS", "*INHERIT_ROT", "*INHERIT_SCL",
        "*TM_ROW0", "*TM_ROW1", "*TM_ROW2", "*TM_ROW3", "*TM_POS", "*TM_ROTAXIS", "*TM_ROTANGLE",
        "*TM_SCALE", "*TM_SCALEAXIS", "*TM_SCALEAXISANG",
        // mesh
        "*MESH", "*TIMEVALUE", "*MESH_NUMVERTEX", "*MESH_NUMFACES", "*MESH_VERTEX_LIST",
        "*MESH_VERTEX", "*MESH_FACE_LIST", "*MESH_FACE", "*MESH_NUMTVERTEX", "*MESH_NUMCVERTEX",
        "*MESH_NORMALS", "*MESH_FACENORMAL", "*MESH_VERTEXNORMAL",
        // object properties
        "*PROP_MOTIONBLUR", "*PROP_CASTSHADOW", "*PROP_RECVSHADOW",
        // animation
        "*TM_ANIMATION", "*CONTROL_POS_BEZIER", "*CONTROL_BEZIER_POS_KEY", "*CONTROL_ROT_TCB",
        "*CONTROL_TCB_ROT_KEY", "*CONTROL_SCALE_BEZIER", "*CONTROL_BEZIER_SCALE_KEY",
        // object trailer
        "*MATERIAL_REF"};
    for (int i = 0; i < KeywordCount; ++i)
        KeywordTable[i] = texts[i];
}
