/*
 * Maintains the local poses of the scene hierarchy and derives world poses from them. Setters
 * write local values and call MarkDirty, which flags the subtree; localToWorldMatrix later
 * rebuilds flagged matrices on demand, parent before child. World setters first convert into the
 * parent's space and then go through the local ones. Transforms with a watch key also enter a
 * shared queue when marked, each holding its own index there until ClearMovedQueue empties it.
 * Reparenting keeps child lists, scene roots and active state in step.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace platform {
namespace {
// Scaling the rotation's columns applies scale first, then rotation; the translation goes in the
// last column. With scale (2, 1, 1) and no rotation, local (1, 0, 0) lands at aPosition plus (2,
// 0, 0).
Matrix4x4 Compose(const Vector3& aPosition, const Quaternion& aRotation, const Vector3& aScale) {
    Matrix4x4 m = glm::mat4_cast(aRotation);
    m[0] *= aScale.x;
    m[1] *= aScale.y;
    m[2] *= aScale.z;
    m[3] = Vector4(aPosition, 1.0f);
    return m;
}
// Gives 0 for a zero divisor, so a parent flattened on one axis yields a local scale of 0 there
// instead of infinity or NaN.
float SafeDiv(float aA, float aB) {
    return aB == 0.0f ? 0.0f : aA / aB;
}
std::vector<Transform*>& Moved() {
    static std::vector<Transform*> queue;
    return queue;
}
}  // namespace

Transform::~Transform() {
    // Erasing the slot instead would shift later entries and make their stored indices wrong;
    // readers of the queue must skip the null.
    if (_queuedAt >= 0) Moved()[static_cast<size_t>(_queuedAt)] = nullptr;
}

void Transform::SetWatchKey(int aKey) {
    _watchKey = aKey < 0 ? -1 : aKey;
    if (_watchKey < 0 && _queuedAt >= 0) {
        Moved()[static_cast<size_t>(_queuedAt)] = nullptr;
        _queuedAt = -1;
    }
}

const std::vector<Transform*>& Transform::MovedQueue() {
    return Moved();
}

void Transform::ClearMovedQueue() {
    std::vector<Transform*>& queue = Moved();
    for (Transform* t : queue) {
        // Without this reset a live transform would still look queued, and MarkDirty would not add
        // it again.
        if (t) t->_queuedAt = -1;
    }
    queue.clear();
}

void Transform::ReserveMovedQueue(size_t aCount) {
    Moved().reserve(aCount);
}

void Transform::MarkDirty() {
    ++_changeCount;
    if (_watchKey >= 0 && _queuedAt < 0) {
        std::vector<Transform*>& queue = Moved();
        _queuedAt = static_cast<int>(queue.size());
        queue.push_back(this);
    }
    if (_dirty) return;  // descendants of a dirty transform are dirty already
    _dirty = true;
    for (Transform* c : _children)
        c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& aPosition) {
    _localPosition = aPosition;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& aRotation) {
    _localRotation = glm::normalize(aRotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& aScale) {
    _localScale = aScale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation) {
    _localPosition = aPosition;
    _localRotation = glm::normalize(aRotation);
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    // Asking the parent first cleans every ancestor, so a clean transform does not sit below a
    // dirty one; the early return in MarkDirty depends on that.
    if (_dirty) {
        Matrix4x4 local = Compose(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

// Multiplies local rotations up the chain rather than reading the matrix, whose axes also carry
// scale.
Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    for (const Transform* p = _parent; p; p = p->_parent)
        q = p->_localRotation * q;
    return q;
}

// Multiplies per axis and ignores rotations in between: a local scale (3, 1, 1) under a parent
// with (2, 1, 1) gives (6, 1, 1), even if the child is turned.
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent)
        s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const Vector3& aPosition) {
    if (_parent) {
        SetLocalPosition(Vector3(_parent->worldToLocalMatrix() * Vector4(aPosition, 1.0f)));
    } else {
        SetLocalPosition(aPosition);
    }
}

void Transform::SetRotation(const Quaternion& aRotation) {
    if (_parent) {
        SetLocalRotation(glm::inverse(_parent->rotation()) * aRotation);
    } else {
        SetLocalRotation(aRotation);
    }
}

void Transform::SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation) {
    SetRotation(aRotation);
    SetPosition(aPosition);
}

Vector3 Transform::TransformPoint(const Vector3& aPoint) const {
    return Vector3(localToWorldMatrix() * Vector4(aPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& aPoint) const {
    return Vector3(worldToLocalMatrix() * Vector4(aPoint, 1.0f));
}

// Undoes rotation only, so scale and position have no effect and the length is kept.
Vector3 Transform::InverseTransformDirection(const Vector3& aDirection) const {
    return glm::inverse(rotation()) * aDirection;
}

Vector3 Transform::TransformVector(const Vector3& aVector) const {
    return Vector3(localToWorldMatrix() * Vector4(aVector, 0.0f));
}

void Transform::LookAt(const Vector3& aWorldTarget, const Vector3& aUp) {
    Vector3 dir = aWorldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, aUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int aIndex) const {
    if (aIndex < 0 || aIndex >= childCount()) return nullptr;
    return _children[static_cast<size_t>(aIndex)];
}

int Transform::GetSiblingIndex() const {
    const GameObject* go = gameObject();
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    if (go && go->scene()) {
        const auto& roots = go->scene()->roots();
        auto it = std::find(roots.begin(), roots.end(), go);
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int aIndex) {
    auto move = [aIndex](auto& aList, auto* aItem) {
        auto it = std::find(aList.begin(), aList.end(), aItem);
        if (it == aList.end()) return;
        aList.erase(it);
        // The index counts places after removal: moving A to 1 in [A, B, C] leaves [B, C] and then
        // gives [B, A, C]. Too large an index means last, a negative one first.
        size_t at = static_cast<size_t>(std::clamp(aIndex, 0, static_cast<int>(aList.size())));
        aList.insert(aList.begin() + static_cast<std::ptrdiff_t>(at), aItem);
    };
    if (_parent) {
        move(_parent->_children, this);
    } else if (GameObject* go = gameObject(); go && go->scene()) {
        move(go->scene()->_roots, go);
    }
}

Transform* Transform::Find(std::string_view aPath) const {
    const Transform* current = this;
    while (!aPath.empty()) {
        size_t slash = aPath.find('/');
        std::string_view segment = aPath.substr(0, slash);
        aPath = slash == std::string_view::npos ? std::string_view{} : aPath.substr(slash + 1);
        // Empty segments are skipped, so "/A//B" finds the same as "A/B".
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : current->_children) {
            if (c->gameObject()->name() == segment) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    // No step taken means an empty path or one of slashes alone, which yields null rather than
    // this transform.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform* aParent) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == aParent) return true;
    }
    return false;
}

void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
    } else if (GameObject* go = gameObject()) {
        World::Current().RemoveRoot(go);
    }
}

bool Transform::SetParent(Transform* aParent, bool aWorldPositionStays) {
    if (aParent == _parent) return true;
    // IsChildOf counts the transform itself, so this refuses both self-parenting and a parent from
    // its own subtree, either of which would close a loop.
    if (aParent && aParent->IsChildOf(this)) return false;
    GameObject* go = gameObject();

    // The world pose has to be read before detaching, since it is computed through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    DetachFromParent();
    _parent = aParent;
    if (aParent) {
        aParent->_children.push_back(this);
        Scene* scene = aParent->gameObject()->scene();
        // The whole subtree moves with us.
        if (go->_scene != scene) World::AssignScene(this, scene);
    } else {
        World::Current().AddRoot(go->_scene, go);
    }

    if (aWorldPositionStays) {
        if (aParent) {
            // Expresses the old world pose in the new parent's space; a world scale of 6 under a
            // parent scale of 2 becomes a local 3.
            const Vector3 parentScale = aParent->lossyScale();
            _localRotation = glm::normalize(glm::inverse(aParent->rotation()) * worldRotation);
            _localScale = {SafeDiv(worldScale.x, parentScale.x), SafeDiv(worldScale.y, parentScale.y),
                           SafeDiv(worldScale.z, parentScale.z)};
            _localPosition = Vector3(aParent->worldToLocalMatrix() * Vector4(worldPosition, 1.0f));
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    _dirty = false;  // force MarkDirty to reach the subtree
    MarkDirty();
    // A root has no parent to switch it off, hence true.
    go->UpdateActiveInHierarchy(aParent ? aParent->gameObject()->activeInHierarchy() : true);
    return true;
}

}  // namespace platform
