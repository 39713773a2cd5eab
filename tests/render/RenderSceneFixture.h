// Scenes built directly in TheScene for the render data and animation tests, without the reader.
// Each test starts and ends with an empty scene and no render data.
#pragma once

#include "render/RenderData.h"
#include "scene/SceneRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

class RenderSceneTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearAll(); }
    void TearDown() override { ClearAll(); }

  public:
    static void ClearAll() {
        ResetRenderData();
        ResetScene();
    }

    // Appends an object whose vertex k lies at (k, k + 0.5, -k), with the given faces and one
    // zero vertex normal per corner. Returns its position; references into TheScene.objects do
    // not survive the next AddObject.
    static size_t AddObject(uint16_t numVertex, const std::vector<MeshFace>& faces) {
        GeomObject& object = TheScene.objects.emplace_back();
        ++TheScene.objectCount;
        object.numVertex = numVertex;
        object.numFaces = static_cast<uint16_t>(faces.size());
        object.vertices.emplace(numVertex);
        for (uint16_t k = 0; k < numVertex; ++k) {
            const float value = static_cast<float>(k);
            (*object.vertices)[k] = {value, value + 0.5f, -value};
        }
        object.faces = faces;
        object.faceNormals.emplace(faces.size());
        object.vertexNormals.emplace(3 * faces.size());
        return TheScene.objects.size() - 1;
    }

    static void AddMaterial(const float (&diffuse)[3], const float (&specular)[3]) {
        MaterialList& list = TheScene.materialList;
        if (!list.materials) list.materials.emplace();
        MaterialRecord& material = list.materials->emplace_back();
        std::copy(diffuse, diffuse + 3, material.diffuse);
        std::copy(specular, specular + 3, material.specular);
        list.count = static_cast<uint16_t>(list.materials->size());
    }

    static void SetCornerNormal(size_t object, size_t corner, float x, float y, float z) {
        NormalRecord& normal = (*TheScene.objects[object].vertexNormals)[corner];
        normal.x = x;
        normal.y = y;
        normal.z = z;
    }

    static void Build() {
        BuildRenderObjects();
        BuildRenderData();
    }
};
