#pragma once
// ConsoleCommand: one command of the debug console.
//
// A command has a name (what is typed), a description, fields declared through the field reflection
// (edited as JSON values or with simple widgets), Execute (typed as the bare name) and named actions
// (buttons, typed as "name.Action"):
//
//   class SaveCommand : public platform::ConsoleCommand {
//       QUARROW_TYPE(SaveCommand, platform::ConsoleCommand)
//   public:
//       bool someValue = false;
//       SaveCommand() : ConsoleCommand("save", "Writes or reads the world save") {
//           AddAction("WriteData", [this] { WriteData(); });
//           AddAction("ReadData", [this] { ReadData(); });
//       }
//       static void DeclareFields(platform::Fields<SaveCommand>& f) { f.Add("someValue",
//       &SaveCommand::someValue); }
//   };
//
// Commands are registered with a ConsoleRegistry, which owns them.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/object.h"

namespace platform {

class ConsoleCommand : public Object {
    QUARROW_TYPE(ConsoleCommand, Object)
public:
    struct Action {
        std::string name;
        std::function<void()> run;
    };

    ConsoleCommand(std::string_view aName, std::string_view aDescription);
    ~ConsoleCommand() override;

    const std::string& name() const { return _name; }
    const std::string& description() const { return _description; }

    // What typing the bare name does; nothing unless a command says otherwise.
    virtual void Execute() {}

    // Fields that mirror live state (the hero's position): brought up to date before any field of the
    // command is read (get, help, the window's widgets, and before set checks a value).
    virtual void RefreshFields() {}
    // After set has written aField: applies it to what it mirrors. A non-empty answer refuses the change
    // (the field then reads the live state again) and is the message shown.
    virtual std::string ApplyField(std::string_view /*aField*/) { return {}; }
    // Fields that are shown but cannot be set.
    virtual bool IsReadOnlyField(std::string_view /*aField*/) const { return false; }

    const std::vector<Action>& actions() const { return _actions; }
    // The action of that name, or null.
    const Action* FindAction(std::string_view aName) const;

    // Names that may be typed: letters, digits and '_' or '-', not starting with a digit or '-'.
    static bool IsValidName(std::string_view aName);

protected:
    // Declares a named action. A bad or taken name is refused (logged) and returns false.
    bool AddAction(std::string_view aName, std::function<void()> aRun);

private:
    std::string _name;
    std::string _description;
    std::vector<Action> _actions;
};

}  // namespace platform
