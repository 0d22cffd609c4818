// Material and mesh files, and render settings in scene descriptions: good files load, broken
// ones fail with an error naming the file and the key.

#include "render/SceneBuilder.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

namespace render_test {
namespace {

// Points the engine's content directory at a temporary folder, fills it with small JSON files and
// checks what the loaders make of them. Materials and meshes are asked for by id through
// AssetCache, which returns an empty result and fills an error string on failure; scene objects go
// through buildObject, which throws ContentError instead. Each failure must name both the file and
// the problem. No material or mesh id is written twice, so an asset from one test cannot stand in
// for another's.
class AssetFileTest : public SceneFixture {
protected:
    TempDir     content;
    // Read while the fixture is constructed, which comes before SetUp changes the directory.
    std::string previous = contentDir();

    void SetUp() override { setContentDir(content.path().string()); }
    // GoogleTest runs this even after a failed ASSERT, and before `content` is destroyed, so later
    // tests do not inherit the temporary path.
    void TearDown() override { setContentDir(previous); }
};

TEST_F(AssetFileTest, AMaterialFileGivesColourTextureAndItsPlacement) {
    content.write("materials/track.json", R"({"color": "#336699", "texture": "checker",
        "textureOffset": [0.25, 0.5], "textureScale": [4, 1], "unlit": true})");
    std::string error;
    auto        m = AssetCache<Material>::get("track", error);
    ASSERT_TRUE(m) << error;
    // "#336699" holds two hex digits per channel: 0x33 / 255 is 0.2 for red and 0x99 / 255 is 0.6
    // for blue.
    EXPECT_NEAR(m->color.r, 0x33 / 255.0f, 1e-4f);
    EXPECT_NEAR(m->color.b, 0x99 / 255.0f, 1e-4f);
    EXPECT_TRUE(m->unlit);
    ASSERT_TRUE(m->mainTexture().texture);
    EXPECT_EQ(m->mainTexture().texture->width, 64);
    // The file's textureOffset and textureScale belong to the main texture slot, so they are read
    // back with its key.
    EXPECT_EQ(m->textureOffset(kMainTexture), Vec2(0.25f, 0.5f));
    EXPECT_EQ(m->textureScale(kMainTexture), Vec2(4, 1));
}

TEST_F(AssetFileTest, BrokenMaterialFilesNameTheFileAndTheProblem) {
    struct Case {
        // Serves as both the file name and the cache id, and the error must contain it followed by
        // ".json".
        const char* id;
        std::string text;
        const char* mentions;
    } cases[] = {
        {"bad_key", R"({"colour": [1, 0, 0, 1]})", "unknown key 'colour'"},
        {"bad_color", R"({"color": "red"})", "field 'color'"},
        {"bad_texture", R"({"texture": "no_such_picture"})", "no_such_picture"},
        {"bad_json", R"({"color": [1, 0, )", "bad_json.json"},
        {"not_object", R"([1, 2, 3])", "expected a JSON object"},
    };
    for (const Case& k : cases) {
        content.write(std::string("materials/") + k.id + ".json", k.text);
        // Declared inside the loop so that a message from an earlier case cannot satisfy the
        // checks of this one.
        std::string error;
        EXPECT_FALSE(AssetCache<Material>::get(k.id, error)) << k.id;
        EXPECT_NE(error.find(std::string(k.id) + ".json"), std::string::npos) << k.id << ": " << error;
        EXPECT_NE(error.find(k.mentions), std::string::npos) << k.id << ": " << error;
    }
    std::string error;
    // With no file at all, the error still has to give the path that was looked for, folder
    // included.
    EXPECT_FALSE(AssetCache<Material>::get("never_written", error));
    EXPECT_NE(error.find("materials/never_written.json"), std::string::npos) << error;
}

TEST_F(AssetFileTest, ACustomMeshFileGetsNormalsAndBounds) {
    // The file has no normals, so they must be derived from the winding. The edges (0, 0, 2) and
    // (2, 1, 0) have the cross product (-2, 4, 0), whose y is positive.
    content.write("meshes/ramp.json", R"({"vertices": [[0, 0, 0], [0, 0, 2], [2, 1, 0]], "triangles": [0, 1, 2],
        "uv": [[0, 0], [0, 1], [1, 0]], "colors": ["#FF0000", "#00FF00", [0, 0, 1, 1]]})");
    std::string error;
    auto        m = AssetCache<Mesh>::get("ramp", error);
    ASSERT_TRUE(m) << error;
    EXPECT_GT(m->normals[0].y, 0.0f) << "clockwise from above faces up";
    // The maximum is taken per axis: x and y come from the third vertex and z from the second, so
    // no single vertex equals it.
    EXPECT_EQ(m->bounds.max(), Vec3(2, 1, 2));
    // Colours may mix hex text and number arrays in one list; hex text without an alpha gets alpha
    // 1.
    EXPECT_EQ(m->colors[1], Color(0, 1, 0, 1));
}

TEST_F(AssetFileTest, ATerrainMeshFileTakesHeightsOrAHeightmapPicture) {
    content.write("meshes/hill.json", R"({"terrain": {"heights": [[0, 0, 0], [0, 1, 0], [0, 0, 0]], "size": [20, 8, 20]}})");
    std::string error;
    auto        hill = AssetCache<Mesh>::get("hill", error);
    ASSERT_TRUE(hill) << error;
    EXPECT_EQ(hill->vertices.size(), 9u);
    // Index 4 is the middle of the 3 x 3 grid. Half of the 20 x 20 extent gives x = z = 10, and
    // height 1 times the size's y of 8 gives y = 8.
    EXPECT_EQ(hill->vertices[4], Vec3(10, 8, 10));

    Bitmap picture;
    picture.width = picture.height = 4;
    // 4 x 4 pixels with 4 bytes each, all 128, which makes an even height everywhere.
    picture.rgba.assign(4 * 4 * 4, 128);
    // The empty write supplies the path inside the content folder, and writePng then puts the
    // picture there. It has to exist before the mesh that refers to it as "flat" is loaded.
    ASSERT_TRUE(writePng(picture, content.write("textures/flat.png", ""), error)) << error;
    content.write("meshes/plateau.json", R"({"terrain": {"heightmap": "flat", "size": [30, 10, 30]}})");
    auto plateau = AssetCache<Mesh>::get("plateau", error);
    ASSERT_TRUE(plateau) << error;
    EXPECT_EQ(plateau->vertices.size(), 16u);
    // A byte is scaled by 255, not 256, so the level is 10 * 128 / 255, about 5.02 rather than 5.
    // The terrain is flat, so the centre of its bounds lies at that height.
    EXPECT_NEAR(plateau->bounds.center.y, 10.0f * 128.0f / 255.0f, 1e-4f);
}

TEST_F(AssetFileTest, BrokenMeshFilesNameTheFileAndTheProblem) {
    struct Case {
        const char* id;
        // A std::string rather than a pointer because the "deep" case joins its 100000 brackets at
        // run time, and a pointer into that temporary would dangle.
        std::string text;
        const char* mentions;
    } cases[] = {
        {"past_end", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]})", "triangles[2] = 3"},
        {"uv_count", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 2], "uv": [[0, 0]]})", "uv: 1 for 3"},
        {"not_triples", R"({"vertices": [[0, 0, 0], [1, 0, 0]], "triangles": [0, 1]})", "multiple of 3"},
        {"short_vertex", R"({"vertices": [[0, 0]], "triangles": []})", "field 'vertices'"},
        {"no_vertices", R"({"triangles": []})", "no vertices"},
        {"extra_key", R"({"verts": []})", "unknown key 'verts'"},
        {"no_heights", R"({"terrain": {"size": [1, 1, 1]}})", "needs \"heightmap\""},
        {"ragged", R"({"terrain": {"heights": [[0, 0], [0]]}})", "every row needs 2"},
        {"tiny", R"({"terrain": {"heights": [[0]]}})", "at least 2 x 2"},
        {"missing_picture", R"({"terrain": {"heightmap": "nowhere"}})", "nowhere.png"},
        {"huge_number", R"({"vertices": [[0, 0, 1e400]], "triangles": []})", "number overflow parsing '1e400'"},
        {"deep", R"({"vertices": )" + std::string(100000, '[') + std::string(100000, ']') + "}", "nest deeper than 256 levels"},
        {"vertex_of_texts", R"({"vertices": [["0", "0", "0"]], "triangles": []})", "field 'vertices': expected numbers"},
    };
    // With three vertices the valid indices are 0 to 2, so "past_end" fails at triangles[2] = 3.
    // In "ragged" the first row sets the width of 2 that the second lacks. 1e400 is too large even
    // for a double, so it already fails in the parser.
    for (const Case& k : cases) {
        content.write(std::string("meshes/") + k.id + ".json", k.text);
        std::string error;
        EXPECT_FALSE(AssetCache<Mesh>::get(k.id, error)) << k.id;
        EXPECT_NE(error.find(std::string(k.id) + ".json"), std::string::npos) << k.id << ": " << error;
        EXPECT_NE(error.find(k.mentions), std::string::npos) << k.id << ": " << error;
    }
}

TEST_F(AssetFileTest, SceneSettingsReadNamesAndAssetsAndRejectBadOnes) {
    content.write("materials/olive.json", R"({"color": [0.3, 0.35, 0.2, 1]})");
    const nlohmann::json good = {
        {"name", "Lit"},
        {"components",
         {{{"type", "MeshRenderer"}, {"mesh", "cylinder"}, {"material", "olive"}},
          {{"type", "Light"}, {"lightType", "directional"}, {"intensity", 0.8}},
          {{"type", "RenderSettings"}, {"fog", true}, {"fogMode", "linear"}, {"ambientMode", "flat"}},
          {{"type", "Camera"}, {"clearFlags", "solidColor"}, {"rect", {0, 0, 0.5, 1}}}}}};
    // The path is only a label for messages here; the object comes from the JSON value, and no
    // such file is written.
    Object* o = buildObject(world, good, "scenes/test.json", nullptr);
    ASSERT_TRUE(o);
    // 0.35 is the green of olive.json, which shows that the material name was resolved to the file
    // written above.
    EXPECT_NEAR(o->getComponent<MeshRenderer>()->material->color.g, 0.35f, 1e-6f);
    // No meshes/cylinder.json is written, so this name has to resolve without a file in the
    // content folder.
    EXPECT_NE(o->getComponent<MeshRenderer>()->mesh.get(), nullptr);
    EXPECT_EQ(o->getComponent<Light>()->lightType, LightType::Directional);
    EXPECT_EQ(o->getComponent<RenderSettings>()->fogMode, FogMode::Linear);
    EXPECT_EQ(o->getComponent<RenderSettings>()->ambientMode, AmbientMode::Flat);
    EXPECT_EQ(o->getComponent<Camera>()->clearFlags, ClearFlags::SolidColor);

    // The cases cover an unknown enum name, an enum number outside the list, a missing material
    // file and an unknown mesh name.
    struct Case {
        nlohmann::json component;
        const char*    mentions;
    } cases[] = {
        {{{"type", "Light"}, {"lightType", "sun"}}, "expected one of \"directional\", \"point\""},
        {{{"type", "RenderSettings"}, {"fogMode", 7}}, "field 'RenderSettings.fogMode'"},
        {{{"type", "MeshRenderer"}, {"material", "no_such_material"}}, "materials/no_such_material.json"},
        {{{"type", "MeshRenderer"}, {"mesh", "pyramid"}}, "no mesh 'pyramid'"},
    };
    for (const Case& k : cases) {
        const nlohmann::json bad = {{"name", "Broken"}, {"components", {k.component}}};
        try {
            buildObject(world, bad, "scenes/broken.json", nullptr);
            ADD_FAILURE() << "loaded " << k.component.dump();
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // The scene must be named even when the fault lies in an asset it refers to, as with
            // the missing material.
            EXPECT_NE(message.find("scenes/broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find(k.mentions), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace render_test
