#pragma once
// Prefab: a compiled template object tree, loaded from "<path>.prefab.json" by Resources::Load<Prefab>
// and copied into the scene by Instantiate (platform/assets/instantiate.h). Prefabs live for the whole
// process; building a copy reads no text.

#include <memory>
#include <string>

#include "platform/core/object.h"

namespace platform {

namespace assets {
struct Document;
}

class Prefab final : public Object {
    QUARROW_TYPE(Prefab, Object)
public:
    Prefab();
    ~Prefab() override;

    // The resource path ("UI/LobbyView/LobbyView").
    const std::string& path() const { return _path; }
    // The name of the root object, which copies take unless given another.
    const std::string& name() const;
    // False for a prefab whose file could not be read at all (it builds nothing).
    bool IsValid() const;

    const assets::Document* document() const { return _document.get(); }

private:
    friend class Resources;
    friend class AssetLoader;
    std::string _path;
    std::shared_ptr<const assets::Document> _document;
    bool _compiling = false;
};

}  // namespace platform
