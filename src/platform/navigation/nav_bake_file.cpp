/*
 * Turns a bake and its input into one file and back, and limits how many such files a folder
 * holds. Writing lays out settings, input and mesh with Writer behind a fixed head and appends a
 * checksum; reading checks head, length and checksum before Reader takes the same fields in the
 * same order. TileDataConsistent then holds the mesh bytes against their own header, since Detour
 * is later given them as they are.
 */
#include "platform/navigation/nav_bake_file.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace engine::nav_detail {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'D', 'P', 'N', 'A', 'V', 'B', 'K', '1'};
constexpr size_t kHead = sizeof kMagic + 2 * sizeof(uint64_t);
// Far above any scene's bake; a larger file is not one of ours.
constexpr uint64_t kMaxPayload = uint64_t(1) << 28;
constexpr const char* kPrefix = "duopack-navmesh-";

uint64_t Checksum(const unsigned char* p, size_t n) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class Writer {
public:
    std::vector<unsigned char> bytes;
    void Raw(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    // Copies the object's bytes, so T must hold no pointers and no padding.
    template <class T>
    void Value(const T& v) {
        Raw(&v, sizeof v);
    }
    template <class T>
    void Vector(const std::vector<T>& v) {
        Value(uint64_t(v.size()));
        if (!v.empty()) Raw(v.data(), v.size() * sizeof(T));
    }
};

// Takes values off the front of a buffer it does not own, which must outlive it. Raw refuses a
// request for more than is left and then moves nothing.
class Reader {
public:
    Reader(const unsigned char* p, size_t n) : p_(p), left_(n) {}
    bool Raw(void* out, size_t n) {
        if (n > left_) return false;
        // An empty vector's data() may be null, which memcpy must not be given.
        if (n) std::memcpy(out, p_, n);
        p_ += n, left_ -= n;
        return true;
    }
    template <class T>
    bool Value(T& v) {
        return Raw(&v, sizeof v);
    }
    template <class T>
    bool Vector(std::vector<T>& v) {
        uint64_t n = 0;
        // The count is checked by division before the resize, so a huge one can neither overflow
        // the product nor allocate: with 40 bytes left and 4-byte elements, 10 passes and 11
        // fails.
        if (!Value(n) || n > left_ / sizeof(T)) return false;
        v.resize(size_t(n));
        return Raw(v.data(), size_t(n) * sizeof(T));
    }
    bool done() const { return left_ == 0; }

private:
    const unsigned char* p_;
    size_t left_;
};

// ReadStoredBake takes these fields in this order; a change here needs the same change there and a
// new kMagic, or files already on disk would be misread.
std::vector<unsigned char> Payload(const NavBakeInput& input, const NavMeshBuildSettings& settings,
                                   const std::vector<unsigned char>& mesh) {
    Writer w;
    w.Value(settings);
    w.Vector(input.verts);
    w.Vector(input.tris);
    w.Value(uint64_t(input.obstacles.size()));
    for (const auto& o : input.obstacles) {
        w.Vector(o.verts);
        w.Value(o.ymin);
        w.Value(o.ymax);
    }
    w.Vector(mesh);
    // bytes is a member, so without the move it would be copied.
    return std::move(w.bytes);
}

}  // namespace

std::string BakeFileName(uint64_t hash) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = kPrefix;
    // Highest digit first with leading zeros, so the names have one length: 0x2a gives fourteen
    // zeros and then 2a.
    for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(hash >> shift) & 0xf];
    return name + ".bin";
}

std::vector<unsigned char> MeshBytes(const NavMeshPtr& mesh) {
    if (!mesh) return {};
    // The const cast picks Detour's public getTile; the non-const overload is private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
    if (!tile || !tile->data || tile->dataSize <= 0) return {};
    return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
}

bool TileDataConsistent(const std::vector<unsigned char>& data) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // Low enough that the int products below cannot overflow: 4194304 items of even 100 bytes come
    // to 419430400.
    constexpr int kMaxCount = 1 << 22;
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > kMaxCount) return false;
    // The same sum the library's tile loader walks the data by.
    const uint64_t total = uint64_t(dtAlign4(int(sizeof(dtMeshHeader)))) +
                           uint64_t(dtAlign4(int(sizeof(float) * 3) * h.vertCount)) +
                           uint64_t(dtAlign4(int(sizeof(dtPoly)) * h.polyCount)) +
                           uint64_t(dtAlign4(int(sizeof(dtLink)) * h.maxLinkCount)) +
                           uint64_t(dtAlign4(int(sizeof(dtPolyDetail)) * h.detailMeshCount)) +
                           uint64_t(dtAlign4(int(sizeof(float) * 3) * h.detailVertCount)) +
                           uint64_t(dtAlign4(4 * h.detailTriCount)) +
                           uint64_t(dtAlign4(int(sizeof(dtBVNode)) * h.bvNodeCount)) +
                           uint64_t(dtAlign4(int(sizeof(dtOffMeshConnection)) * h.offMeshConCount));
    if (total != data.size()) return false;
    // Every polygon's corners are vertices of the tile.
    const unsigned char* polys = data.data() + dtAlign4(int(sizeof(dtMeshHeader))) +
                        dtAlign4(int(sizeof(float) * 3) * h.vertCount);
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly poly;
        // Copied out rather than cast, so the bytes need not be aligned for dtPoly.
        std::memcpy(&poly, polys + size_t(i) * sizeof(dtPoly), sizeof poly);
        // Checked before the loop, which would otherwise read past the end of poly.verts.
        if (poly.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int k = 0; k < poly.vertCount; ++k)
            if (poly.verts[k] >= h.vertCount) return false;
    }
    return true;
}

std::optional<StoredBake> ReadStoredBake(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    unsigned char head[kHead];
    if (!in.read(reinterpret_cast<char*>(head), kHead)) return std::nullopt;
    StoredBake stored;
    uint64_t size = 0;
    std::memcpy(&stored.hash, head + sizeof kMagic, sizeof stored.hash);
    std::memcpy(&size, head + sizeof kMagic + sizeof stored.hash, sizeof size);
    // The size is judged before the buffer is made, so a garbled one cannot ask for a huge
    // allocation.
    if (std::memcmp(head, kMagic, sizeof kMagic) != 0 || size > kMaxPayload) return std::nullopt;
    std::vector<unsigned char> payload(size_t(size) + sizeof(uint64_t));
    if (!in.read(reinterpret_cast<char*>(payload.data()), std::streamsize(payload.size()))) return std::nullopt;
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // longer than it says
    uint64_t checksum = 0;
    std::memcpy(&checksum, payload.data() + size, sizeof checksum);
    if (Checksum(payload.data(), size_t(size)) != checksum) return std::nullopt;

    // Given size rather than payload.size(), so the checksum at the end is not parsed and done()
    // means the fields used up the payload.
    Reader r(payload.data(), size_t(size));
    uint64_t obstacles = 0;
    if (!r.Value(stored.settings)) return std::nullopt;
    if (!r.Vector(stored.input.verts) || !r.Vector(stored.input.tris) || !r.Value(obstacles)) return std::nullopt;
    // An obstacle takes more than one byte of the payload, so a larger count cannot be real and is
    // refused before the resize.
    if (obstacles > size) return std::nullopt;
    stored.input.obstacles.resize(size_t(obstacles));
    for (auto& o : stored.input.obstacles)
        if (!r.Vector(o.verts) || !r.Value(o.ymin) || !r.Value(o.ymax)) return std::nullopt;
    if (!r.Vector(stored.mesh) || !r.done() || !TileDataConsistent(stored.mesh)) return std::nullopt;
    return stored;
}

std::optional<std::vector<unsigned char>> ReadBakeFile(const fs::path& file, uint64_t hash,
                                                       const NavBakeInput& input,
                                                       const NavMeshBuildSettings& settings) {
    // The file's name alone proves no match: two inputs can share a hash, so the settings and the
    // input are compared as well. The stored hash lies outside the checksum and is compared here.
    std::optional<StoredBake> stored = ReadStoredBake(file);
    if (!stored || stored->hash != hash || std::memcmp(&stored->settings, &settings, sizeof settings) != 0 ||
        !(stored->input == input))
        return std::nullopt;
    return std::move(stored->mesh);
}

bool WriteBakeFile(const fs::path& file, uint64_t hash, const NavBakeInput& input,
                   const NavMeshBuildSettings& settings, const std::vector<unsigned char>& mesh) {
    std::vector<unsigned char> payload = Payload(input, settings, mesh);
    const uint64_t size = payload.size();
    const uint64_t checksum = Checksum(payload.data(), payload.size());
    // In the target's folder, so the rename stays within one file system; the process id keeps two
    // processes from writing the same aside file.
    const fs::path aside = file.string() + ".part-" + std::to_string(::getpid());
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        // The folder is not created here, so a missing one ends in this return.
        if (!out) return false;
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
        out.write(reinterpret_cast<const char*>(&size), sizeof size);
        out.write(reinterpret_cast<const char*>(payload.data()), std::streamsize(payload.size()));
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        // Closing flushes what is still buffered, so a full disk may show only now; the check has
        // to come after it.
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(aside, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(aside, file, ec);
    if (ec) fs::remove(aside, ec);
    return !ec;
}

// Age is the time of the last write, which reading does not renew, so a file in steady use can
// still be the oldest and go.
void PruneBakeFiles(const fs::path& folder, size_t keep) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A ".part-" file may be another process's write in progress, so it is neither counted nor
        // removed.
        if (name.rfind(kPrefix, 0) != 0 || name.find(".part-") != std::string::npos) continue;
        std::error_code timeError;
        const auto time = fs::last_write_time(it->path(), timeError);
        if (!timeError) files.emplace_back(time, it->path());
    }
    if (files.size() <= keep) return;
    std::sort(files.begin(), files.end());
    // The sort put the oldest first: of 10 files with keep 8, i = 0 and 1 are removed. A failed
    // removal is passed over.
    for (size_t i = 0; i + keep < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace engine::nav_detail
