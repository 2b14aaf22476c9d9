/*
 * Places widgets in the transform tree and works out their opacity. Opacity is a product gathered
 * by walking up from the widget to its root. Layout starts from a rectangle around the pivot,
 * which serves both for world corners and for measuring anchor targets. UpdateAnchors brings each
 * target's rectangle into the parent's space, derives the edges there, then writes width, height
 * and local position back.
 */
#include "platform/ui/widget.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"

namespace platform {

float Widget::finalAlpha() const {
    float a = alpha();
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (const Widget* w = t->gameObject()->GetComponent<Widget>()) a *= w->alpha();
        if (const UIPanel* p = t->gameObject()->GetComponent<UIPanel>()) a *= p->alpha;
        // Checked last, so a widget or panel on the root object still counts, while anything above
        // the root does not.
        if (t->gameObject()->GetComponent<UIRoot>()) break;
    }
    // The loop starts at the parent, so a panel on this widget's own object is multiplied in here.
    if (const UIPanel* p = gameObject()->GetComponent<UIPanel>()) a *= p->alpha;
    return a;
}

// With pivot.x 0.5 and width 100, x runs from -50 to 50; with pivot.x 0 it runs from 0 to 100.
UIRect Widget::localRect() const {
    UIRect r;
    r.xMin = -pivot.x * width;
    r.yMin = -pivot.y * height;
    r.xMax = r.xMin + width;
    r.yMax = r.yMin + height;
    return r;
}

std::array<Vector3, 4> Widget::worldCorners() const {
    const UIRect r = localRect();
    const Matrix4x4& m = transform()->localToWorldMatrix();
    return {Vector3(m * Vector4(r.xMin, r.yMin, 0, 1)), Vector3(m * Vector4(r.xMax, r.yMin, 0, 1)),
            Vector3(m * Vector4(r.xMax, r.yMax, 0, 1)), Vector3(m * Vector4(r.xMin, r.yMax, 0, 1))};
}

void Widget::SetAnchor(Transform* aTarget, float aLeftRelative, int aLeftAbsolute, float aBottomRelative,
                       int aBottomAbsolute, float aRightRelative, int aRightAbsolute, float aTopRelative,
                       int aTopAbsolute) {
    leftAnchor.Set(aTarget, aLeftRelative, aLeftAbsolute);
    bottomAnchor.Set(aTarget, aBottomRelative, aBottomAbsolute);
    rightAnchor.Set(aTarget, aRightRelative, aRightAbsolute);
    topAnchor.Set(aTarget, aTopRelative, aTopAbsolute);
    // Runs after all four edges are set, so the layout never mixes new anchors with old ones.
    UpdateAnchors();
}

// Leaves position and size as they were last computed.
void Widget::ResetAnchors() {
    leftAnchor.Clear();
    bottomAnchor.Clear();
    rightAnchor.Clear();
    topAnchor.Clear();
}

bool Widget::TargetRect(const Transform& aTarget, const Transform* aSpace, UIRect& aOut) {
    // Stays all zero for a bare transform, so both corners below land on its origin.
    UIRect r;
    if (const Widget* w = aTarget.gameObject()->GetComponent<Widget>()) {
        r = w->localRect();
    } else if (const UIRoot* root = aTarget.gameObject()->GetComponent<UIRoot>()) {
        const Vector2 size = root->Size();
        r = {-size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f};
    }
    // Into aSpace through world space; UI transforms carry no shear, so the corners stay a rectangle.
    const Matrix4x4& toWorld = aTarget.localToWorldMatrix();
    // Without a space the result stays in world coordinates, which suits a widget that has no
    // parent.
    const Matrix4x4 toSpace = aSpace ? aSpace->worldToLocalMatrix() : Matrix4x4(1.0f);
    const Vector3 a = Vector3(toSpace * (toWorld * Vector4(r.xMin, r.yMin, 0, 1)));
    const Vector3 b = Vector3(toSpace * (toWorld * Vector4(r.xMax, r.yMax, 0, 1)));
    // A negative scale can swap the corners, so they are sorted again.
    aOut = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
    return true;
}

void Widget::UpdateAnchors() {
    if (!isAnchored()) return;
    const Transform* parent = transform()->parent();
    const Vector3 pos = transform()->localPosition();
    const Vector3 scale = transform()->localScale();
    // The sizes below are divided by the scale, so zero is replaced by 1.
    const float sx = scale.x != 0.0f ? scale.x : 1.0f;
    const float sy = scale.y != 0.0f ? scale.y : 1.0f;
    // Current edges in the parent's space.
    float left = pos.x - pivot.x * width * sx;
    float right = left + width * sx;
    float bottom = pos.y - pivot.y * height * sy;
    float top = bottom + height * sy;
    auto edge = [&](const AnchorPoint& aAnchor, bool aHorizontal, float& aOut) {
        if (!aAnchor.IsSet()) return false;
        UIRect r;
        if (!TargetRect(*aAnchor.target, parent, r)) return false;
        const float from = aHorizontal ? r.xMin : r.yMin;
        const float to = aHorizontal ? r.xMax : r.yMax;
        // A target from -50 to 50 with relative 1 and absolute -10 gives 40.
        aOut = from + (to - from) * aAnchor.relative + static_cast<float>(aAnchor.absolute);
        return true;
    };
    // Start from the current edges, because an unset anchor leaves its value untouched.
    float l = left, r = right, b = bottom, t = top;
    const bool hasL = edge(leftAnchor, true, l);
    const bool hasR = edge(rightAnchor, true, r);
    const bool hasB = edge(bottomAnchor, false, b);
    const bool hasT = edge(topAnchor, false, t);
    // One edge alone moves the widget; two stretch it.
    if (hasL && !hasR) r = l + (right - left);
    if (hasR && !hasL) l = r - (right - left);
    if (hasB && !hasT) t = b + (top - bottom);
    if (hasT && !hasB) b = t - (top - bottom);
    // Edges that cross give size zero: l = 40 and r = 30 put the widget at x = 40 with no width.
    const float w = std::fmax(0.0f, (r - l) / sx);
    const float h = std::fmax(0.0f, (t - b) / sy);
    width = w;
    height = h;
    const Vector3 next(l + pivot.x * w * sx, b + pivot.y * h * sy, pos.z);
    if (next != pos) transform()->SetLocalPosition(next);
}

}  // namespace platform
