// Off-screen renders of small scenes compared with their golden images.
#include <cstdlib>

#include "tests/platform/render/render_fixture.h"
#include "tests/platform/render/test_scenes.h"

using namespace platform;
using namespace quarrow::test;

namespace {

class Golden : public RenderTest {};

TEST_F(Golden, DioramaWithLightShadowsAndParticles) {
    BuildDiorama();
    const Image frame = Frame();
    ExpectMatchesGolden(frame, "diorama");
    if (std::getenv("QUARROW_RENDER_PREVIEW")) {
        window->SetFrameSize(414, 896);
        WritePng(Frame(), (TestOutputDir() / "diorama_preview.png").string());
    }
}

}  // namespace

namespace {

// The same scene on an OpenGL ES 3.0 context: the shaders stay inside the subset phones and browsers
// run, and the picture is the same.
class GoldenEs : public RenderTest {
protected:
    GoldenEs() { api = GraphicsApi::OpenGLES30; }
};

TEST_F(GoldenEs, DioramaMatchesTheDesktopGolden) {
    BuildDiorama();
    ExpectMatchesGolden(Frame(), "diorama");
}

}  // namespace
