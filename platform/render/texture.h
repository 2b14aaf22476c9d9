#pragma once
// Texture: an RGBA8 image for the GPU (sprite atlases, UI, glyph sheets).
//
// The pixels are kept on the CPU and uploaded the first time the texture is drawn, and again after
// SetPixels or under a new GL context; creating one needs no GL context.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextureFilter : int { Nearest = 0, Linear = 1 };
enum class TextureWrap : int { Clamp = 0, Repeat = 1 };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    // The colour channels are already multiplied by alpha (the UI atlas is): such textures blend with
    // (1, 1 - source alpha).
    bool premultiplied = false;
};

namespace detail {
struct GpuTexture {
    unsigned name = 0;
    unsigned generation = 0;
    uint32_t version = 0;
};
}  // namespace detail

class Texture {
public:
    // aPixels: aWidth * aHeight RGBA8 pixels, top row first. Null (and the reason logged) when the sizes
    // do not match.
    static std::shared_ptr<Texture> Create(int aWidth, int aHeight, std::span<const uint8_t> aPixels,
                                           const TextureSettings& aSettings = {},
                                           std::string_view aName = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // New pixels of the same size; false (unchanged) when the size does not match.
    bool SetPixels(std::span<const uint8_t> aPixels);

    int width() const { return _width; }
    int height() const { return _height; }
    const TextureSettings& settings() const { return _settings; }
    const std::string& name() const { return _name; }
    uint32_t id() const { return _id; }
    std::span<const uint8_t> pixels() const { return _pixels; }

    // The renderer's side.
    uint32_t version() const { return _version; }
    detail::GpuTexture& gpu() const { return _gpu; }

private:
    Texture() = default;

    std::string _name;
    uint32_t _id = 0;
    uint32_t _version = 1;
    int _width = 0;
    int _height = 0;
    TextureSettings _settings;
    std::vector<uint8_t> _pixels;
    mutable detail::GpuTexture _gpu;
};

}  // namespace platform
