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
