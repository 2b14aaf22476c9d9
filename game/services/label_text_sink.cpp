/*
 * Looks up the label on its own object at each read and write rather than caching it, so a label
 * added later is used.
 */
#include "game/services/label_text_sink.h"

#include "framework/utils/a.h"
#include "platform/core/game_object.h"
#include "platform/ui/label.h"

namespace quarrow {

platform::Label* LabelTextSink::Target() const {
    return gameObject() ? gameObject()->GetComponent<platform::Label>() : nullptr;
}

void LabelTextSink::SetText(std::string_view aText) {
    if (platform::Label* label = Target()) {
        label->SetText(aText);
    } else if (!_warned) {
        // The flag is not cleared again, so a text refreshed on each frame gives one warning per
        // sink.
        _warned = true;
        moxwork::utils::A::Warning(
            "`" + std::string(gameObject()->name()) + "` has no label to show text on.", "[LabelTextSink]");
    }
}

std::string_view LabelTextSink::Text() const {
    const platform::Label* label = Target();
    return label ? std::string_view(label->text) : std::string_view();
}

}  // namespace quarrow
