#pragma once
// SaveBox: the progress box, stored field by field in the preferences (keys equal the field names).

#include "platform/core/fields.h"

namespace quarrow {

struct SaveBox {
    bool enableSounds = true;
    bool enableVibro = true;
    int levelIndex = 0;
    int displayLevelIndex = 1;
    int coins = 0;
    int leadboardPlace = 24;

    static void DeclareFields(platform::Fields<SaveBox>& f) {
        f.Add("enableSounds", &SaveBox::enableSounds).PrefsKey("enableSounds");
        f.Add("enableVibro", &SaveBox::enableVibro).PrefsKey("enableVibro");
        f.Add("levelIndex", &SaveBox::levelIndex).PrefsKey("levelIndex");
        f.Add("displayLevelIndex", &SaveBox::displayLevelIndex).PrefsKey("displayLevelIndex");
        f.Add("coins", &SaveBox::coins).PrefsKey("coins");
        f.Add("leadboardPlace", &SaveBox::leadboardPlace).PrefsKey("leadboardPlace");
    }
};

// Reads and writes the progress box through the preference mapping.
class SaveBoxLoader {
public:
    SaveBoxLoader() = delete;
    // A box with the defaults, filled from the store (missing keys keep the defaults); with aBox, that
    // box is filled instead.
    static SaveBox Load();
    static SaveBox& Load(SaveBox& aBox);
    // Stores every field and flushes the store to disk.
    static void Write(const SaveBox& aBox);
};

}  // namespace quarrow
