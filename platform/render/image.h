#pragma once
// Image: RGBA8 pixels in memory, top row first; PNG files in and out; comparison against a golden image
// with a tolerance (screenshots differ a little between GPU drivers).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    void Resize(int aWidth, int aHeight);
    const uint8_t* At(int aX, int aY) const { return &pixels[(size_t(aY) * size_t(width) + size_t(aX)) * 4]; }
    uint8_t* At(int aX, int aY) { return &pixels[(size_t(aY) * size_t(width) + size_t(aX)) * 4]; }
};

// Writes a PNG (creating no folders). False with the reason in aError.
bool WritePng(const Image& aImage, std::string_view aPath, std::string* aError = nullptr);
// Reads any PNG as RGBA8.
bool ReadPng(std::string_view aPath, Image& aOut, std::string* aError = nullptr);

struct ImageCompareOptions {
    // A pixel differs when any channel is further apart than this.
    int channelTolerance = 8;
    // The images match while at most this fraction of pixels differ.
    double maxDifferingFraction = 0.005;
};

struct ImageComparison {
    bool sameSize = false;
    int64_t differingPixels = 0;
    double differingFraction = 1.0;
    int maxChannelDifference = 0;
    bool matches = false;
    // One line for a test failure.
    std::string Describe() const;
};

ImageComparison CompareImages(const Image& aActual, const Image& aExpected,
                              const ImageCompareOptions& aOptions = {});
// For looking at a failed comparison: the actual picture darkened where the images agree within the
// tolerance, pure red where they do not. Empty when the sizes differ.
Image DifferenceImage(const Image& aActual, const Image& aExpected, int aChannelTolerance = 8);

}  // namespace platform
