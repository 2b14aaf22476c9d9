/*
 * Keeps a node's component list and its effective active state, and tells the world when
 * components switch on or off. SetActive hands the parent's state to UpdateActiveInHierarchy,
 * which recomputes this node and recurses into its child transforms. Both AddComponent and the
 * constructor end in Attach, which takes ownership, activates the component if the node is already
 * active, then informs its siblings.
 */
#include "platform/core/game_object.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Shared by all objects. It wraps at 32 bits, so compare it for a different value, not a larger
// one.
uint32_t gLayerChanges = 0;
}  // namespace

GameObject* GameObject::Create(std::string_view aName, Transform* aParent) {
    return World::Current().CreateObject(aName, aParent);
}

// The transform is attached first and so takes index 0. The node is still inactive in the
// hierarchy here, so Attach sends no activation.
GameObject::GameObject(std::string_view aName, Scene* aScene) : _name(aName), _scene(aScene) {
    _components.reserve(4);
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    Attach(std::move(t));
}

GameObject::~GameObject() {
    // Components go in reverse order of addition; the transform is last.
    while (!_components.empty())
        _components.pop_back();
}

void GameObject::SetLayer(int aLayer) {
    if (aLayer < 0 || aLayer > 31) {
        log::Error("GameObject.SetLayer: layer " + std::to_string(aLayer) + " is outside 0..31; kept " +
                       std::to_string(_layer) + ".",
                   this);
        return;
    }
    // Going from layer 3 to 5 counts once; setting 3 again leaves the counter alone.
    if (aLayer != _layer) ++gLayerChanges;
    _layer = aLayer;
}

uint32_t GameObject::layerChangeCount() {
    return gLayerChanges;
}

void GameObject::SetActive(bool aActive) {
    if (_activeSelf == aActive) return;
    _activeSelf = aActive;
    Transform* parent = _transform->parent();
    // A root counts as having an active parent. Under an inactive parent, the result stays false
    // and no component is notified.
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool aParentActive) {
    // A pending destroy forces false, so SetActive(true) cannot revive such an object.
    const bool now = _activeSelf && aParentActive && !_destroyPending;
    if (now == _activeInHierarchy) return;  // the subtree depends only on us: nothing changes below
    _activeInHierarchy = now;
    World& world = World::Current();
    // Hooks may add components or children; walk by index and re-read the sizes.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (now) {
            world.NotifyActivated(c);
        } else {
            world.NotifyDeactivated(c);
        }
        // A hook may have switched us off again; stop spreading a state that no longer holds.
        if (_activeInHierarchy != now) return;
    }
    for (size_t i = 0; i < _transform->_children.size(); ++i) {
        // Passes the member, not the local, because a hook below may have switched this node
        // meanwhile.
        _transform->_children[i]->gameObject()->UpdateActiveInHierarchy(_activeInHierarchy);
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> aComponent) {
    Component* c = aComponent.get();
    c->_gameObject = this;
    _components.push_back(std::move(aComponent));
    if (_activeInHierarchy) World::Current().NotifyActivated(*c);
    // The others hear of it; a hook may add or free components, so walk by index and re-read the size.
    const uint32_t index = c->HandleIndex(), generation = c->HandleGeneration();
    // The handle was copied beforehand, so this test does not touch a component that may be gone.
    for (size_t i = 0; i < _components.size() && Object::IsAlive(index, generation); ++i) {
        Component* other = _components[i].get();
        if (other != c && !other->_destroyPending) other->OnComponentAdded(*c);
    }
    return c;
}

Component* GameObject::AddComponent(const TypeInfo& aType) {
    if (!aType.IsA(Component::StaticType())) {
        log::Error("AddComponent: '" + std::string(aType.Name()) + "' is not a component type.", this);
        return nullptr;
    }
    if (&aType == &Transform::StaticType()) {
        log::Error("AddComponent: every object has exactly one Transform; none added.", this);
        return nullptr;
    }
    Object* o = aType.Create();
    if (!o) {
        log::Error("AddComponent: '" + std::string(aType.Name()) +
                       "' is abstract or has no default constructor; none added.",
                   this);
        return nullptr;
    }
    // The IsA test above makes this downcast valid.
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(o)));
}

Component* GameObject::GetComponent(const TypeInfo& aType) const {
    for (const auto& c : _components) {
        if (c->GetType().IsA(aType)) return c.get();
    }
    return nullptr;
}

void GameObject::RemoveComponentNow(Component* aComponent) {
    auto it = std::find_if(_components.begin(), _components.end(),
                           [aComponent](const auto& p) { return p.get() == aComponent; });
    // Erasing destroys the component at once and shifts later indices down; an unknown pointer is
    // ignored.
    if (it != _components.end()) _components.erase(it);
}

}  // namespace platform
