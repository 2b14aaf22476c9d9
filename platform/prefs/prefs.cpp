/*
 * Holds typed preferences in memory and writes them all to one file. Loading happens once, in the
 * constructor; setters and deletes raise _dirty only on a real change, and Save leaves the disk
 * alone while _dirty is down. A non-empty _cannotSave blocks writing, so that a file that could
 * not be read or moved aside is not overwritten. The shared store also saves after the
 * application's pause event, and a store with unsaved changes tries once more on destruction.
 */
#include "platform/prefs/prefs.h"

#include <bit>
#include <cstdint>
#include <memory>

#include "platform/core/log.h"
#include "platform/prefs/prefs_file.h"
#include "platform/system/app_events.h"
#include "platform/system/atomic_file.h"
#include "platform/system/data_directory.h"
#include "platform/system/file_ops.h"

namespace platform {
namespace {

bool SameValue(const PrefsValue& aA, const PrefsValue& aB) {
    // The type counts too: replacing int 1 with float 1 is a change. Past this check, std::get on
    // aB cannot throw.
    if (aA.index() != aB.index()) return false;
    // Floats compare by their bits: a NaN stored again is no change, and -0 differs from 0.
    if (const float* a = std::get_if<float>(&aA)) {
        return std::bit_cast<uint32_t>(*a) == std::bit_cast<uint32_t>(std::get<float>(aB));
    }
    return aA == aB;
}

// Null when the key is missing or holds another type, so GetInt on a stored float returns the
// default.
template <class T>
const T* Find(const PrefsMap& aValues, std::string_view aKey) {
    auto it = aValues.find(aKey);
    return it == aValues.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Prefs::Prefs(std::filesystem::path aFile) : Prefs(std::move(aFile), FileOps::System()) {}

Prefs::Prefs(std::filesystem::path aFile, FileOps& aOps) : _file(std::move(aFile)), _ops(&aOps) {
    // Called from the body because Load needs both _file and _ops in place.
    Load();
}

Prefs::~Prefs() {
    if (!_dirty) return;
    try {
        Save();
    } catch (...) {
        // A destructor must not throw; Save has nothing of its own that throws but the seam may.
    }
}

Prefs& Prefs::Shared() {
    // The game writes some keys (the world save) on pause without flushing; flushing after every pause
    // keeps them from living only in memory while the process may be stopped or killed.
    struct Holder {
        Holder() {
            std::string error;
            std::filesystem::path folder = DataDirectory::Ensure(&error);
            prefs = std::make_unique<Prefs>(folder.empty() ? std::filesystem::path() : folder / kFileName);
            // Replaces the more general reason that Load set for the empty path.
            if (folder.empty()) prefs->_cannotSave = "there is no data folder (" + error + ")";
            flush = AppEvents::EventAfterPause.Subscribe([p = prefs.get()](bool) { p->Save(); });
        }
        // Unsubscribes before the members go, because the callback holds a raw pointer to prefs;
        // ~Prefs then saves what is still unsaved.
        ~Holder() { AppEvents::EventAfterPause.Unsubscribe(flush); }
        std::unique_ptr<Prefs> prefs;
        Subscription flush;
    };
    static Holder shared;
    return *shared.prefs;
}

void Prefs::Load() {
    if (_file.empty()) {
        _cannotSave = "the store has no file";
        return;
    }
    AtomicFile::RemoveStaleTemps(_file);

    std::string text;
    std::string error;
    ReadStatus read = AtomicFile::Read(_file, text, &error);
    // A missing file is a normal first start: the store is empty and may save.
    if (read == ReadStatus::Missing) return;
    if (read == ReadStatus::Failed) {
        _cannotSave = error;
        log::Error("Prefs: " + error +
                   "; starting with default preferences and not saving them, so that the "
                   "file is not replaced");
        return;
    }

    std::string problem;
    PrefsFile::Status status = PrefsFile::Decode(text, _values, problem);
    if (status == PrefsFile::Status::Ok) return;

    std::filesystem::path keptAs;
    const char* tag = status == PrefsFile::Status::Newer ? "newer" : "corrupt";
    // Once the old file is moved aside, _cannotSave stays empty, so the next Save with changes
    // writes a new file at the same path.
    FileResult aside = AtomicFile::SetAside(_file, tag, &keptAs, *_ops);
    if (aside) {
        log::Error("Prefs: " + _file.string() + " " + problem + "; kept it as " + keptAs.string() +
                   " and started with default preferences");
    } else {
        _cannotSave = _file.string() + " " + problem + " and could not be moved aside";
        log::Error(
            "Prefs: " + _file.string() + " " + problem + "; " + aside.error +
            "; starting with default preferences and not saving them, so that the file is not replaced");
    }
}

void Prefs::Set(std::string_view aKey, PrefsValue aValue) {
    auto it = _values.find(aKey);
    if (it == _values.end()) {
        _values.emplace(std::string(aKey), std::move(aValue));
    } else if (!SameValue(it->second, aValue)) {
        it->second = std::move(aValue);
    } else {
        // An equal value returns before _dirty is set, which spares a rewrite of the file.
        return;
    }
    _dirty = true;
}

void Prefs::SetInt(std::string_view aKey, int aValue) {
    Set(aKey, PrefsValue(aValue));
}

int Prefs::GetInt(std::string_view aKey, int aDefault) const {
    const int* value = Find<int>(_values, aKey);
    return value ? *value : aDefault;
}

void Prefs::SetFloat(std::string_view aKey, float aValue) {
    Set(aKey, PrefsValue(aValue));
}

float Prefs::GetFloat(std::string_view aKey, float aDefault) const {
    const float* value = Find<float>(_values, aKey);
    return value ? *value : aDefault;
}

void Prefs::SetString(std::string_view aKey, std::string_view aValue) {
    auto it = _values.find(aKey);
    // The world save is large: compare in place before copying it.
    if (it != _values.end()) {
        // A stored value of another type gives null here and goes on to Set, which replaces it.
        if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == aValue) return;
    }
    Set(aKey, PrefsValue(std::string(aValue)));
}

std::string Prefs::GetString(std::string_view aKey, std::string_view aDefault) const {
    const std::string* value = Find<std::string>(_values, aKey);
    return value ? *value : std::string(aDefault);
}

bool Prefs::HasKey(std::string_view aKey) const {
    return _values.find(aKey) != _values.end();
}

void Prefs::DeleteKey(std::string_view aKey) {
    auto it = _values.find(aKey);
    // Deleting an absent key leaves _dirty as it was, so it causes no write.
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void Prefs::DeleteAll() {
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

bool Prefs::Save() {
    // With nothing changed, the result is true even for a store that cannot save.
    if (!_dirty) return true;
    if (!_cannotSave.empty()) {
        _lastError = "preferences not saved: " + _cannotSave;
        log::Error("Prefs: " + _lastError);
        return false;
    }
    FileResult written = AtomicFile::Write(_file, PrefsFile::Encode(_values), *_ops);
    if (!written) {
        _lastError = written.error;
        log::Error("Prefs: " + written.error);
        return false;
    }
    // Cleared only after a successful write, so a failed one is tried again by the next Save or
    // the destructor.
    _dirty = false;
    _lastError.clear();
    return true;
}

}  // namespace platform
