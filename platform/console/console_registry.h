#pragma once
// ConsoleRegistry: the debug console's commands, and running them from text.
//
// A line of text is one of:
//   NAME                      runs the command's Execute
//   NAME.ACTION               runs one of its actions ("save.WriteData")
//   set NAME.FIELD VALUE      sets a field; VALUE is JSON (true, 3, 0.5, "text", [1, 2, 3]), and a bare
//                             word is taken as text
//   get NAME[.FIELD]          shows one field, or all of them as a JSON object
//   help [NAME]               lists the commands, or describes one
//
// Every line run is echoed to the platform log with its result, so the console's log pane, a terminal
// and a headless run all show the same thing. The registry needs no window and no UI: tests, tools and
// headless runs type their commands with Run.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/console/console_command.h"
#include "platform/console/console_result.h"
#include "platform/core/field_info.h"

namespace platform {

class ConsoleRegistry {
public:
    // The process-wide registry that game code registers its commands with.
    static ConsoleRegistry& Current();

    ConsoleRegistry();
    ~ConsoleRegistry();
    ConsoleRegistry(const ConsoleRegistry&) = delete;
    ConsoleRegistry& operator=(const ConsoleRegistry&) = delete;

    // Takes the command. Null (the reason logged) when its name cannot be typed, is a built-in word
    // (help, get, set) or is taken already.
    ConsoleCommand* Register(std::unique_ptr<ConsoleCommand> aCommand);
    template <class T, class... Args>
    requires std::is_base_of_v<ConsoleCommand, T> T* Add(Args&&... aArgs) {
        return static_cast<T*>(Register(std::make_unique<T>(std::forward<Args>(aArgs)...)));
    }
    // Removes and frees the command (later, when it is removed while a line runs). False when unknown.
    bool Unregister(std::string_view aName);
    void Clear();

    ConsoleCommand* Find(std::string_view aName) const;
    // In the order they were registered.
    const std::vector<std::unique_ptr<ConsoleCommand>>& commands() const { return _commands; }

    // Runs one line of text (see above).
    ConsoleResult Run(std::string_view aLine);

    // One field of a command by declared name, as JSON (the widgets' side of get and set). SetFieldValue
    // checks the whole value first, so a bad value changes nothing.
    ConsoleResult GetFieldValue(const ConsoleCommand& aCommand, std::string_view aField, Json& aOut) const;
    ConsoleResult SetFieldValue(ConsoleCommand& aCommand, std::string_view aField, const Json& aValue);

    // The words Run understands besides command names.
    static bool IsBuiltIn(std::string_view aWord);

private:
    ConsoleResult Dispatch(std::string_view aLine);
    ConsoleResult Invoke(ConsoleCommand& aCommand, const ConsoleCommand::Action* aAction);
    ConsoleResult Help(std::string_view aArgument) const;
    ConsoleResult Get(std::string_view aArgument) const;
    ConsoleResult Set(std::string_view aArgument);
    ConsoleResult UnknownCommand(std::string_view aName) const;
    ConsoleResult UnknownField(const ConsoleCommand& aCommand, std::string_view aField) const;

    std::vector<std::unique_ptr<ConsoleCommand>> _commands;
    // Commands removed while a line was running: freed once it is done.
    std::vector<std::unique_ptr<ConsoleCommand>> _retired;
    int _running = 0;
};

}  // namespace platform
