#include "platform/navigation/navigation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_area.h"
#include "platform/navigation/nav_mesh_geometry.h"
#include "platform/navigation/nav_mesh_path_service.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/application.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point aBegan) {
    return std::chrono::duration<double, std::milli>(Clock::now() - aBegan).count();
}

// A collider the mesh follows.
struct Watched {
    Ref<Collider> collider;
    uint32_t changeCount = 0;
    int64_t changedFrame = 0;
    // Its box as it stands in the mesh (valid while inMesh).
    Vector3 min{0.0f};
    Vector3 max{0.0f};
    // Enabled, active and solid, as last seen.
    bool live = false;
    // Its triangles are part of the mesh.
    bool inMesh = false;
    bool walkable = false;
    // Changed since it was last put in the mesh; waits to settle.
    bool pending = false;
};

struct State {
    std::unique_ptr<NavMesh> mesh;
    NavMeshPathService service;
    NavMeshSettings settings;
    std::string levelName;
    std::vector<Watched> watched;
    // One flag per tile, and the tiles due in the order they were marked.
    std::vector<uint8_t> dirty;
    std::vector<int> queue;
    size_t queueHead = 0;
    NavMeshGeometry tileGeometry;
    std::vector<Vector3> scratchVertices;
    std::vector<int> scratchIndices;
    bool building = false;
    double buildMilliseconds = 0.0;
    int buildFrames = 0;
    int64_t rebuiltTiles = 0;
    double longestUpdate = 0.0;
    int64_t triangles = 0;
};

State& S() {
    // Never destroyed: components freed during static destruction may still cancel requests.
    static State* state = new State();
    return *state;
}

bool IsLive(const Collider& aCollider) {
    return aCollider.isActiveAndEnabled() && !aCollider.isTrigger();
}

// The collider's world box, from the triangles the mesh reads.
void BoxOf(const Collider& aCollider, State& aState, Vector3& aMin, Vector3& aMax) {
    aState.scratchVertices.clear();
    aState.scratchIndices.clear();
    aCollider.AppendWorldTriangles(aState.scratchVertices, aState.scratchIndices);
    if (aState.scratchVertices.empty()) {
        aMin = aMax = aCollider.transform()->position();
        return;
    }
    aMin = aMax = aState.scratchVertices[0];
    for (const Vector3& v : aState.scratchVertices) {
        aMin = glm::min(aMin, v);
        aMax = glm::max(aMax, v);
    }
}

// Puts a watched collider in the mesh as it is now (or takes it out): its place now is measured, and
// both the old and the new place are marked for rebuilding.
void Replace(Watched& aWatched, Collider& aCollider, State& aState) {
    if (aWatched.inMesh) Navigation::MarkDirty(aWatched.min, aWatched.max);
    aWatched.inMesh = aWatched.live && aCollider.attachedRigidbody() == nullptr;
    if (aWatched.inMesh) {
        BoxOf(aCollider, aState, aWatched.min, aWatched.max);
        Navigation::MarkDirty(aWatched.min, aWatched.max);
    }
    aWatched.pending = false;
}

void MarkTile(State& aState, int aIndex) {
    if (aState.dirty[static_cast<size_t>(aIndex)]) return;
    aState.dirty[static_cast<size_t>(aIndex)] = 1;
    aState.queue.push_back(aIndex);
}

// Builds one tile from the watched colliders in the mesh that reach into it.
void BuildTile(State& aState, int aIndex) {
    NavMesh& mesh = *aState.mesh;
    const int x = aIndex % mesh.tilesX();
    const int z = aIndex / mesh.tilesX();
    Vector3 lo(0.0f), hi(0.0f);
    mesh.TileReadBounds(x, z, lo, hi);
    NavMeshGeometry& g = aState.tileGeometry;
    g.Clear();
    for (const Watched& w : aState.watched) {
        if (!w.inMesh || w.max.x < lo.x || w.min.x > hi.x || w.max.z < lo.z || w.min.z > hi.z) continue;
        if (const Collider* c = w.collider.Get()) g.AddCollider(*c, w.walkable);
    }
    aState.triangles += g.triangleCount();
    std::string error;
    if (!mesh.BuildTile(x, z, g, &error)) {
        log::Error("Navigation: tile (" + std::to_string(x) + ", " + std::to_string(z) +
                   ") of the navigation mesh could not be built: " + error + "; paths avoid it.");
    }
}

// Builds up to aBudget tiles due (all of them with a negative budget); returns how many were built.
int BuildDue(State& aState, int aBudget) {
    int built = 0;
    while (aState.queueHead < aState.queue.size() && (aBudget < 0 || built < aBudget)) {
        const int index = aState.queue[aState.queueHead++];
        aState.dirty[static_cast<size_t>(index)] = 0;
        BuildTile(aState, index);
        if (!aState.building) ++aState.rebuiltTiles;
        ++built;
    }
    if (aState.queueHead == aState.queue.size()) {
        aState.queue.clear();
        aState.queueHead = 0;
    }
    return built;
}

// The level's first build is over: requests may be answered.
void FinishBuild(State& aState) {
    aState.building = false;
    aState.service.SetHold(false);
    if (aState.mesh->polygonCount() == 0) {
        log::Error(
            "Navigation: no navigation mesh for " +
            (aState.levelName.empty() ? std::string("this level") : aState.levelName) +
            ": nothing is walkable for this agent (too large, or every surface too steep or too low).");
        aState.service.SetNavMesh(nullptr);
        return;
    }
    aState.service.SetNavMesh(aState.mesh.get());
    char head[64];
    std::snprintf(head, sizeof(head), "Navigation: mesh built in %.1f ms over %d frame%s",
                  aState.buildMilliseconds, aState.buildFrames, aState.buildFrames == 1 ? "" : "s");
    char tail[128];
    std::snprintf(tail, sizeof(tail), ": %d polygons in %d of %d tiles from %lld triangles.",
                  aState.mesh->polygonCount(), aState.mesh->builtTileCount(), aState.mesh->tileCount(),
                  static_cast<long long>(aState.triangles));
    log::Info(std::string(head) + (aState.levelName.empty() ? "" : " for " + aState.levelName) + tail);
}

// Watches every solid collider on the settings' layers, inactive ones too (a bed revealed later).
void Watch(State& aState) {
    aState.watched.clear();
    std::vector<Collider*> found;
    World::Current().ForEachRoot([&](GameObject* aRoot) {
        found.clear();
        aRoot->GetComponentsInChildren(found, true);
        for (Collider* c : found) {
            const int layer = c->gameObject()->layer();
            if (c->isTrigger() || !aState.settings.layers.Contains(layer)) continue;
            Watched w;
            w.collider = c;
            w.changeCount = c->transform()->changeCount();
            w.live = IsLive(*c);
            w.walkable = aState.settings.walkableLayers.Contains(layer);
            aState.watched.push_back(w);
        }
        return false;
    });
}

}  // namespace

NavMeshPathService& Navigation::DefaultService() {
    return S().service;
}

void Navigation::Attach(Application& aApplication) {
    aApplication.AddHook(FramePhase::BeforeUpdate, [] {
        Update();
        PathService::Current().ProcessRequests();
    });
}

bool Navigation::BeginBuildFromLevel(const NavMeshSettings& aSettings, std::string_view aLevelName) {
    const auto began = Clock::now();
    Clear();
    State& s = S();
    s.settings = aSettings;
    s.levelName = aLevelName;
    // The world brought up to date, so that bodies own their colliders before the watch looks.
    Physics::SyncTransforms();
    Watch(s);

    // The grid covers the walkable surfaces; the heights come from everything.
    bool any = false, anyWalkable = false;
    Vector3 lo(0.0f), hi(0.0f), walkLo(0.0f), walkHi(0.0f);
    for (Watched& w : s.watched) {
        Collider* c = w.collider.Get();
        w.inMesh = w.live && c->attachedRigidbody() == nullptr;
        if (!w.inMesh) continue;
        BoxOf(*c, s, w.min, w.max);
        lo = any ? glm::min(lo, w.min) : w.min;
        hi = any ? glm::max(hi, w.max) : w.max;
        any = true;
        if (!w.walkable) continue;
        walkLo = anyWalkable ? glm::min(walkLo, w.min) : w.min;
        walkHi = anyWalkable ? glm::max(walkHi, w.max) : w.max;
        anyWalkable = true;
    }
    std::string error = "no geometry: the level has no static colliders on the chosen layers";
    if (any && !anyWalkable) error = "nothing is walkable: no colliders on the walkable layers";
    // An authored area narrows the grid to where agents walk.
    const NavMeshArea* area = World::Current().FindObjectOfType<NavMeshArea>();
    if (anyWalkable && area && area->isActiveAndEnabled()) {
        Vector3 areaLo(0.0f), areaHi(0.0f);
        area->WorldBox(areaLo, areaHi);
        walkLo = glm::max(walkLo, areaLo);
        walkHi = glm::min(walkHi, areaHi);
        if (!(walkHi.x > walkLo.x && walkHi.z > walkLo.z)) {
            anyWalkable = false;
            error = "the navigation area '" + area->gameObject()->name() + "' holds no walkable surface";
        }
    }
    if (anyWalkable) {
        s.mesh = NavMesh::Create(Vector3(walkLo.x, lo.y, walkLo.z), Vector3(walkHi.x, hi.y, walkHi.z),
                                 aSettings, &error);
    }
    if (!s.mesh) {
        s.buildMilliseconds = MillisecondsSince(began);
        const std::string line = "Navigation: no navigation mesh for " +
                                 (s.levelName.empty() ? std::string("this level") : s.levelName) + ": " +
                                 error + ".";
        // A level without any geometry (a shell still to be built) has nothing to walk on and nothing
        // wrong; geometry with no walkable floor is a broken set-up.
        if (any) {
            log::Error(line);
        } else {
            log::Info(line);
        }
        s.watched.clear();
        return false;
    }
    s.dirty.assign(static_cast<size_t>(s.mesh->tileCount()), 0);
    for (int i = 0; i < s.mesh->tileCount(); ++i)
        MarkTile(s, i);
    s.building = true;
    s.buildFrames = 0;
    s.triangles = 0;
    s.service.SetHold(true);
    s.buildMilliseconds = MillisecondsSince(began);
    return true;
}

bool Navigation::BuildFromLevel(const NavMeshSettings& aSettings, std::string_view aLevelName) {
    if (!BeginBuildFromLevel(aSettings, aLevelName)) return false;
    State& s = S();
    const auto began = Clock::now();
    BuildDue(s, -1);
    s.buildMilliseconds += MillisecondsSince(began);
    s.buildFrames = 1;
    FinishBuild(s);
    return s.service.navMesh() != nullptr;
}

void Navigation::Clear() {
    State& s = S();
    s.service.SetNavMesh(nullptr);
    s.service.SetHold(false);
    s.mesh.reset();
    s.levelName.clear();
    s.watched.clear();
    s.dirty.clear();
    s.queue.clear();
    s.queueHead = 0;
    s.building = false;
    s.rebuiltTiles = 0;
    s.longestUpdate = 0.0;
}

void Navigation::Update() {
    State& s = S();
    if (!s.mesh) return;
    const auto began = Clock::now();
    const int64_t frame = Time::frameCount();
    size_t kept = 0;
    for (size_t i = 0; i < s.watched.size(); ++i) {
        Watched& w = s.watched[i];
        Collider* c = w.collider.Get();
        if (!c) {
            // Destroyed: its place opens up.
            if (w.inMesh) MarkDirty(w.min, w.max);
            continue;
        }
        const bool live = IsLive(*c);
        const uint32_t count = c->transform()->changeCount();
        if (live != w.live || count != w.changeCount) {
            w.live = live;
            w.changeCount = count;
            w.changedFrame = frame;
            w.pending = true;
        }
        // Gone from the level at once; moved once it has come to rest.
        if (w.pending && (!w.live || frame - w.changedFrame >= kSettleFrames)) Replace(w, *c, s);
        if (kept != i) s.watched[kept] = std::move(w);
        ++kept;
    }
    s.watched.resize(kept);

    const bool wasBuilding = s.building;
    const int built = BuildDue(s, std::max(1, s.settings.tilesPerFrame));
    if (built == 0) return;
    const double ms = MillisecondsSince(began);
    if (wasBuilding) {
        s.buildMilliseconds += ms;
        ++s.buildFrames;
        if (s.queue.empty()) FinishBuild(s);
    } else {
        s.longestUpdate = std::max(s.longestUpdate, ms);
    }
}

void Navigation::MarkDirty(const Vector3& aMin, const Vector3& aMax) {
    State& s = S();
    if (!s.mesh) return;
    int x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    if (!s.mesh->TileRange(aMin, aMax, x0, z0, x1, z1)) return;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x)
            MarkTile(s, z * s.mesh->tilesX() + x);
    }
}

const NavMesh* Navigation::navMesh() {
    return S().mesh.get();
}

const std::string& Navigation::levelName() {
    return S().levelName;
}

bool Navigation::IsBuilding() {
    return S().building;
}

int Navigation::dirtyTileCount() {
    const State& s = S();
    return static_cast<int>(s.queue.size() - s.queueHead);
}

int Navigation::watchedCount() {
    return static_cast<int>(S().watched.size());
}

double Navigation::lastBuildMilliseconds() {
    // Zero until the first build; failed builds count too.
    return S().buildMilliseconds;
}

int Navigation::lastBuildFrames() {
    return S().buildFrames;
}

int64_t Navigation::rebuiltTileCount() {
    return S().rebuiltTiles;
}

double Navigation::longestUpdateMilliseconds() {
    return S().longestUpdate;
}

}  // namespace platform
