// Bakes remembered on disk: a process that finds the file of its exact input takes the mesh from it, with
// the paths of a fresh bake; a file that is damaged, cut short, of another input or holds mesh data that
// does not add up is ignored and the input baked again, and the file is written anew.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_bake_cache.h"
#include "platform/navigation/nav_bake_file.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/test_scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

class NavBakeFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("duopack-navbake-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        NavBakeCache::Shared().Clear();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        NavBakeCache::Shared().Clear();
        NavBakeCache::Shared().UseShipped(true);
    }

    static Bytes Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const fs::path& p, const Bytes& b) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path());
        return out;
    }

    fs::path folder_;
};

// A 10 x 10 floor with a pillar in its middle.
NavBakeInput Floor() {
    NavBakeInput in;
    in.verts = {-5, 0, -5, 5, 0, -5, 5, 0, 5, -5, 0, 5};
    in.tris = {0, 2, 1, 0, 3, 2};
    in.obstacles.push_back({{-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1}, 0, 2});
    return in;
}

Bytes MeshData(const NavMeshPtr& mesh) {
    return nav_detail::MeshBytes(mesh);
}

TEST_F(NavBakeFile, ASecondProcessTakesTheBakeFromDiskWithTheSamePaths) {
    auto route = [&](World& world) {
        world.SetCacheFolder(folder_.string());
        RegisterPhysicsTestScene(world.sceneRegistry());
        world.LoadSceneNow("physics-test");
        return world.GetSystem<NavigationSystem>().CalculatePath({-6, 0, -4}, {6, 0, 6});
    };
    NavBakeCache& cache = NavBakeCache::Shared();
    std::vector<Vec3> fresh;
    {
        World first;
        fresh = route(first);
    }
    ASSERT_GT(fresh.size(), 2u);
    EXPECT_EQ(cache.misses(), 1u);
    ASSERT_EQ(Files().size(), 1u) << "the bake is written beside the store";

    cache.Clear();  // as a new process would start
    World second;
    const std::vector<Vec3> fromDisk = route(second);
    EXPECT_EQ(cache.diskHits(), 1u);
    EXPECT_EQ(cache.misses(), 0u);
    ASSERT_EQ(fromDisk.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_TRUE(fromDisk[i] == fresh[i]) << "corner " << i;

    // A damaged file: baked again, the same paths, the file mended.
    Bytes damaged = Read(Files().front());
    damaged[damaged.size() / 2] ^= 0x40;
    Write(Files().front(), damaged);
    cache.Clear();
    World third;
    const std::vector<Vec3> again = route(third);
    EXPECT_EQ(cache.diskHits(), 0u);
    EXPECT_EQ(cache.misses(), 1u);
    ASSERT_EQ(again.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_TRUE(again[i] == fresh[i]) << "corner " << i;
    cache.Clear();
    World fourth;
    route(fourth);
    EXPECT_EQ(cache.diskHits(), 1u) << "the file was written anew";
}

TEST_F(NavBakeFile, AFileThatIsNotExactlyTheBakeOfTheInputIsIgnored) {
    Log log;
    const NavBakeInput input = Floor();
    const NavMeshBuildSettings settings;
    NavMeshPtr baked = BakeNavMesh(input, settings, log);
    ASSERT_TRUE(baked);
    const Bytes mesh = MeshData(baked);
    ASSERT_TRUE(nav_detail::TileDataConsistent(mesh));
    const uint64_t hash = NavBakeCache::Hash(input, settings);
    const fs::path file = NavBakeCache::FileOf(folder_, input, settings);
    ASSERT_TRUE(nav_detail::WriteBakeFile(file, hash, input, settings, mesh));
    const Bytes good = Read(file);
    {
        auto read = nav_detail::ReadBakeFile(file, hash, input, settings);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, mesh);
    }

    // The file of a neighbouring input (the pillar a little taller), under this input's name.
    NavBakeInput taller = input;
    taller.obstacles[0].ymax = 2.5f;
    const fs::path other = folder_ / "other.bin";
    ASSERT_TRUE(nav_detail::WriteBakeFile(other, hash, taller, settings, mesh));
    const Bytes otherInput = Read(other);
    // Mesh data with bytes its header does not account for, in a file that is otherwise sound.
    Bytes overCounted = mesh;
    overCounted.insert(overCounted.end(), {0, 0, 0, 0});
    EXPECT_FALSE(nav_detail::TileDataConsistent(overCounted));
    EXPECT_FALSE(nav_detail::TileDataConsistent(Bytes(mesh.begin(), mesh.end() - 4)));
    ASSERT_TRUE(nav_detail::WriteBakeFile(other, hash, input, settings, overCounted));
    const Bytes badMesh = Read(other);

    struct Case {
        const char* name;
        std::function<Bytes()> bytes;
    } cases[] = {
        {"empty", [] { return Bytes{}; }},
        {"cut short", [&] { return Bytes(good.begin(), good.begin() + ptrdiff_t(good.size() / 2)); }},
        {"cut by one byte", [&] { return Bytes(good.begin(), good.end() - 1); }},
        {"one byte more", [&] { Bytes b = good; b.push_back(0); return b; }},
        {"a byte of the mesh changed", [&] { Bytes b = good; b[b.size() - 20] ^= 1; return b; }},
        {"a byte of the settings changed", [&] { Bytes b = good; b[40] ^= 1; return b; }},
        {"a byte of the input changed", [&] { Bytes b = good; b[60] ^= 1; return b; }},
        {"the checksum changed", [&] { Bytes b = good; b.back() ^= 1; return b; }},
        {"another kind of file", [&] { return Bytes(good.size(), 'x'); }},
        {"another input's file", [&] { return otherInput; }},
        {"mesh data that does not add up", [&] { return badMesh; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(file, c.bytes());
        EXPECT_FALSE(nav_detail::ReadBakeFile(file, hash, input, settings));
        // Through the cache: baked again, the same mesh, and the file sound again.
        NavBakeCache::Shared().Clear();
        NavMeshPtr again = NavBakeCache::Shared().Bake(input, settings, log, folder_);
        ASSERT_TRUE(again);
        EXPECT_EQ(MeshData(again), mesh);
        EXPECT_EQ(NavBakeCache::Shared().misses(), 1u);
        EXPECT_EQ(Read(file), good);
    }
    // Other settings are another file.
    NavMeshBuildSettings wider;
    wider.agentRadius = 0.6f;
    EXPECT_FALSE(nav_detail::ReadBakeFile(file, NavBakeCache::Hash(input, wider), input, wider));
    EXPECT_NE(NavBakeCache::FileOf(folder_, input, wider), file);
}

// Shipped bakes: asked after the world's own folder, only for their exact input, never written to; a
// damaged one is passed over (the input bakes, and its file goes to the world's folder only).
TEST_F(NavBakeFile, AShippedBakeIsTakenAfterTheWorldsFolderAndNeverWritten) {
    Log log;
    const NavBakeInput input = Floor();
    const NavMeshBuildSettings settings;
    const Bytes mesh = MeshData(BakeNavMesh(input, settings, log));
    const fs::path shipped = folder_ / "shipped", own = folder_ / "own";
    fs::create_directories(shipped);
    fs::create_directories(own);
    const fs::path shippedFile = NavBakeCache::FileOf(shipped, input, settings);
    ASSERT_TRUE(nav_detail::WriteBakeFile(shippedFile, NavBakeCache::Hash(input, settings), input, settings, mesh));
    const Bytes shippedBytes = Read(shippedFile);
    NavBakeCache& cache = NavBakeCache::Shared();
    auto bake = [&](const NavBakeInput& in, const fs::path& folder) {
        cache.Clear();
        NavMeshPtr m = cache.Bake(in, settings, log, folder, shipped);
        EXPECT_TRUE(m);
        return MeshData(m);
    };
    auto ownFiles = [&] { return std::distance(fs::directory_iterator(own), fs::directory_iterator()); };

    EXPECT_EQ(bake(input, {}), mesh);
    EXPECT_EQ(cache.shippedHits(), 1u);
    EXPECT_EQ(cache.misses(), 0u);
    EXPECT_EQ(bake(input, own), mesh);
    EXPECT_EQ(cache.shippedHits(), 1u) << "the world's folder has none";
    EXPECT_EQ(ownFiles(), 0) << "a shipped bake is not copied";

    // The world's own file comes first.
    cache.UseShipped(false);
    EXPECT_EQ(bake(input, own), mesh);
    EXPECT_EQ(cache.misses(), 1u) << "shipped bakes switched off";
    cache.UseShipped(true);
    EXPECT_EQ(ownFiles(), 1);
    EXPECT_EQ(bake(input, own), mesh);
    EXPECT_EQ(cache.diskHits(), 1u);
    EXPECT_EQ(cache.shippedHits(), 0u);

    // Another input bakes and writes only to the world's folder.
    NavBakeInput taller = input;
    taller.obstacles[0].ymax = 3;
    bake(taller, own);
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(ownFiles(), 2);
    // A damaged shipped file is passed over.
    fs::remove_all(own);
    fs::create_directories(own);
    Bytes damaged = shippedBytes;
    damaged[damaged.size() / 2] ^= 0x40;
    Write(shippedFile, damaged);
    EXPECT_EQ(bake(input, own), mesh);
    EXPECT_EQ(cache.shippedHits(), 0u);
    EXPECT_EQ(cache.misses(), 1u);
    EXPECT_EQ(ownFiles(), 1);
    EXPECT_EQ(Read(shippedFile), damaged) << "the shipped folder is never written";
    EXPECT_EQ(std::distance(fs::directory_iterator(shipped), fs::directory_iterator()), 1);
}

TEST_F(NavBakeFile, TheFolderKeepsTheMostRecentFiles) {
    Log log;
    const NavMeshBuildSettings settings;
    std::vector<fs::path> written;
    // Distinct times whatever the file system's clock resolution, each older than the next write.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int k = 0; k < 11; ++k) {
        NavBakeInput input = Floor();
        input.obstacles[0].ymax = 2 + 0.25f * float(k);
        ASSERT_TRUE(NavBakeCache::Shared().Bake(input, settings, log, folder_));
        written.push_back(NavBakeCache::FileOf(folder_, input, settings));
        fs::last_write_time(written.back(), past + std::chrono::seconds(k));
    }
    EXPECT_EQ(Files().size(), 8u);
    for (size_t k = 0; k < written.size(); ++k) EXPECT_EQ(fs::exists(written[k]), k >= 3) << "file " << k;
}

}  // namespace
}  // namespace engine
