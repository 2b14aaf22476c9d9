#pragma once
// Key/value preferences: ints, floats and strings kept in one file in the user's data folder.
//
// Reads and writes work on memory; Save() flushes to disk, and only when something changed. Saving is
// crash-safe (AtomicFile): after a crash or power cut the file holds the last saved state or the one
// before it, never a mix. A damaged, torn or foreign file found at start is reported, moved aside under
// another name (kept, never deleted) and the store starts empty. When a file exists but can neither be
// read nor moved aside, the store still works in memory but refuses to save, so that the file is never
// replaced without anyone knowing.
//
// A key holds one value of one type; reading it as another type gives the default, and setting it with
// another type replaces it. Main thread only.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_value.h"

namespace platform {

class FileOps;

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.txt";

    // Loads aFile if it exists. An empty path gives a store that lives in memory only (Save fails).
    explicit Prefs(std::filesystem::path aFile);
    // The same, with every write going through aOps (tests interrupt writes there); aOps must outlive
    // the store.
    Prefs(std::filesystem::path aFile, FileOps& aOps);
    // Saves what is not saved yet.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The game's store: kFileName in the data folder (DataDirectory), opened on first use. It saves
    // itself after every pause report (AppEvents::EventAfterPause) and at the process's exit as a last
    // resort; the main loop saves it before exiting.
    static Prefs& Shared();

    void SetInt(std::string_view aKey, int aValue);
    int GetInt(std::string_view aKey, int aDefault = 0) const;
    void SetFloat(std::string_view aKey, float aValue);
    float GetFloat(std::string_view aKey, float aDefault = 0.0f) const;
    void SetString(std::string_view aKey, std::string_view aValue);
    std::string GetString(std::string_view aKey, std::string_view aDefault = {}) const;

    bool HasKey(std::string_view aKey) const;
    void DeleteKey(std::string_view aKey);
    void DeleteAll();

    // Writes the store to disk if anything changed since the last successful save. False, with the
    // reason logged and kept in LastError, when it could not; the changes stay pending and the next Save
    // tries again.
    bool Save();

    bool HasUnsavedChanges() const { return _dirty; }
    // False when the store refuses to save (see above); CannotSaveReason says why.
    bool CanSave() const { return _cannotSave.empty(); }
    const std::string& CannotSaveReason() const { return _cannotSave; }
    const std::string& LastError() const { return _lastError; }
    const std::filesystem::path& FilePath() const { return _file; }
    size_t Count() const { return _values.size(); }
    const PrefsMap& Values() const { return _values; }

private:
    void Load();
    void Set(std::string_view aKey, PrefsValue aValue);

    std::filesystem::path _file;
    FileOps* _ops;
    PrefsMap _values;
    bool _dirty = false;
    std::string _cannotSave;
    std::string _lastError;
};

}  // namespace platform
