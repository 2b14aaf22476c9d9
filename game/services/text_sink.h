#pragma once
// TextSink: something that shows a line of text. The UI toolkit's label implements it; the frame-rate
// overlay and other development aids write through it.

#include <string_view>

#include "platform/core/component.h"

namespace quarrow {

class TextSink : public platform::Component {
    QUARROW_TYPE(TextSink, platform::Component)
public:
    // Shows aText (the sink keeps its own copy).
    virtual void SetText(std::string_view aText) = 0;
    virtual std::string_view Text() const = 0;
};

}  // namespace quarrow
