#pragma once
// Backpack: the carried stack on a character's back, one BackpackItem per carried unit, laid out in
// columns (the `containers`, in fill order). A column takes visuals until its fill level reaches half
// of containerHeight; the next column then starts at its bottom, and the last column grows without
// limit. Each visual sits at (0, containerOffset + fill level, 0) in its column and raises the level by
// its preset's backpack height. The stack has no capacity of its own.
//
// Removed visuals are never destroyed: they wait, hidden, in the backpack's pool for the next unit of
// the same preset. The columns sway with the character's motion: each leans against the way the
// character moves and accelerates, on a damped spring. While the stack shows anything, the character's
// animator (below the backpack) holds its carry pose ("Carry").

#include <vector>

#include "game/character/backpack_item.h"
#include "game/items/thing_preset.h"

namespace platform {
class Animator;
}

namespace quarrow {

class Backpack : public platform::Component {
    QUARROW_TYPE(Backpack, platform::Component)
public:
    float containerHeight = 1.0f;
    float containerOffset = -0.5f;
    std::vector<platform::Ref<platform::Transform>> containers;
    // The sway: degrees of lean per m/s of speed and per m/s² of acceleration, the spring's stiffness
    // and damping (per second), and the largest lean. A stiffness of 0 turns it off.
    float swayPerSpeed = 1.5f;
    float swayPerAcceleration = 0.5f;
    float swayStiffness = 80.0f;
    float swayDamping = 9.0f;
    float swayMaxAngle = 12.0f;

    static void DeclareFields(platform::Fields<Backpack>& f) {
        f.Add("containerHeight", &Backpack::containerHeight);
        f.Add("containerOffset", &Backpack::containerOffset);
        f.Add("containers", &Backpack::containers);
        f.Add("swayPerSpeed", &Backpack::swayPerSpeed);
        f.Add("swayPerAcceleration", &Backpack::swayPerAcceleration);
        f.Add("swayStiffness", &Backpack::swayStiffness);
        f.Add("swayDamping", &Backpack::swayDamping);
        f.Add("swayMaxAngle", &Backpack::swayMaxAngle);
    }

    // The column being filled and its fill level.
    int ContainerIndex = 0;
    float ContainerHeight = 0.0f;
    // The visuals on the stack, bottom first, column by column.
    std::vector<platform::Ref<BackpackItem>> Presets;

    // A pooled visual of that preset (taken out of the pool), else a new copy of the preset's stack
    // template, else null.
    BackpackItem* GetFromPool(ThingPreset* aPreset);
    // Into the pool unless it is there already.
    void PlaceToPool(BackpackItem* aVisual);
    // Hides and pools every visual from the top down and empties the stack.
    void Clear();
    // Where things leave the stack: the top visual's world position and rotation, or the backpack's own.
    void GetOutputPosition(platform::Vector3& aPosition, platform::Quaternion& aRotation) const;

    // One visual for one unit of aPreset on top of the stack; false when the preset has no visual.
    bool AddVisualItem(ThingPreset* aPreset);
    // Takes the highest visual of aPreset off the stack and lets the ones above slide down; false when
    // none shows that preset.
    bool RemoveVisualItem(ThingPreset* aPreset);
    // Back to the first column's bottom, then every visual slides to its place in order.
    void Relay();
    // Clear, then re-lay (which only resets the column and the level).
    void ClearStack();

    // The column a visual stands in (-1 when it is not on the stack).
    int ColumnOf(const BackpackItem* aVisual) const;
    int PoolCount() const { return static_cast<int>(_pool.size()); }
    // The current lean of the columns (degrees: pitch about the character's right axis, roll about its
    // forward axis).
    platform::Vector2 SwayAngles() const { return _swayAngle; }

    void Awake() override;
    void LateUpdate() override;

private:
    platform::Transform* Column(int aIndex);
    // Moves the fill level on after a visual of aHeight, starting the next column when this one is full.
    void Advance(float aHeight);
    void UpdateSway(float aSeconds);
    // The carry pose follows whether the stack shows anything.
    void UpdateCarry();

    std::vector<platform::Ref<BackpackItem>> _pool;
    platform::Ref<platform::Animator> _animator;
    bool _carrying = false;
    std::vector<platform::Quaternion> _restRotations;
    platform::Vector3 _lastPosition{0.0f};
    platform::Vector3 _lastVelocity{0.0f};
    platform::Vector2 _swayAngle{0.0f};
    platform::Vector2 _swaySpeed{0.0f};
    bool _hasLastPosition = false;
    bool _reportedNoColumns = false;
};

}  // namespace quarrow
