// Cache files: a loaded mesh behaves as the baked one, bakes are the same on any thread count,
// and broken files are refused with a reason (and rebaked over by the navigation system).

#include "NavTestGeometry.h"

#include "engine/core/Log.h"
#include "engine/nav/NavError.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace engine::nav;
using engine::Vec3;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps every byte as stored. A missing file reads as an empty string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next read or load.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The last trip ends on floor that no path reaches, so comparing results covers incomplete paths
// as well as complete ones.
const std::vector<std::pair<Vec3, Vec3>> kTrips = {
    {{0, 0, -8}, {0, 0, 8}}, {{-15, 0, -15}, {17, 0, 12}}, {{-18, 0, 6}, {13.5f, 0, -3}}, {{0, 0, -8}, {31, 0, 0}}};

/// A directory of its own for each test, removed afterwards.
class NavCacheFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        mDir = fs::temp_directory_path() /
               ("bocage-nav-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        // This clears what an earlier run may have left, but does not create the directory: the
        // first save goes to a folder that is not there yet.
        fs::remove_all(mDir);
    }
    void TearDown() override {
        // A test's sink may hold references to its local variables, so it is taken out before
        // another test can log.
        engine::log::setSink({});
        fs::remove_all(mDir);
    }
    fs::path mDir;
};
} // namespace

TEST_F(NavCacheFiles, LoadedMeshGivesTheSamePathsAsTheBakedOne) {
    const auto baked = NavMesh::bake(navtest::twoDoors(), {});
    baked->save(mDir / "doors.bin");
    // load takes the key the caller expects, here that of the mesh just saved.
    const auto loaded = NavMesh::load(mDir / "doors.bin", baked->key());
    EXPECT_EQ(loaded->key(), baked->key());
    EXPECT_EQ(loaded->polygonCount(), baked->polygonCount());
    for (const auto& [from, to] : kTrips) {
        const NavPath a = baked->calculatePath(from, to), b = loaded->calculatePath(from, to);
        EXPECT_EQ(a.status, b.status);
        // Corners must match exactly: a loaded mesh may not differ by even a rounding error.
        EXPECT_EQ(a.corners, b.corners);
    }
}

TEST_F(NavCacheFiles, LoadedMeshCarvesObstaclesFromItsStoredLayersAsTheBakedOneDoes) {
    // The tile cache rebuilds a carved tile from its packed layer: the stored layers must unpack.
    const auto baked = NavMesh::bake(navtest::twoDoors(), {});
    baked->save(mDir / "doors.bin");
    const auto loaded = NavMesh::load(mDir / "doors.bin", baked->key());
    NavObstacleShape crate;
    crate.kind        = NavObstacleShape::Kind::Box;
    crate.center      = {0, 1, 0};
    crate.halfExtents = {1.2f, 1.5f, 1.2f};
    std::vector<NavPath> paths;
    // Both meshes get the same crate and the same calls, so any difference in the paths comes from
    // saving and loading.
    for (NavMesh* mesh : {baked.get(), loaded.get()}) {
        mesh->addObstacle(crate);
        bool settled = false;
        // Carving is spread over several calls, and updateObstacles returns true once nothing is
        // left to do. The limit of 200 turns a carve that never settles into a failure instead of
        // a hang.
        for (int i = 0; i < 200 && !settled; ++i) settled = mesh->updateObstacles();
        ASSERT_TRUE(settled);
        paths.push_back(mesh->calculatePath({0, 0, -8}, {0, 0, 8}));
    }
    EXPECT_EQ(paths[0].status, PathStatus::Complete);
    // The straight way is 16 m, so more than 20 m means a detour.
    EXPECT_GT(paths[0].length(), 20.0f) << "round by the side door, not through the blocked middle one";
    EXPECT_EQ(paths[1].corners, paths[0].corners);
}

TEST_F(NavCacheFiles, BakeIsTheSameByteForByteOnAnyThreadCount) {
    NavBakeSettings settings;
    settings.tileSize = 16; // many small tiles, so the threads share the work
    std::string first;
    for (int threads : {1, 4}) {
        settings.threads = threads;
        NavMesh::bake(navtest::twoDoors(), settings)->save(mDir / "mesh.bin");
        const std::string bytes = readBytes(mDir / "mesh.bin");
        // The bake on one thread becomes the reference for the bake on four.
        if (first.empty()) first = bytes;
        // Comparing inside EXPECT_TRUE keeps the two binary files out of the failure message.
        EXPECT_TRUE(bytes == first) << "bake on " << threads << " threads differs";
    }
}

// `breakIt` is a plain function pointer, so the lambdas in the list cannot capture anything. Each
// gets its own copy of the good file's bytes and returns the broken ones, and `message` is the
// part of the error text that names the fault.
struct BrokenFileCase {
    const char* name;
    std::string (*breakIt)(std::string bytes);
    const char* message;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const BrokenFileCase& c, std::ostream* out) { *out << c.name; }

class NavBrokenCacheFile : public NavCacheFiles, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(NavBrokenCacheFile, IsRefusedNamingTheFileAndTheFault) {
    const auto mesh = NavMesh::bake(navtest::floorWithWall(), {});
    const fs::path file = mDir / "mesh.bin";
    mesh->save(file);
    writeBytes(file, GetParam().breakIt(readBytes(file)));
    try {
        // The key is the right one, so the refusal can only come from the damage to the file.
        NavMesh::load(file, mesh->key());
        // This is reached only if load did not throw. An exception of any other type than NavError
        // is not caught below and fails the test too.
        FAIL() << "loaded a broken file";
    } catch (const NavError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, NavBrokenCacheFile,
    ::testing::Values(
        BrokenFileCase{"CutShort", [](std::string b) { return b.substr(0, b.size() - 100); }, "its header promises"},
        BrokenFileCase{"OneByteChanged",
                       [](std::string b) {
                           // One flipped bit leaves the length as it was, so only a check of the
                           // contents can notice it.
                           b[b.size() / 2] = char(b[b.size() / 2] ^ 0x40);
                           return b;
                       },
                       "damaged"},
        BrokenFileCase{"SomethingElse", [](std::string) { return std::string(200, 'x'); }, "not a navmesh cache file"},
        BrokenFileCase{"OlderFormat",
                       [](std::string b) {
                           b[8] = 1; // the version field, after the 8-byte magic; older files kept layers unpacked
                           return b;
                       },
                       "has format version 1"},
        BrokenFileCase{"Empty", [](std::string) { return std::string(); }, "too short"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavCacheFiles, FileOfOtherGeometryIsRefused) {
    NavMesh::bake(navtest::floorWithWall(), {})->save(mDir / "mesh.bin");
    // The file itself is intact: only the key of the other geometry makes load refuse it.
    const uint64_t otherKey = NavMesh::keyFor(navtest::twoDoors(), {});
    EXPECT_THROW(NavMesh::load(mDir / "mesh.bin", otherKey), NavError);
}

TEST_F(NavCacheFiles, SystemLoadsWhatItBakedAndRebakesOverABrokenFile) {
    std::vector<std::string> warnings;
    // Only warnings are kept, so ordinary log lines do not upset the counts below.
    engine::log::setSink([&](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Warning) warnings.emplace_back(line);
    });
    NavigationSystem nav;
    nav.setCacheDirectory(mDir);
    const NavBuildInput input = navtest::twoDoors();
    // The file is found through the key, which is made from both the geometry and the settings.
    const fs::path      file  = nav.cacheFileFor(NavMesh::keyFor(input, {}));

    // bakeOrLoad returns true when the mesh came from the cache and false when it had to be baked.
    EXPECT_FALSE(nav.bakeOrLoad(input, {}));
    ASSERT_TRUE(fs::exists(file));
    const NavPath baked = nav.calculatePath(kTrips[1].first, kTrips[1].second);
    EXPECT_TRUE(nav.bakeOrLoad(input, {}));
    EXPECT_EQ(nav.calculatePath(kTrips[1].first, kTrips[1].second).corners, baked.corners);
    // Neither the first bake, with no file there, nor the load after it is worth a warning.
    EXPECT_TRUE(warnings.empty());

    // Only the first 1000 bytes are kept, so the next call finds a file it must refuse. It warns
    // once, naming the file, and then bakes as if there were none.
    writeBytes(file, readBytes(file).substr(0, 1000));
    EXPECT_FALSE(nav.bakeOrLoad(input, {}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_EQ(nav.calculatePath(kTrips[1].first, kTrips[1].second).corners, baked.corners);
    EXPECT_TRUE(nav.bakeOrLoad(input, {})) << "the rebake did not rewrite the cache file";

    // A different agent radius changes the key and with it the file, so the good file of the
    // default settings is not picked up.
    NavBakeSettings wider;
    wider.agentRadius = 1.0f;
    EXPECT_FALSE(nav.bakeOrLoad(input, wider)) << "other settings must not share the cache file";
}
