// Off-screen pictures of a test view (sliced panels and buttons, radial and horizontal fills, labels
// with colour markup and outlines, widgets anchored to the view's edges) at the design size and on a
// wider 1080 x 1920 screen, compared with their golden images.
#include <cstdlib>

#include "tests/platform/ui/ui_fixture.h"

using namespace platform;
using namespace quarrow::test;

namespace {

struct GoldenCase {
    const char* name;
    int width;
    int height;
};

class UiGolden : public UiRenderTest, public ::testing::WithParamInterface<GoldenCase> {};

GameObject* AddTestView(UIRoot& aRoot) {
    Resources::SetRoot(std::string(QUARROW_SOURCE_DIR) + "/assets");
    GameObject* view = Instantiate("UI/TestView/TestView", aRoot.transform());
    if (!view) return nullptr;
    view->GetComponent<Widget>()->SetAnchor(aRoot.transform(), 0.0f, -10, 0.0f, -10, 1.0f, 10, 1.0f, 10);
    return view;
}

TEST_P(UiGolden, TestViewMatchesItsGolden) {
    const GoldenCase c = GetParam();
    Open(c.width, c.height);
    if (IsSkipped()) return;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0.49f, 0.73f, 0.34f));
    GameObject* view = AddTestView(*root);
    ASSERT_NE(view, nullptr);
    // The view covers the root with 10 virtual pixels to spare on each side.
    const Vector2 size = root->Size();
    EXPECT_FLOAT_EQ(view->GetComponent<Widget>()->width, size.x + 20.0f);
    EXPECT_FLOAT_EQ(view->GetComponent<Widget>()->height, size.y + 20.0f);
    const Image frame = Frame();
    // Everything in the view comes from the one atlas texture.
    EXPECT_EQ(UISystem::Current().stats().drawCalls, 1);
    ExpectMatchesUiGolden(frame, c.name);
    if (std::getenv("QUARROW_UI_PREVIEW"))
        WritePng(frame, (UiTestOutputDir() / (std::string(c.name) + ".png")).string());
}

INSTANTIATE_TEST_SUITE_P(Sizes, UiGolden,
                         ::testing::Values(GoldenCase{"test_view_828x1792", 828, 1792},
                                           GoldenCase{"test_view_1080x1920", 1080, 1920}),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

}  // namespace
