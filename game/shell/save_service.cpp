/*
 * Turns the world into one JSON text in the preferences and back again. ComposeSave builds the
 * document from the counters behind the shared hooks and then from the engine's savable nodes;
 * WriteSave stores it once the world is marked ready. ReadSave goes the other way: it validates
 * the text, clears the level, restores the counters, respawns prisoners and only then lets the
 * savables read their data. The node list is held between AddedToEngine and RemovedFromEngine, and
 * outside that span both directions handle the header and hooks alone.
 */
#include "game/shell/save_service.h"

#include "framework/core/mox_engine.h"
#include "framework/json/mox_json.h"
#include "framework/json/mox_json_exception.h"
#include "framework/json/mox_json_object.h"
#include "framework/utils/a.h"
#include "platform/prefs/prefs.h"

namespace quarrow {

using namespace moxwork::json;
using moxwork::core::MoxEngine;
using moxwork::utils::A;

namespace {
// An unset std::function throws when called, so both overloads test it first; an unset getter
// yields 0 and an unset setter drops the value.
int Call(const std::function<int()>& aGetter) {
    return aGetter ? aGetter() : 0;
}
void Call(const std::function<void(int)>& aSetter, int aValue) {
    if (aSetter) aSetter(aValue);
}

// A stored text that cannot be applied is kept under the corrupt key for a later look, out of the way of
// the next write.
void SetAside(platform::Prefs& aPrefs, const std::string& aText, const std::string& aWhy) {
    A::Error("The stored world save " + aWhy + "; it is kept under \"" + SaveService::kCorruptKey +
                 "\" and the level stays as it is.",
             "[SaveService]");
    // The copy is stored before the original key is deleted, so the text is under at least one key
    // throughout. A second damaged save replaces the first copy.
    aPrefs.SetString(SaveService::kCorruptKey, aText);
    aPrefs.DeleteKey(SaveService::kKey);
}
}  // namespace

SaveService::PrisonerHooks& SaveService::Hooks() {
    // Allocated once and never deleted, so the hooks stay callable even while other static objects
    // are being destroyed at exit.
    static PrisonerHooks* hooks = new PrisonerHooks();
    return *hooks;
}

void SaveService::AddedToEngine() {
    _savableNodes = MoxEngine::GetNodes<SavableNode>();
}

void SaveService::RemovedFromEngine() {
    _savableNodes = nullptr;
}

std::string SaveService::ComposeSave() const {
    const PrisonerHooks& h = Hooks();
    MoxJSONHandle root = MoxJSONObject::Create();
    MoxJSONHandle header = MoxJSONObject::Create();
    header["version"].SetAsInt(1);
    header["prisoners_count"].SetAsInt(Call(h.prisonersCount));
    header["beds_count"].SetAsInt(Call(h.bedsCount));
    header["table_count"].SetAsInt(Call(h.tableCount));
    header["release_count"].SetAsInt(Call(h.releaseCount));
    root["header"] = header;
    if (_savableNodes) {
        // Each savable receives the whole root, not a member of its own, so it adds its data
        // beside the header.
        for (int i = 0; i < _savableNodes->Count(); ++i)
            (*_savableNodes)[i]->savable->WriteData(root);
    }
    return root.ToString();
}

bool SaveService::WriteSave() {
    if (!_worldReady) {
        A::Verbose("No level is ready: the stored world save is kept as it is.", "[SaveService]");
        return false;
    }
    platform::Prefs::Shared().SetString(kKey, ComposeSave());
    return true;
}

bool SaveService::ReadSave() {
    platform::Prefs& prefs = platform::Prefs::Shared();
    const std::string text = prefs.GetString(kKey, "");
    // Empty text ends the load here, with the level untouched and no copy set aside.
    if (text.empty()) return false;

    // Parse and check before anything is cleared: a damaged save must not empty the level.
    MoxJSONHandle root;
    try {
        root = MoxJSON::Parse(text);
    } catch (const MoxJSONException& e) {
        SetAside(prefs, text, std::string("does not parse (") + e.what() + ")");
        return false;
    }
    // Parsing alone is not enough: a bare number can be valid JSON, yet it has no members to look
    // up below.
    if (!root || !root.AsObject()) {
        SetAside(prefs, text, "is not a document");
        return false;
    }

    // From here on the level is altered, so every check that can refuse the save has to stand
    // above this line.
    ClearPrisoners();
    ClearCells();

    const PrisonerHooks& h = Hooks();
    // If the header is not an object, an empty one stands in, so the lookups below still work on
    // an object and the savables still get their turn.
    MoxJSONHandle header = root["header"].AsObject() ? root["header"] : MoxJSONObject::Create();
    Call(h.setBedsCount, header["beds_count"].AsInt());
    Call(h.setTableCount, header["table_count"].AsInt());
    Call(h.setReleaseCount, header["release_count"].AsInt());
    // A different version is only reported: the level is already cleared, and loading goes on with
    // the same field names.
    if (header["version"].AsInt() != 1) A::Warning("Wrong version of the save data!", "[SaveService]");
    const int prisoners = header["prisoners_count"].AsInt();
    // A count of zero or less spawns nothing, leaving the level with its prisoners cleared.
    if (h.spawnPrisoners && prisoners > 0) h.spawnPrisoners(prisoners);

    if (_savableNodes) {
        // The savables read last, so what they restore is applied after the clearing and
        // respawning rather than wiped by it.
        for (int i = 0; i < _savableNodes->Count(); ++i)
            (*_savableNodes)[i]->savable->ReadData(root);
    }
    return true;
}

void SaveService::ClearPrisoners() {
    if (Hooks().clearPrisoners) Hooks().clearPrisoners();
}

void SaveService::ClearCells() {
    if (Hooks().clearCells) Hooks().clearCells();
}

}  // namespace quarrow
