#pragma once
// LeadboardList: the leaderboard's scrolling list: drag to scroll, flick to glide on (losing a tenth of
// the speed each frame), spring back past the ends, and a travel that scrolls from one place to
// another under the player's highlighted row.
//
// Row i sits at content height rowHeight * (i - 1), shown at that plus the scroll, in the container's
// space (0 is its centre, y up): the best place (the last index) is at the top. A scroll of
// -rowHeight * (i - 1) centres row i. Only the rows within the visible height plus padding above and
// below are laid out each frame, from a pool that grows only while every pooled row is in use, so a
// list of any length costs the same per frame.

#include <functional>
#include <string>
#include <vector>

#include "game/ui/leadboard_row.h"
#include "game/ui/ui_element.h"
#include "platform/assets/template.h"
#include "platform/core/animation_curve.h"
#include "platform/core/event.h"
#include "platform/core/fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_event.h"

namespace quarrow {

class LeadboardList : public UIElement, public platform::IPointerHandler {
    QUARROW_TYPE(LeadboardList, UIElement)
public:
    struct Row {
        std::string name;
        std::string flag;
        int place = 0;
        bool isPlayer = false;
    };

    static constexpr float ACCEL_FACTOR = 1.0f;
    static constexpr float DECAY_FACTOR = 0.9f;

    std::function<int()> OnQuantity;
    std::function<const Row&(int)> OnRequestData;
    std::function<void(int)> OnReleaseData;

    // The clip area; its height is the visible height.
    platform::Ref<platform::Widget> container;
    platform::Template itemTemplate;
    float rowHeight = 140.0f;
    float padding = 130.0f;
    // The player's row that travels (a separate row, shown only during the travel).
    platform::Ref<LeadboardRow> currentRow;
    platform::AnimationCurve curve;
    float scrollDuration = 3.0f;

    static void DeclareFields(platform::Fields<LeadboardList>& f);

    // Counts, bounds and the starting scroll for the current data.
    LeadboardList* UpdateContent();
    // Row aIndex at the centre.
    LeadboardList* SetPlace(int aIndex);
    // Travels from row aFrom to row aTo under the player's row.
    LeadboardList* ToPlace(int aFrom, int aTo);
    LeadboardList* OnCompleteAnimation(std::function<void()> aCallback);

    float Scroll() const { return _scrollY; }
    void SetScroll(float aScroll) { _scrollY = aScroll; }
    float Velocity() const { return _velocity; }
    void SetVelocity(float aVelocity) { _velocity = aVelocity; }
    float TopBound() const { return _scrollTopBound; }
    float BottomBound() const { return _scrollBottomBound; }
    bool IsTravelling() const { return _isScrollTo; }
    bool IsDragging() const { return _isDrag; }
    // Rows on screen now (and the pool they come from).
    int UsedRows() const;
    int PooledRows() const { return static_cast<int>(_rows.size()); }
    // The shown row of that index, or null.
    LeadboardRow* RowAt(int aIndex) const;
    float VisibleHeight() const { return _visibleHeight; }

    // One frame: drag and inertia, travel, spring back, layout.
    void Step(float aDeltaTime);
    void Update() override;

    void OnPointerPress(const platform::PointerEvent& aEvent) override;
    void OnPointerRelease(const platform::PointerEvent& aEvent) override;
    void OnPointerDrag(const platform::PointerEvent& aEvent) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateScroll();
    // Lets go of the rows not wanted this frame.
    void Release();
    // The travel's end: the travelling row goes, the list's own row at the target takes its look.
    void FinishTravel();
    LeadboardRow* TakeRow();
    float PointerY(const platform::PointerEvent& aEvent) const;

    std::vector<platform::Ref<LeadboardRow>> _rows;
    platform::Tween _tweenCurrentScale;
    platform::Callback<> _completeCallback;
    float _pointerY = 0.0f;
    bool _isPressed = false;
    bool _isReleased = true;
    bool _isDrag = false;
    float _scrollY = 0.0f;
    float _dragOffset = 0.0f;
    float _y1 = 0.0f, _y2 = 0.0f;
    double _t1 = 0.0, _t2 = 0.0;
    float _velocity = 0.0f;
    float _scrollTopBound = 0.0f;
    float _scrollBottomBound = 0.0f;
    float _visibleHeight = 0.0f;
    float _listHeight = 0.0f;
    bool _isScrollTo = false;
    float _startScrollY = 0.0f;
    float _endScrollY = 0.0f;
    float _scrollTime = 0.0f;
    int _moveFromIndex = -1;
    int _moveToIndex = -1;
    int64_t _frame = 0;
    bool _travelEnding = false;
};

}  // namespace quarrow
