#pragma once
// The tag byte in front of every item of the binary form.

#include <cstdint>

namespace moxwork::json {

enum class MoxJSONBinaryTag : uint8_t {
    Array = 1,
    Object = 2,
    Value = 3,
    IntValue = 4,
    DoubleValue = 5,
    BoolValue = 6,
    FloatValue = 7,
};

}  // namespace moxwork::json
