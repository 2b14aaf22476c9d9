/*
 * Holds a command's name, description and list of named actions. AddAction lets in only names that
 * can be typed, are not yet taken and have something to run, so FindAction has at most one match
 * and its result can be called.
 */
#include "platform/console/console_command.h"

#include "platform/core/log.h"

namespace platform {

ConsoleCommand::ConsoleCommand(std::string_view aName, std::string_view aDescription)
    : _name(aName), _description(aDescription) {}

ConsoleCommand::~ConsoleCommand() = default;

// The match is case-sensitive. The pointer leads into _actions, so a later AddAction may
// invalidate it.
const ConsoleCommand::Action* ConsoleCommand::FindAction(std::string_view aName) const {
    for (const Action& a : _actions) {
        if (a.name == aName) return &a;
    }
    return nullptr;
}

// A dot is refused too, because the registry splits a typed word at its first dot: an action named
// "a.b" is no good, "a-b" is.
bool ConsoleCommand::IsValidName(std::string_view aName) {
    if (aName.empty()) return false;
    const char first = aName.front();
    if ((first >= '0' && first <= '9') || first == '-') return false;
    for (const char c : aName) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool ConsoleCommand::AddAction(std::string_view aName, std::function<void()> aRun) {
    if (!IsValidName(aName)) {
        log::Error("[Console] command '" + _name + "': the action name '" + std::string(aName) +
                   "' cannot be typed; use letters, digits, '_' or '-'.");
        return false;
    }
    if (FindAction(aName)) {
        log::Error("[Console] command '" + _name + "' already has an action named '" + std::string(aName) +
                   "'; the second one is ignored.");
        return false;
    }
    if (!aRun) {
        log::Error("[Console] command '" + _name + "': the action '" + std::string(aName) +
                   "' has nothing to run; it is ignored.");
        return false;
    }
    _actions.push_back({std::string(aName), std::move(aRun)});
    return true;
}

}  // namespace platform
