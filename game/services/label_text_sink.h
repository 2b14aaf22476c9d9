#pragma once
// LabelTextSink: lets a UI label stand where development aids write a line of text (the frame-rate
// overlay's number and version line). It writes to the label on its own object.

#include <string_view>

#include "game/services/text_sink.h"

namespace platform {
class Label;
}

namespace quarrow {

class LabelTextSink : public TextSink {
    QUARROW_TYPE(LabelTextSink, TextSink)
public:
    void SetText(std::string_view aText) override;
    // The label's text; empty when the object has no label.
    std::string_view Text() const override;

private:
    platform::Label* Target() const;
    bool _warned = false;
};

}  // namespace quarrow
