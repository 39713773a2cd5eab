// Every real scene file of the shared corpus reads without crash or hang, and ends where this
// table says: complete (stop line 0) or stopped at a line whose first token is given.
#include "scene/SceneReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "scene/SceneRecords.h"

namespace {

struct CorpusFile {
    const char* name;
    uint64_t stopLine;  // 0: the read is complete
    const char* found;  // the first token of the stop line
    int32_t objects;
};

// Files with LF line ends never complete a line, so they read as complete and empty; most CR LF
// files stop at the first block that the fixed layout has no room for (maps, sub-materials,
// texture vertex lists, sampled tracks).
constexpr CorpusFile Expected[] = {
    {"ac3d_rifle.ase", 30, "*MAP_DIFFUSE", 0},
    {"ase251_station15_mundo_tree.ase", 0, "", 0},
    {"ase251_station15_mundo_tree.crlf.ase", 30, "*SUBMATERIAL", 0},
    {"blender249_vega_flashlight.ase", 0, "", 0},
    {"blender249_vega_flashlight.crlf.ase", 30, "*MATERIAL_SPECULAR", 0},
    {"blender249_vega_vehicle.ase", 0, "", 0},
    {"blender249_vega_vehicle.crlf.ase", 30, "*MATERIAL", 0},
    {"blender253_vega_console.ase", 30, "*MAP_NAME", 0},
    {"blender_dr_moss_patch.ase", 0, "", 0},
    {"blender_dr_moss_patch.crlf.ase", 30, "*MAP_NAME", 0},
    {"darkradiant_export_tiles.ase", 0, "", 0},
    {"darkradiant_export_tiles.crlf.ase", 30, "*MAP_NAME", 0},
    {"max2004_trem_broken_beam.ase", 30, "*MAP_NAME", 0},
    {"max2004_trem_support_keyframes.ase", 31, "*GEOMOBJECT", 0},
    {"max2007_dr_gauge_needle.ase", 0, "", 0},
    {"max2007_dr_gauge_needle.crlf.ase", 30, "*MAP_NAME", 0},
    {"max2008_anim2_camera_lights.ase", 112, "*MESH_VERTEXNORMAL", 1},
    {"max2008_camera_roll_child.ase", 112, "*MESH_VERTEXNORMAL", 1},
    {"max2008_motioncapture_rom.ase", 372, "*CONTROL_ROT_SAMPLE", 1},
    {"max2008_rotating_cube.ase", 112, "*MESH_VERTEXNORMAL", 1},
    {"max2008_three_cubes.ase", 30, "*MATERIAL", 0},
    {"max2008_uvtransform_normal.ase", 30, "*MAP_NAME", 0},
    {"max2008_wuerfel_five_objects.ase", 30, "*MATERIAL", 0},
    {"max2009_vega_sign.ase", 30, "*MAP_NAME", 0},
    {"max2010_vega_ceilinglight_submtl.ase", 30, "*MAP_NAME", 0},
    {"max_s3d_autoaim_box.ase", 113, "*PROP_MOTIONBLUR", 1},
    {"max_s3d_hind_blank_line.ase", 14, "", 0},
    {"max_s3d_panzer3.ase", 192, "*PROP_MOTIONBLUR", 1},
    {"max_s3d_wind_vertex_count.ase", 46, "*MESH_VERTEX", 1},
    {"q3map2_oa_slipgatish.ase", 0, "", 0},
    {"q3map2_oa_slipgatish.crlf.ase", 30, "*MATERIAL_NAME", 0},
    {"q3map2_station15_tree.ase", 30, "*MATERIAL_NAME", 0},
    {"q3map2_tb_wedge_no_scene.ase", 0, "", 0},
    {"q3map2_tb_wedge_no_scene.crlf.ase", 0, "", 0},
    {"q3map2_trem_uncreation.ase", 30, "*MATERIAL_NAME", 0},
};

TEST(Corpus, EveryRealFileEndsWhereTheTableSays) {
    const std::filesystem::path folder = std::filesystem::path(ASEVIEW_SHARED_DIR) / "corpus/real";
    if (!std::filesystem::is_directory(folder)) {
        GTEST_SKIP() << "the shared corpus is absent (" << folder << "); nothing to read";
    }
    std::set<std::string> listed;
    for (const CorpusFile& file : Expected) {
        listed.insert(file.name);
        ResetScene();
        const bool complete = LoadScene((folder / file.name).c_str());
        const ReadStop& stop = LastReadStop();
        EXPECT_EQ(complete, file.stopLine == 0) << file.name;
        EXPECT_EQ(stop.lineNumber, file.stopLine) << file.name;
        EXPECT_STREQ(stop.found, file.found) << file.name;
        EXPECT_EQ(TheScene.objectCount, file.objects) << file.name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".ase") {
            EXPECT_TRUE(listed.count(entry.path().filename().string()))
                << entry.path().filename() << " is in the corpus but not in the table";
        }
    }
}

}  // namespace
