// Mesh and terrain files: loading real files, and errors that name the file and what is wrong.

#include "PhysicsFixture.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace physics_test {
namespace {

namespace fs = std::filesystem;

/// A content directory of its own for the test's files.
class AssetTest : public PhysicsFixture {
protected:
    // The content directory is global state, so the old one is saved before it is replaced. The
    // process id in the folder name keeps test processes running at the same time out of each
    // other's files. Both subfolders must exist before write() is used, because an ofstream
    // creates no directories.
    void SetUp() override {
        mPrevious = engine::contentDir();
        mDir      = fs::temp_directory_path() / ("bocage_physics_assets_" + std::to_string(::getpid()));
        fs::create_directories(mDir / "meshes");
        fs::create_directories(mDir / "terrain");
        engine::setContentDir(mDir.string());
    }
    // GoogleTest also runs this after a failed ASSERT, so later tests get the previous content
    // directory back either way.
    void TearDown() override {
        engine::setContentDir(mPrevious);
        fs::remove_all(mDir);
    }
    // Binary mode keeps the raw sample bytes unchanged. The temporary stream closes at the end of
    // the statement, so the file is complete before anything loads it.
    void write(const std::string& relative, const std::string& text) { std::ofstream(mDir / relative, std::ios::binary) << text; }

    fs::path    mDir;
    std::string mPrevious;
};

// The face lists its corners as 1, 4, 3, 2, which turns its normal upwards, towards the ray that
// is cast from above.
TEST_F(AssetTest, ObjMeshLoadsIntoAColliderThatRaysHit) {
    // A 4 m square ramp, one quad face, with normals and texture corners as exported meshes have.
    write("meshes/ramp.obj", "# ramp\nv -2 0 -2\nv 2 1 -2\nv 2 1 2\nv -2 0 2\nvn 0 1 0\nvt 0 0\n"
                             "f 1/1/1 4/1/1 3/1/1 2/1/1\n");
    // The mesh is named by its bare id, which stands for meshes/ramp.obj in the content directory.
    nlohmann::json desc = {{"name", "Ramp"}, {"components", {{{"type", "MeshCollider"}, {"sharedMesh", "ramp"}}}}};
    engine::Object* ramp = engine::buildObject(world, desc, "ramp scene", nullptr);
    world.adoptLoaded({ramp});
    auto* mesh = ramp->getComponent<engine::MeshCollider>();
    ASSERT_TRUE(mesh->sharedMesh);
    // The four-cornered face is split into two triangles of three indices each.
    EXPECT_EQ(mesh->sharedMesh->triangles.size(), 6u);
    steps(1);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    // The ramp climbs from y = 0 at x = -2 to y = 1 at x = 2, so the ray down through x = 0 meets
    // it halfway, at 0.5.
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
}

TEST_F(AssetTest, BrokenObjTextNamesTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"v 0 0 0\nv 1 0\n", "bad.obj:2: a vertex needs three numbers"},
                   Case{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "bad.obj:4: face corner '4' names no earlier vertex"},
                   Case{"v 0 0 0\nv 1 0 0\nf 1 2\n", "bad.obj:3: a face needs at least three corners"},
                   Case{"v 0 0 0\n", "bad.obj: no faces"}}) {
        std::string error;
        // Bad text is reported through a null result and the error string, not by an exception.
        EXPECT_EQ(engine::parseObjMesh(c.text, "bad.obj", error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(AssetTest, TerrainFileWithRawSamplesLoads) {
    // 3 × 2 samples: 0, 0.5, 1 along X on both rows, scaled to 40 m.
    std::string raw;
    // Each sample is written low byte first, so 32768 (0x8000) becomes the bytes 00 80. Two rows
    // of three samples make 12 bytes.
    for (int row = 0; row < 2; ++row)
        for (uint16_t v : {uint16_t(0), uint16_t(32768), uint16_t(65535)}) raw += char(v & 0xFF), raw += char(v >> 8);
    write("terrain/field.r16", raw);
    // The raw16 path starts from the content directory, not from the folder of the JSON file.
    write("terrain/field.json", R"({"columns": 3, "rows": 2, "size": [100, 40, 50], "raw16": "terrain/field.r16"})");
    std::string error;
    auto        field = engine::AssetCache<engine::Heightfield>::get("field", error);
    ASSERT_TRUE(field) << error;
    // Three columns over 100 m lie 50 m apart, so x = 50 is exactly the middle one. 32768 / 65535
    // * 40 is about 20.0003, which the tolerance has to allow for.
    EXPECT_NEAR(field->heightAt(50.0f, 10.0f), 20.0f, 1e-3f);
    // The far corner itself still belongs to the field and returns the last sample.
    EXPECT_NEAR(field->heightAt(100.0f, 50.0f), 40.0f, 1e-3f);
    // Halfway between the columns at 20 and 40 m; both rows are equal, so z does not affect the
    // result.
    EXPECT_NEAR(field->heightAt(75.0f, 25.0f), 30.0f, 1e-3f);
}

TEST_F(AssetTest, BrokenTerrainFilesSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error;
    };
    // 4294967298 is 2^32 + 2 and would pass as 2 if cut to 32 bits before the range check.
    // Likewise 1e39 is beyond the range of a float. The cases with bad column counts also lack
    // samples, so they fix the order of the checks: columns come first. Entries count from 0, so
    // entry 2 is the third height.
    for (Case c : {Case{"[1, 2]", "t.json: not a JSON object"},
                   Case{R"({"rows": 2, "size": [1, 1, 1], "heights": [0, 0, 0, 0]})", "t.json: 'columns' must be a whole number"},
                   Case{R"({"columns": 1, "rows": 2, "size": [1, 1, 1]})", "t.json: 'columns' must be between 2 and 8193"},
                   Case{R"({"columns": 4294967298, "rows": 2, "size": [1, 1, 1]})", "t.json: 'columns' must be between 2 and 8193"},
                   Case{R"({"columns": 2, "rows": 2, "size": [1, 1], "heights": [0, 0, 0, 0]})",
                        "t.json: 'size' must be [x, height, z] with positive x and z, each at most 100000 m"},
                   Case{R"({"columns": 2, "rows": 2, "size": [1e39, 1, 1], "heights": [0, 0, 0, 0]})",
                        "t.json: 'size' must be [x, height, z] with positive x and z, each at most 100000 m"},
                   Case{R"({"columns": 2, "rows": 2, "size": [1, 1, 1], "heights": [0, 0, -1e20, 0]})",
                        "t.json: 'heights' entry 2 is beyond 100000 m"},
                   Case{R"({"columns": 2, "rows": 2, "size": [1, 1, 1], "heights": [0, 0, 0]})",
                        "t.json: 'heights' must be an array of columns x rows = 4 numbers"},
                   Case{R"({"columns": 2, "rows": 2, "size": [1, 1, 1], "heights": [0, 0, "x", 0]})",
                        "t.json: 'heights' entry 2 is not a number"},
                   Case{R"({"columns": 2, "rows": 2, "size": [1, 1, 1]})", "t.json: needs 'heights' or 'raw16'"}}) {
        std::string error;
        EXPECT_EQ(engine::parseHeightfield(c.text, "t.json", error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    write("terrain/short.json", R"({"columns": 4, "rows": 4, "size": [1, 1, 1], "raw16": "terrain/short.r16"})");
    // Four bytes are two 16-bit samples, while 4 x 4 needs 16.
    write("terrain/short.r16", "abcd");
    std::string error;
    EXPECT_EQ(engine::AssetCache<engine::Heightfield>::get("short", error), nullptr);
    EXPECT_NE(error.find("holds 2 samples, expected 16"), std::string::npos) << error;
}

// The loader's error must reach the caller as a ContentError holding both the scene's source name
// and the id it could not find; SetUp() leaves the mesh folder empty.
TEST_F(AssetTest, SceneNamingAMissingMeshFailsWithItsId) {
    nlohmann::json desc = {{"name", "Rock"}, {"components", {{{"type", "MeshCollider"}, {"sharedMesh", "nowhere"}}}}};
    try {
        engine::buildObject(world, desc, "rocks.json", nullptr);
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("rocks.json"), std::string::npos) << what;
        EXPECT_NE(what.find("asset 'nowhere'"), std::string::npos) << what;
    }
}

} // namespace
} // namespace physics_test
