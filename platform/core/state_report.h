#pragma once
// The program's state as one JSON document, for tests and tools (written by --state-json). Each module
// adds what it owns through a contributor instead of one central function knowing every subsystem:
//
//     static const platform::StateReport::Contributor kPads("pads", [](platform::Json& aRoot) {
//         aRoot["pads"] = ...;
//     });
//
// The program writes its own core fields first (frame, level, screens, player, ...), then every
// contributor runs in registration order on the whole document, so one may add fields to an object the
// core wrote (the hero's module extends "player"). The order between contributors of different files
// is the static-initialisation order: a contributor must not rely on another file's. Registration
// happens during static initialisation; AddTo() is called on the main thread only.

#include <functional>
#include <string>

#include "platform/core/field_info.h"

namespace platform {

class StateReport {
public:
    using Fill = std::function<void(Json& aRoot)>;

    // Registers aFill for the lifetime of the program. aName names the contributor in errors only.
    class Contributor {
    public:
        Contributor(std::string aName, Fill aFill);
        Contributor(const Contributor&) = delete;
        Contributor& operator=(const Contributor&) = delete;
    };

    // Runs every contributor in registration order on aRoot. A contributor that throws is reported in
    // the document's "reportErrors" array with its name; the others still run.
    static void AddTo(Json& aRoot);
};

}  // namespace platform
