/*
 * Moves the progress box between memory and the preferences: loading fills a box in place, and
 * writing serialises it before saving the shared store.
 */
#include "game/shell/save_box.h"

#include "framework/inject/mox_prefs.h"
#include "platform/prefs/prefs.h"

namespace quarrow {

SaveBox SaveBoxLoader::Load() {
    SaveBox box;
    return Load(box);
}

SaveBox& SaveBoxLoader::Load(SaveBox& aBox) {
    moxwork::prefs::MoxPrefs::Deserialize(aBox);
    return aBox;
}

void SaveBoxLoader::Write(const SaveBox& aBox) {
    moxwork::prefs::MoxPrefs::Serialize(aBox);
    platform::Prefs::Shared().Save();
}

}  // namespace quarrow
