#pragma once
// FlyingLabelsController: pops short texts over world points ("+1" where a pad takes a coin). Labels
// are made ahead per kind from the view's templates and reused. A new value near (closer than 0.75 on
// x and y) a label of the same kind that still shows goes into that label: added to its value, or
// replacing it.
//
//   labels->SpawnLabel(1, pad->position(), LabelKind::Coin, ValueMode::Add);

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/mox_node.h"
#include "framework/core/mox_node_list.h"
#include "framework/core/system_interfaces.h"
#include "game/ui/flying_label.h"
#include "game/ui/flying_labels_view.h"
#include "game/ui/screen_controller.h"
#include "platform/core/enum_names.h"

namespace platform {
class Camera;
}

namespace quarrow {

enum class LabelKind : int { Default = 0, Coin = 1 };
enum class ValueMode : int { Add = 0, Replace = 1 };

using FlyingLabelNode = moxwork::core::MoxNodeOf<FlyingLabel>;

class FlyingLabelsController : public ScreenController<FlyingLabelsView>,
                               public moxwork::core::IExecuteSystem {
public:
    static constexpr float kMergeDistance = 0.75f;

    void Show() override {}
    void Hide() override {}

    // A text label of that kind over aWorldPosition; null (warned) when the kind has no label to give.
    FlyingLabel* SpawnLabel(std::string_view aText, const platform::Vector3& aWorldPosition,
                            std::string_view aKind);
    FlyingLabel* SpawnLabel(std::string_view aText, const platform::Vector3& aWorldPosition, LabelKind aKind);
    // A number label: merged into a near one of the same kind (added or replacing), else a new one.
    FlyingLabel* SpawnLabel(int aValue, const platform::Vector3& aWorldPosition, std::string_view aKind,
                            ValueMode aMode = ValueMode::Add);
    FlyingLabel* SpawnLabel(int aValue, const platform::Vector3& aWorldPosition, LabelKind aKind,
                            ValueMode aMode = ValueMode::Add);

    const std::vector<platform::Ref<FlyingLabel>>& Pool() const { return _pool; }
    // Labels on screen now.
    int VisibleCount() const;

    void Execute() override;

protected:
    bool StartsActive() const override { return true; }
    int PlaceholderDepth() const override { return 180; }
    void Setup() override;
    void Teardown() override;

private:
    // A near visible label of that kind (aNear true), else a free invisible one, else null (warned).
    FlyingLabel* Find(std::string_view aKind, const platform::Vector3& aWorldPosition, bool& aNear);
    void Spawn(FlyingLabel* aLabel, const platform::Vector3& aWorldPosition);

    std::vector<platform::Ref<FlyingLabel>> _pool;
    moxwork::core::MoxNodeList<FlyingLabelNode>* _nodes = nullptr;
};

}  // namespace quarrow

QUARROW_ENUM_NAMES(quarrow::LabelKind, {quarrow::LabelKind::Default, "Default"},
                   {quarrow::LabelKind::Coin, "Coin"})
QUARROW_ENUM_NAMES(quarrow::ValueMode, {quarrow::ValueMode::Add, "Add"},
                   {quarrow::ValueMode::Replace, "Replace"})
