/*
 * Counts each line by level, hands it to the sinks in the order they were added, then prints it to
 * the console if the sink and quiet settings allow. All functions work on one shared State,
 * created on first use.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"

namespace platform::log {
namespace {
struct State {
    std::vector<std::pair<int, Sink>> sinks;
    int nextId = 1;
    bool keepConsole = false;
    bool quiet = false;
    int counts[4] = {0, 0, 0, 0};
    int depth = 0;
};
// Allocated once and not deleted, so code that logs during static destruction still finds it.
State& S() {
    static State* state = new State();
    return *state;
}
const char* Prefix(LogLevel aLevel) {
    switch (aLevel) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Assert: return "assertion: ";
    }
    return "";
}
}  // namespace

void Write(LogLevel aLevel, std::string_view aText, const Object* aContext) {
    State& s = S();
    // Counted before the depth check, so lines dropped there still show in Count. The level is the
    // array index.
    ++s.counts[static_cast<int>(aLevel)];
    // A sink that logs must not recurse forever.
    if (s.depth > 4) return;
    // Depths 0 to 4 pass, so Write can nest five deep before a line is dropped.
    ++s.depth;
    for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].second(aLevel, aText, aContext);
    --s.depth;
    if ((s.sinks.empty() || s.keepConsole) && !s.quiet) {
        FILE* out = aLevel == LogLevel::Info ? stdout : stderr;
        const GameObject* go = nullptr;
        if (aContext) {
            // The context is known only as an Object, so its type is checked before each cast; a
            // component is reported under its game object's name.
            if (aContext->GetType().IsA(GameObject::StaticType())) {
                go = static_cast<const GameObject*>(aContext);
            } else if (aContext->GetType().IsA(Component::StaticType())) {
                go = static_cast<const Component*>(aContext)->gameObject();
            }
        }
        if (go) {
            // A string_view need not end in a null character, so its length is passed along.
            std::fprintf(out, "%s%.*s (object '%s')\n", Prefix(aLevel), static_cast<int>(aText.size()),
                         aText.data(), go->name().c_str());
        } else {
            std::fprintf(out, "%s%.*s\n", Prefix(aLevel), static_cast<int>(aText.size()), aText.data());
        }
        if (aLevel != LogLevel::Info) std::fflush(out);
    }
}

int AddSink(Sink aSink) {
    State& s = S();
    s.sinks.emplace_back(s.nextId, std::move(aSink));
    // Ids count up from 1 and do not depend on position, so removing one sink leaves the others'
    // ids valid.
    return s.nextId++;
}

void RemoveSink(int aId) {
    auto& sinks = S().sinks;
    std::erase_if(sinks, [aId](const auto& e) { return e.first == aId; });
}

void KeepConsole(bool aKeep) { S().keepConsole = aKeep; }
void SetConsoleQuiet(bool aQuiet) { S().quiet = aQuiet; }
int Count(LogLevel aLevel) { return S().counts[static_cast<int>(aLevel)]; }
void ResetCounts() {
    for (int& c : S().counts) c = 0;
}

}  // namespace platform::log
