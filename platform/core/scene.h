#pragma once
// Scene: a named set of root objects. The world holds the loaded scenes; one of them is active and
// receives objects created without a parent.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    Scene(std::string_view aName, int aHandle) : _name(aName), _handle(aHandle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    // Resource path it was loaded from; empty for scenes made in code.
    const std::string& path() const { return _path; }
    void SetPath(std::string_view aPath) { _path = aPath; }
    // Unique for the life of the process, never reused.
    int handle() const { return _handle; }
    bool isLoaded() const { return _loaded; }
    void SetLoaded(bool aLoaded) { _loaded = aLoaded; }

    int rootCount() const { return static_cast<int>(_roots.size()); }
    const std::vector<GameObject*>& roots() const { return _roots; }

private:
    friend class World;
    friend class Transform;
    friend class GameObject;

    std::string _name;
    std::string _path;
    int _handle;
    bool _loaded = true;
    std::vector<GameObject*> _roots;
};

}  // namespace platform
