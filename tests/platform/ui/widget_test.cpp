// Widgets: anchors that follow the screen, alpha down the tree, fills, the colour markup, label
// wrapping and overflow, and a static screen that allocates nothing per frame in few draw calls.
#include <string>

#include "platform/ui/text_markup.h"
#include "platform/ui/ui_follow_target.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/alloc_counter.h"

using namespace platform;
using namespace quarrow::test;

namespace {

class Widgets : public UiTest {};

TEST_F(Widgets, AnchorsFollowTheRootWhenTheScreenChanges) {
    Widget* view = Add<Widget>("View", 10, 10);
    view->SetAnchor(rootObject->transform(), 0.0f, -10, 0.0f, -10, 1.0f, 10, 1.0f, 10);
    Widget* bar = Add<Widget>("TopBar", 400, 120, {}, view->transform());
    bar->topAnchor.Set(view->transform(), 1.0f, -100);
    UISystem::Current().Collect();
    EXPECT_FLOAT_EQ(view->width, 848.0f);
    EXPECT_FLOAT_EQ(view->height, 1812.0f);
    EXPECT_FLOAT_EQ(bar->transform()->localPosition().y, 906.0f - 100.0f - 60.0f);
    // A wider screen: the UI grows to ceil(1792 / 1920 * 1080) = 1008 wide, the height stays.
    Screen::SetSize(1080, 1920);
    UISystem::Current().Collect();
    EXPECT_FLOAT_EQ(root->Size().x, 1008.0f);
    EXPECT_FLOAT_EQ(view->width, 1028.0f);
    EXPECT_FLOAT_EQ(view->height, 1812.0f);
    EXPECT_FLOAT_EQ(bar->width, 400.0f);
}

TEST_F(Widgets, AlphaMultipliesDownTheTreeAndPanels) {
    Widget* a = Add<Widget>("A", 10, 10);
    a->SetAlpha(0.5f);
    GameObject* p = GameObject::Create("Panel", a->transform());
    p->AddComponent<UIPanel>()->alpha = 0.5f;
    Sprite* s = Add<Sprite>("S", 10, 10, {}, p->transform());
    s->SetAlpha(0.8f);
    EXPECT_FLOAT_EQ(s->finalAlpha(), 0.2f);
    UISystem::Current().Collect();
    EXPECT_FLOAT_EQ(s->drawAlpha(), 0.2f);
    a->SetAlpha(2.0f);  // clamped
    EXPECT_FLOAT_EQ(a->alpha(), 1.0f);
}

TEST_F(Widgets, FillsDrawOnlyTheirShare) {
    struct Case {
        SpriteType type;
        FillDirection direction;
        float amount;
        int quads;
    };
    // Radial fills are cut at the corners and edge midpoints: a quarter is two triangles, 0.6 five.
    const Case cases[] = {{SpriteType::Simple, FillDirection::Horizontal, 1.0f, 1},
                          {SpriteType::Sliced, FillDirection::Horizontal, 1.0f, 9},
                          {SpriteType::Filled, FillDirection::Radial360, 0.25f, 2},
                          {SpriteType::Filled, FillDirection::Radial360, 0.6f, 5},
                          {SpriteType::Filled, FillDirection::Radial360, 0.0f, 0},
                          {SpriteType::Filled, FillDirection::Horizontal, 0.5f, 1}};
    Sprite* s = Add<Sprite>("S", 200, 100);
    for (const Case& c : cases) {
        s->spriteName = c.type == SpriteType::Sliced ? "panel" : "ring";
        s->spriteType = c.type;
        s->fillDirection = c.direction;
        s->fillAmount = c.amount;
        UISystem::Current().Draw();
        EXPECT_EQ(UISystem::Current().stats().quads, c.quads) << static_cast<int>(c.type) << " " << c.amount;
    }
    // Half a horizontal fill covers the left half of the widget on the screen.
    const auto& v = UISystem::Current().ownBatch().vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].x, 414.0f - 100.0f);
    EXPECT_FLOAT_EQ(v[1].x, 414.0f);
}

TEST(TextMarkup, ReadsColourTagsAndLeavesOtherBracketsAlone) {
    struct Case {
        const char* text;
        size_t length;
        bool pop;
    };
    const Case cases[] = {
        {"[FA5C5C]x", 8, false}, {"[fa5c5c80]x", 10, false}, {"[-]", 3, true},      {"[FA5C5]", 0, false},
        {"[GGGGGG]", 0, false},  {"[b]", 0, false},          {"[FA5C5C", 0, false}, {"", 0, false}};
    for (const Case& c : cases) {
        Color col;
        bool pop = false;
        EXPECT_EQ(markup::ReadTag(c.text, 0, col, pop), c.length) << c.text;
        if (c.length) {
            EXPECT_EQ(pop, c.pop) << c.text;
        }
    }
    Color col;
    bool pop = false;
    markup::ReadTag("[FA5C5C80]", 0, col, pop);
    EXPECT_NEAR(col.r, 250.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(col.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(markup::StripTags("[FA5C5C]0[-]/[333333]5[-] [x]"), "0/5 [x]");
}

TEST_F(Widgets, LabelsWrapShrinkAndClamp) {
    Label* l = Add<Label>("L", 300, 200);
    l->fontSize = 40;
    l->text = "one two three four five six";
    l->overflow = TextOverflow::ClampContent;
    l->PrintedSize();
    EXPECT_GT(l->lineCount(), 1);
    EXPECT_LE(l->PrintedSize().x, 300.0f);
    // Markup takes no room: the same text with tags lays out the same glyphs.
    const int plain = l->glyphCount();
    l->text = "one [FA5C5C]two[-] three four five six";
    l->PrintedSize();
    EXPECT_EQ(l->glyphCount(), plain);
    // Clamped to what fits in 60 pixels of height.
    l->height = 60;
    l->PrintedSize();
    EXPECT_EQ(l->lineCount(), 1);
    // Shrinking makes the font smaller until everything fits.
    l->overflow = TextOverflow::ShrinkContent;
    l->PrintedSize();
    EXPECT_LT(l->finalFontSize(), 40.0f);
    EXPECT_LE(l->PrintedSize().y, 60.5f);
    // Resizing freely keeps one line per text line and sizes the widget to it.
    l->overflow = TextOverflow::ResizeFreely;
    l->text = "wide\nnext";
    l->PrintedSize();
    EXPECT_EQ(l->lineCount(), 2);
    EXPECT_GT(l->width, 0.0f);
}

TEST_F(Widgets, AStaticScreenAllocatesNothingPerFrameAndDrawsInOneCall) {
    Widget* view = Add<Widget>("View", 10, 10);
    view->SetAnchor(rootObject->transform(), 0.0f, -10, 0.0f, -10, 1.0f, 10, 1.0f, 10);
    for (int i = 0; i < 20; ++i) {
        Sprite* s =
            Add<Sprite>("S", 120, 60, {0.0f, -800.0f + 80.0f * static_cast<float>(i)}, view->transform());
        s->spriteName = i % 2 ? "btn_green" : "ring";
        s->spriteType = i % 2 ? SpriteType::Sliced : SpriteType::Filled;
        s->fillAmount = 0.4f;
        s->depth = i;
        Label* l = Add<Label>("L", 300, 60, {0.0f, 0.0f}, s->transform());
        l->text = "[FFC93C]" + std::to_string(i * 17) + "[-] coins";
        l->effect = TextEffect::Outline;
        l->depth = 100 + i;
    }
    for (int i = 0; i < 3; ++i)
        UISystem::Current().Draw();  // warm-up: glyphs, layouts
    AllocationCounter counter;
    for (int i = 0; i < 60; ++i)
        UISystem::Current().Draw();
    EXPECT_EQ(counter.Count(), 0);
    EXPECT_EQ(UISystem::Current().stats().drawCalls, 1);
    EXPECT_GT(UISystem::Current().stats().quads, 200);
}

TEST_F(Widgets, AWidgetFollowsAWorldPointThroughTheMainCamera) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>()->SetFieldOfView(55.0f);
    cam->transform()->SetPosition({0, 10, -10});
    cam->transform()->LookAt({0, 0, 0});
    GameObject* target = GameObject::Create("Prisoner");
    Widget* bubble = Add<Widget>("Bubble", 136, 156);
    UIFollowTarget* follow = bubble->gameObject()->AddComponent<UIFollowTarget>();
    follow->target = target->transform();
    follow->LateUpdate();
    EXPECT_NEAR(bubble->transform()->localPosition().x, 0.0f, 0.5f);
    EXPECT_NEAR(bubble->transform()->localPosition().y, 0.0f, 0.5f);
    // The same conversion as the world-to-UI rule: viewport times the UI size, minus half of it.
    target->transform()->SetPosition({2, 0, 1});
    follow->LateUpdate();
    const Vector3 v = Camera::main()->WorldToViewportPoint({2, 0, 1});
    EXPECT_NEAR(bubble->transform()->localPosition().x, std::round(v.x * 828.0f - 414.0f), 0.01f);
    EXPECT_NEAR(bubble->transform()->localPosition().y, std::round(v.y * 1792.0f - 896.0f), 0.01f);
    // Behind the camera the bubble is hidden.
    target->transform()->SetPosition({0, 10, -30});
    follow->LateUpdate();
    EXPECT_FALSE(follow->isVisible());
}

}  // namespace
