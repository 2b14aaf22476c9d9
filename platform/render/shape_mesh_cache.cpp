/*
 * Get turns the parts into a text key, returns the mesh still alive under it, or builds one and
 * remembers it. The table holds weak references, so callers keep meshes alive, and a dead mesh's
 * key stays until a sweep or a rebuild. The table and build count are shared by the whole process
 * without a lock, so calls must not overlap.
 */
#include "platform/render/shape_mesh_cache.h"

#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/mesh/mesh.h"
#include "platform/mesh/shape.h"
#include "platform/mesh/shape_codec.h"
#include "platform/render/render_mesh.h"

namespace platform {
namespace {
struct Cache {
    std::unordered_map<std::string, std::weak_ptr<RenderMesh>> meshes;
    uint64_t builds = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The description as text: every field of every part, so equal text means an equal mesh.
std::string KeyOf(const mesh::ModelPart* aMain, std::span<const mesh::ModelPart> aParts) {
    FieldContext context;
    context.SetQuiet(true);
    Json all = Json::array();
    if (aMain) FieldCodec<mesh::ModelPart>::Write(*aMain, all.emplace_back(), context);
    for (const mesh::ModelPart& p : aParts)
        FieldCodec<mesh::ModelPart>::Write(p, all.emplace_back(), context);
    return all.dump();
}

std::string NameOf(const mesh::ModelPart* aMain, std::span<const mesh::ModelPart> aParts) {
    // front() needs a part; Get has already returned when there is neither a main part nor others.
    const mesh::ModelPart& first = aMain ? *aMain : aParts.front();
    std::string name = first.name.empty() ? std::string(mesh::ShapeKindName(first.shape)) : first.name;
    // Parts beyond the first: a main part and two others give 2 + 1 - 1 = 2, hence " +2".
    const size_t more = aParts.size() + (aMain ? 1 : 0) - 1;
    if (more > 0) name += " +" + std::to_string(more);
    return name;
}
}  // namespace

std::shared_ptr<RenderMesh> ShapeMeshCache::Get(const mesh::ModelPart* aMain,
                                                std::span<const mesh::ModelPart> aParts) {
    if (!aMain && aParts.empty()) return nullptr;
    Cache& cache = TheCache();
    // A new slot and an expired one both lock to null and are built below.
    std::weak_ptr<RenderMesh>& slot = cache.meshes[KeyOf(aMain, aParts)];
    if (std::shared_ptr<RenderMesh> mesh = slot.lock()) return mesh;

    std::vector<mesh::ModelPart> parts;
    parts.reserve(aParts.size() + 1);
    if (aMain) parts.push_back(*aMain);
    parts.insert(parts.end(), aParts.begin(), aParts.end());
    std::shared_ptr<RenderMesh> mesh = RenderMesh::Create(mesh::MakeModel(parts), NameOf(aMain, aParts));
    ++cache.builds;
    slot = mesh;
    // Forget descriptions nobody uses any more, now and then, so the table does not grow without end.
    if (cache.meshes.size() > 64 && cache.builds % 64 == 0) {
        // The mesh just built is still held here, so its own entry survives the sweep.
        std::erase_if(cache.meshes, [](const auto& aEntry) { return aEntry.second.expired(); });
    }
    return mesh;
}

size_t ShapeMeshCache::LiveCount() {
    size_t n = 0;
    for (const auto& [key, mesh] : TheCache().meshes)
        n += mesh.expired() ? 0 : 1;
    return n;
}

uint64_t ShapeMeshCache::BuildCount() {
    return TheCache().builds;
}

}  // namespace platform
