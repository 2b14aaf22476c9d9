#pragma once
// Transform: position, rotation and scale relative to a parent, and the ordered list of children.
//
// Every game object has exactly one, created with it and always its first component. World values are
// cached and recomputed lazily after a change anywhere up the parent chain.

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Transform final : public Component {
    QUARROW_TYPE(Transform, Component)
public:
    Transform() = default;
    ~Transform() override;

    // Local values (relative to the parent).
    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    Vector3 localEulerAngles() const { return RotationToEuler(_localRotation); }
    void SetLocalPosition(const Vector3& aPosition);
    void SetLocalRotation(const Quaternion& aRotation);
    void SetLocalScale(const Vector3& aScale);
    void SetLocalEulerAngles(const Vector3& aDegrees) { SetLocalRotation(EulerToRotation(aDegrees)); }
    void SetLocalPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation);

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return RotationToEuler(rotation()); }
    // The world scale as far as it can be expressed without shear.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& aPosition);
    void SetRotation(const Quaternion& aRotation);
    void SetEulerAngles(const Vector3& aDegrees) { SetRotation(EulerToRotation(aDegrees)); }
    void SetPositionAndRotation(const Vector3& aPosition, const Quaternion& aRotation);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 forward() const { return rotation() * axes::kForward; }
    Vector3 right() const { return rotation() * axes::kRight; }
    Vector3 up() const { return rotation() * axes::kUp; }

    Vector3 TransformPoint(const Vector3& aPoint) const;
    Vector3 InverseTransformPoint(const Vector3& aPoint) const;
    // Directions ignore scale; vectors do not.
    Vector3 TransformDirection(const Vector3& aDirection) const { return rotation() * aDirection; }
    Vector3 InverseTransformDirection(const Vector3& aDirection) const;
    Vector3 TransformVector(const Vector3& aVector) const;

    void Translate(const Vector3& aWorldDelta) { SetPosition(position() + aWorldDelta); }
    // Rotates about the local axes by Euler degrees.
    void Rotate(const Vector3& aDegrees) { SetLocalRotation(_localRotation * EulerToRotation(aDegrees)); }
    void LookAt(const Vector3& aWorldTarget, const Vector3& aUp = axes::kUp);

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // With aWorldPositionStays the world position, rotation and scale are kept; otherwise the local
    // values are kept. A parent inside this transform's own subtree is refused (returns false).
    bool SetParent(Transform* aParent, bool aWorldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int aIndex) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int aIndex);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    // A descendant by name, or by a path of names separated by '/' ("Stage/Room/Bed"), or null.
    Transform* Find(std::string_view aPath) const;
    // True when this is aParent or lies beneath it.
    bool IsChildOf(const Transform* aParent) const;
    // Monotonic counter bumped by every change to this transform's world placement.
    uint32_t changeCount() const { return _changeCount; }

    // Watching, for the one subsystem that mirrors placements elsewhere (the physics world keeps its
    // Bullet objects where their transforms are): it gives a transform a key (-1: not watched), and a
    // watched transform whose changeCount moves puts itself in the moved queue, once until the queue is
    // cleared, so that the watcher visits only what moved instead of every transform it mirrors.
    int watchKey() const { return _watchKey; }
    void SetWatchKey(int aKey);
    // Watched transforms moved since the queue was last cleared, in the order they first moved; a
    // transform freed meanwhile leaves a null entry.
    static const std::vector<Transform*>& MovedQueue();
    static void ClearMovedQueue();
    // Room for that many entries, so that filling the queue allocates nothing while playing.
    static void ReserveMovedQueue(size_t aCount);

private:
    friend class GameObject;
    friend class World;

    void MarkDirty();
    void DetachFromParent();

    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _localToWorld{1.0f};
    mutable bool _dirty = true;
    uint32_t _changeCount = 0;
    int _watchKey = -1;
    // Where this transform stands in the moved queue (-1: not in it).
    int _queuedAt = -1;
};

}  // namespace platform
