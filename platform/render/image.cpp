/*
 * Loads, saves and compares RGBA8 images held as tightly packed bytes. The PNG functions report
 * failure as false plus an optional message, while comparison returns a result struct whose
 * Describe turns it into text. CompareImages and DifferenceImage judge a pixel by the same
 * measure, its worst channel difference, so with equal tolerances the red pixels are the ones
 * counted.
 */
#include "platform/render/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {
// Returns false so that callers can report and leave in one statement.
bool Fail(std::string* aError, std::string aMessage) {
    if (aError) *aError = std::move(aMessage);
    return false;
}
}  // namespace

void Image::Resize(int aWidth, int aHeight) {
    width = std::max(0, aWidth);
    height = std::max(0, aHeight);
    // Widening before multiplying keeps large sizes from overflowing int. Old bytes stay in linear
    // order, so after a width change they no longer line up with their rows.
    pixels.resize(size_t(width) * size_t(height) * 4);
}

bool WritePng(const Image& aImage, std::string_view aPath, std::string* aError) {
    const std::string path(aPath);
    // The encoder reads width * height * 4 bytes from the pointer, so a shorter buffer would be
    // overrun.
    if (aImage.empty() || aImage.pixels.size() != size_t(aImage.width) * size_t(aImage.height) * 4) {
        return Fail(aError, "Cannot write '" + path + "': the image is empty or its pixel count is wrong.");
    }
    if (!stbi_write_png(path.c_str(), aImage.width, aImage.height, 4, aImage.pixels.data(),
                        aImage.width * 4)) {
        return Fail(aError,
                    "Cannot write '" + path + "': " + std::strerror(errno) + " (does the folder exist?).");
    }
    return true;
}

bool ReadPng(std::string_view aPath, Image& aOut, std::string* aError) {
    const std::string path(aPath);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count
    // and goes unused.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        return Fail(aError, "Cannot read '" + path + "': " + (reason ? reason : "unknown error") + ".");
    }
    // Must precede the copy, whose length is taken from the resized buffer. On a failed load aOut
    // is never touched.
    aOut.Resize(w, h);
    std::memcpy(aOut.pixels.data(), data, aOut.pixels.size());
    stbi_image_free(data);
    return true;
}

ImageComparison CompareImages(const Image& aActual, const Image& aExpected,
                              const ImageCompareOptions& aOptions) {
    ImageComparison c;
    c.sameSize = aActual.width == aExpected.width && aActual.height == aExpected.height && !aActual.empty();
    // Leaves the defaults: a fraction of 1.0 and no match. It also keeps count above zero for the
    // division below.
    if (!c.sameSize) return c;
    const size_t count = size_t(aActual.width) * size_t(aActual.height);
    for (size_t i = 0; i < count; ++i) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k) {
            worst =
                std::max(worst, std::abs(int(aActual.pixels[i * 4 + k]) - int(aExpected.pixels[i * 4 + k])));
        }
        c.maxChannelDifference = std::max(c.maxChannelDifference, worst);
        // Strictly greater: with a tolerance of 8, a difference of 8 passes and 9 counts. A pixel
        // counts once however many channels differ.
        if (worst > aOptions.channelTolerance) ++c.differingPixels;
    }
    c.differingFraction = double(c.differingPixels) / double(count);
    // For 100 x 100 images and a limit of 0.005, 50 differing pixels still match and 51 do not.
    c.matches = c.differingFraction <= aOptions.maxDifferingFraction;
    return c;
}

std::string ImageComparison::Describe() const {
    if (!sameSize) return "the images differ in size (or are empty)";
    char text[160];
    std::snprintf(text, sizeof(text), "%lld pixels differ (%.3f %%), largest channel difference %d",
                  static_cast<long long>(differingPixels), differingFraction * 100.0, maxChannelDifference);
    return text;
}

Image DifferenceImage(const Image& aActual, const Image& aExpected, int aChannelTolerance) {
    Image out;
    if (aActual.width != aExpected.width || aActual.height != aExpected.height) return out;
    out.Resize(aActual.width, aActual.height);
    const size_t count = size_t(aActual.width) * size_t(aActual.height);
    for (size_t i = 0; i < count; ++i) {
        int worst = 0;
        for (size_t k = 0; k < 4; ++k) {
            worst =
                std::max(worst, std::abs(int(aActual.pixels[i * 4 + k]) - int(aExpected.pixels[i * 4 + k])));
        }
        uint8_t* o = &out.pixels[i * 4];
        // Agreeing pixels are quartered, 200 becoming 50, so they reach at most 63 and full red
        // stands out.
        o[0] = worst > aChannelTolerance ? 255 : aActual.pixels[i * 4] / 4;
        o[1] = worst > aChannelTolerance ? 0 : aActual.pixels[i * 4 + 1] / 4;
        o[2] = worst > aChannelTolerance ? 0 : aActual.pixels[i * 4 + 2] / 4;
        // Opaque even where the sources are transparent, so a difference in alpha alone still
        // shows as red.
        o[3] = 255;
    }
    return out;
}

}  // namespace platform
