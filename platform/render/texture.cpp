/*
 * Keeps an image's pixels in CPU memory and tracks which GL context its GPU copy belongs to.
 * Create validates and copies the pixels, SetPixels replaces them and raises the version, and the
 * destructor frees the GL name if its context is still the current one.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"

namespace platform {
namespace {
uint32_t gNextTextureId = 1;
}

std::shared_ptr<Texture> Texture::Create(int aWidth, int aHeight, std::span<const uint8_t> aPixels,
                                         const TextureSettings& aSettings, std::string_view aName) {
    // Four bytes per pixel, so a 2 x 3 image needs exactly 24. The sign tests come first because a
    // negative size would turn huge as size_t.
    if (aWidth <= 0 || aHeight <= 0 || aPixels.size() != size_t(aWidth) * size_t(aHeight) * 4) {
        log::Error(std::string("Texture '") + std::string(aName) +
                   "' not created: " + std::to_string(aWidth) + " x " + std::to_string(aHeight) + " needs " +
                   std::to_string(size_t(std::max(aWidth, 0)) * size_t(std::max(aHeight, 0)) * 4) +
                   " bytes of RGBA8 pixels, got " + std::to_string(aPixels.size()) + ".");
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_name = aName;
    t->_id = gNextTextureId++;
    t->_width = aWidth;
    t->_height = aHeight;
    t->_settings = aSettings;
    t->_pixels.assign(aPixels.begin(), aPixels.end());
    return t;
}

Texture::~Texture() {
    // Generation 0 is the state before any upload. A name from an earlier context must not be
    // deleted, since the same number may now belong to another texture.
    if (_gpu.generation != 0 && _gpu.generation == detail::GpuGeneration()) glDeleteTextures(1, &_gpu.name);
}

bool Texture::SetPixels(std::span<const uint8_t> aPixels) {
    if (aPixels.size() != _pixels.size()) {
        log::Error(std::string("Texture '") + _name + "': SetPixels needs " + std::to_string(_pixels.size()) +
                   " bytes, got " + std::to_string(aPixels.size()) + ".");
        return false;
    }
    std::copy(aPixels.begin(), aPixels.end(), _pixels.begin());
    ++_version;
    return true;
}

}  // namespace platform
