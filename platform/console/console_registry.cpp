/*
 * Holds console commands in registration order and turns typed lines into calls on them. A line is
 * trimmed, split into a first word and the rest, and sent to a built-in (help, get, set) or to a
 * command or action found by exact name. Fields go through the reflection layer as JSON, with a
 * refresh of the command before its values are read. Answers come back as a ConsoleResult, which
 * running a line also logs. A depth counter for running lines decides whether a removed command is
 * freed at once or parked until the outermost line ends.
 */
#include "platform/console/console_registry.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/console/console_field_context.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"

namespace platform {
namespace {

// Dispatch compares against the same words before it looks for commands. A word added there
// belongs here too, or a command could register under it and never be reached by typing.
constexpr std::string_view kBuiltIns[] = {"help", "get", "set"};
constexpr const char* kSetUsage =
    "usage: set NAME.FIELD VALUE, with VALUE as JSON (true, 3, 0.5, \"text\", [1, 2, 3]) or a bare word";

bool IsSpace(char aC) {
    return aC == ' ' || aC == '\t' || aC == '\r' || aC == '\n';
}

// Returns a view into the caller's text, so nothing is copied and the result lives only as long as
// that text. Blank input gives an empty view.
std::string_view Trim(std::string_view aText) {
    while (!aText.empty() && IsSpace(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && IsSpace(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

// The first word and the rest of the line (trimmed).
std::pair<std::string_view, std::string_view> SplitWord(std::string_view aText) {
    // Expects text without leading space, since a leading space would give an empty first word.
    // Inner spaces of the rest survive: "player.name Bob Smith" gives "player.name" and "Bob
    // Smith", which is how a bare text value may hold several words.
    size_t end = 0;
    while (end < aText.size() && !IsSpace(aText[end]))
        ++end;
    return {aText.substr(0, end), Trim(aText.substr(end))};
}

// "name.member" into its two parts; no dot gives an empty member and hasDot false.
struct Target {
    std::string_view command;
    std::string_view member;
    // Tells "save" from "save.": both have an empty member, but only the first means the command
    // itself.
    bool hasDot = false;
};
Target SplitTarget(std::string_view aWord) {
    // Splits at the first dot, so "save.a.b" gives "save" and "a.b".
    const size_t dot = aWord.find('.');
    if (dot == std::string_view::npos) return {aWord, {}, false};
    return {aWord.substr(0, dot), aWord.substr(dot + 1), true};
}

std::string Lower(std::string_view aText) {
    std::string out(aText);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char outside ASCII may be.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Text typed as a value: JSON, or a bare word taken as text (set player.name Bob). Text that looks like
// JSON but does not parse is an error rather than silently becoming a string.
bool ParseValue(std::string_view aText, Json& aOut, std::string& aError) {
    // With exceptions off, a failed parse gives a discarded value. Words that are valid JSON win
    // over text: true becomes a boolean and null a JSON null, so the text "true" has to be typed
    // with its quotes.
    aOut = Json::parse(aText.begin(), aText.end(), nullptr, false);
    if (!aOut.is_discarded()) return true;
    // The first character decides how a failed parse is taken. Bob starts like no number, string,
    // array or object and becomes the text "Bob", while -5x starts with '-' and is refused.
    const char first = aText.empty() ? '\0' : aText.front();
    const bool looksLikeJson =
        first == '[' || first == '{' || first == '"' || first == '-' || (first >= '0' && first <= '9');
    if (!looksLikeJson) {
        aOut = std::string(aText);
        return true;
    }
    try {
        // Parses the same text a second time, now with exceptions on, just to obtain the parser's
        // message.
        const Json unused = Json::parse(aText.begin(), aText.end());
        (void)unused;
    } catch (const std::exception& e) {
        std::string why = e.what();
        // nlohmann's messages start with "[json.exception.parse_error.101] ".
        if (const size_t close = why.find("] "); why.starts_with("[json.") && close != std::string::npos)
            why.erase(0, close + 2);
        aError = "'" + std::string(aText) + "' is not a valid JSON value (" + why + ")";
        return false;
    }
    aError = "'" + std::string(aText) + "' is not a valid JSON value";
    return false;
}

std::string FieldList(const ConsoleCommand& aCommand) {
    std::string out;
    // An empty result means the command has no fields, which UnknownField words differently.
    for (const FieldInfo* f : aCommand.GetType().Fields()) {
        if (!out.empty()) out += ", ";
        out += f->Name();
    }
    return out;
}

std::string ActionList(const ConsoleCommand& aCommand) {
    std::string out;
    for (const ConsoleCommand::Action& a : aCommand.actions()) {
        if (!out.empty()) out += ", ";
        out += a.name;
    }
    return out;
}

}  // namespace

ConsoleRegistry& ConsoleRegistry::Current() {
    // Never destroyed: commands are objects, and the object handle table may be gone by the time
    // static destructors would run.
    static ConsoleRegistry* registry = new ConsoleRegistry();
    return *registry;
}

ConsoleRegistry::ConsoleRegistry() = default;
ConsoleRegistry::~ConsoleRegistry() = default;

bool ConsoleRegistry::IsBuiltIn(std::string_view aWord) {
    // The comparison is exact, so "Help" with a capital is not a built-in word.
    return std::find(std::begin(kBuiltIns), std::end(kBuiltIns), aWord) != std::end(kBuiltIns);
}

ConsoleCommand* ConsoleRegistry::Register(std::unique_ptr<ConsoleCommand> aCommand) {
    if (!aCommand) {
        log::Error("[Console] Register was given no command.");
        return nullptr;
    }
    // Refers into the command, so it may be used only while aCommand still owns it. On each
    // refusal below, the command is destroyed along with the parameter.
    const std::string& name = aCommand->name();
    if (!ConsoleCommand::IsValidName(name)) {
        log::Error("[Console] a command named '" + name +
                   "' could not be typed; name it with letters, digits, '_' or '-' (no spaces or dots).");
        return nullptr;
    }
    if (IsBuiltIn(name)) {
        log::Error("[Console] '" + name + "' is a word of the console itself (help, get, set); give the " +
                   std::string(aCommand->GetType().Name()) + " command another name.");
        return nullptr;
    }
    if (Find(name)) {
        log::Error("[Console] a command named '" + name + "' is registered already; the second " +
                   std::string(aCommand->GetType().Name()) + " is not registered.");
        return nullptr;
    }
    _commands.push_back(std::move(aCommand));
    // The command is allocated on its own, so this pointer stays valid when the vector grows or
    // other commands are removed.
    return _commands.back().get();
}

bool ConsoleRegistry::Unregister(std::string_view aName) {
    auto it = std::find_if(_commands.begin(), _commands.end(),
                           [&](const std::unique_ptr<ConsoleCommand>& c) { return c->name() == aName; });
    if (it == _commands.end()) return false;
    // A command may remove itself (or another) from its own Execute: keep it alive until the line ends.
    if (_running > 0) _retired.push_back(std::move(*it));
    // After a move into _retired the slot holds null and erasing frees nothing; otherwise this
    // erase destroys the command. Either way Find no longer sees it.
    _commands.erase(it);
    return true;
}

void ConsoleRegistry::Clear() {
    // Goes through Unregister so that clearing from inside a running command also parks the
    // commands instead of freeing them. Taking the last one each time leaves nothing to shift.
    while (!_commands.empty())
        Unregister(_commands.back()->name());
}

ConsoleCommand* ConsoleRegistry::Find(std::string_view aName) const {
    for (const auto& c : _commands) {
        if (c->name() == aName) return c.get();
    }
    return nullptr;
}

ConsoleResult ConsoleRegistry::Run(std::string_view aLine) {
    const std::string_view line = Trim(aLine);
    // A blank line succeeds without being echoed or logged.
    if (line.empty()) return ConsoleResult::Ok();
    log::Info("[Console] > " + std::string(line));
    // A counter rather than a flag, because a command may call Run itself. The inner line takes it
    // from 1 to 2 and back to 1, so parked commands stay alive until the outer line brings it to
    // 0.
    ++_running;
    ConsoleResult result = Dispatch(line);
    if (--_running == 0) _retired.clear();
    // A command that ran without trouble returns no text, so only its echo appears in the log.
    // Failures are logged as warnings.
    if (!result.text.empty()) {
        log::Write(result.ok ? LogLevel::Info : LogLevel::Warning, "[Console] " + result.text);
    }
    return result;
}

ConsoleResult ConsoleRegistry::Dispatch(std::string_view aLine) {
    const auto [word, rest] = SplitWord(aLine);
    // Built-in words are tried before command names.
    if (word == "help") return Help(rest);
    if (word == "get") return Get(rest);
    if (word == "set") return Set(rest);

    const Target t = SplitTarget(word);
    ConsoleCommand* command = Find(t.command);
    if (!command) return UnknownCommand(t.command);
    // Checked after the lookup, so a mistyped name is reported as unknown even with text behind
    // it. For a known command, "save now" fails without executing anything.
    if (!rest.empty()) {
        return ConsoleResult::Fail("'" + std::string(word) +
                                   "' takes nothing after it; to change a field: set " + command->name() +
                                   ".FIELD VALUE");
    }
    // A null action stands for Execute. "save." does have a dot, so it goes on to the action
    // lookup with an empty name.
    if (!t.hasDot) return Invoke(*command, nullptr);
    const ConsoleCommand::Action* action = command->FindAction(t.member);
    if (!action) {
        const std::string actions = ActionList(*command);
        return ConsoleResult::Fail("command '" + command->name() + "' has no action '" +
                                   std::string(t.member) + "'" +
                                   (actions.empty() ? " (it has none)" : " (actions: " + actions + ")"));
    }
    return Invoke(*command, action);
}

ConsoleResult ConsoleRegistry::Invoke(ConsoleCommand& aCommand, const ConsoleCommand::Action* aAction) {
    const std::string what = aAction ? aCommand.name() + "." + aAction->name : aCommand.name();
    // An exception thrown by a command becomes a failed result, so a faulty command does not
    // unwind through the console into the frame that typed it.
    try {
        if (aAction) {
            aAction->run();
        } else {
            aCommand.Execute();
        }
    } catch (const std::exception& e) {
        return ConsoleResult::Fail("'" + what + "' failed: " + e.what());
    } catch (...) {
        return ConsoleResult::Fail("'" + what + "' failed with an exception that is not a std::exception");
    }
    return ConsoleResult::Ok();
}

ConsoleResult ConsoleRegistry::Help(std::string_view aArgument) const {
    if (aArgument.empty()) {
        std::string out = "commands:";
        if (_commands.empty()) out += " none registered";
        for (const auto& c : _commands) {
            out += "\n  " + c->name();
            if (!c->description().empty()) out += " - " + c->description();
        }
        out +=
            "\ntype NAME to execute a command, NAME.ACTION for one of its actions, get NAME[.FIELD] and set "
            "NAME.FIELD VALUE for its fields, help NAME for its fields and actions";
        return ConsoleResult::Ok(std::move(out));
    }
    // The whole argument is taken as a command name, without splitting at a dot.
    const ConsoleCommand* c = Find(aArgument);
    if (!c) return UnknownCommand(aArgument);
    std::string out = c->name();
    if (!c->description().empty()) out += " - " + c->description();
    // Done once before the loop, so the values listed come from one refresh.
    const_cast<ConsoleCommand*>(c)->RefreshFields();
    const FieldSet& fields = c->GetType().Fields();
    if (fields.empty()) out += "\n  no fields";
    for (const FieldInfo* f : fields) {
        Json value;
        // Messages reported while writing the value collect in this context and are not added to
        // the help text.
        detail::ConsoleFieldContext context;
        f->Write(FieldInstance(*c), value, context);
        out += "\n  " + f->Name() + " (" + f->TypeName() +
               (c->IsReadOnlyField(f->Name()) ? ", read-only" : "") + ") = " + json_io::Dump(value);
    }
    const std::string actions = ActionList(*c);
    out += "\n  actions: " + (actions.empty() ? std::string("none") : actions);
    return ConsoleResult::Ok(std::move(out));
}

ConsoleResult ConsoleRegistry::Get(std::string_view aArgument) const {
    const auto [word, rest] = SplitWord(aArgument);
    // Exactly one word is accepted; "get save extra" gives the usage.
    if (word.empty() || !rest.empty()) return ConsoleResult::Fail("usage: get NAME or get NAME.FIELD");
    const Target t = SplitTarget(word);
    const ConsoleCommand* command = Find(t.command);
    if (!command) return UnknownCommand(t.command);
    Json value;
    if (!t.hasDot) {
        const_cast<ConsoleCommand*>(command)->RefreshFields();
        detail::ConsoleFieldContext context;
        WriteFields(*command, value, &context);
        return ConsoleResult::Ok(command->name() + " = " + json_io::Dump(value));
    }
    // "get save." also comes here, with an empty member that is then looked up as a field.
    ConsoleResult r = GetFieldValue(*command, t.member, value);
    if (!r.ok) return r;
    return ConsoleResult::Ok(std::string(word) + " = " + json_io::Dump(value));
}

ConsoleResult ConsoleRegistry::Set(std::string_view aArgument) {
    const auto [word, valueText] = SplitWord(aArgument);
    const Target t = SplitTarget(word);
    // An empty text value must be typed as "", since nothing after the field counts as missing.
    if (word.empty() || !t.hasDot || t.member.empty() || valueText.empty())
        return ConsoleResult::Fail(kSetUsage);
    ConsoleCommand* command = Find(t.command);
    if (!command) return UnknownCommand(t.command);
    // Looked up before the value is parsed, so a wrong field name is reported ahead of a malformed
    // value.
    if (!command->GetType().Fields().Find(t.member)) return UnknownField(*command, t.member);
    Json value;
    std::string error;
    if (!ParseValue(valueText, value, error)) {
        return ConsoleResult::Fail("cannot set " + std::string(word) + ": " + error);
    }
    return SetFieldValue(*command, t.member, value);
}

ConsoleResult ConsoleRegistry::GetFieldValue(const ConsoleCommand& aCommand, std::string_view aField,
                                             Json& aOut) const {
    // An unknown field returns before the refresh and leaves aOut untouched.
    const FieldInfo* f = aCommand.GetType().Fields().Find(aField);
    if (!f) return UnknownField(aCommand, aField);
    // Refreshing a mirror of live state does not change what the command is.
    const_cast<ConsoleCommand&>(aCommand).RefreshFields();
    detail::ConsoleFieldContext context;
    f->Write(FieldInstance(aCommand), aOut, context);
    return ConsoleResult::Ok();
}

ConsoleResult ConsoleRegistry::SetFieldValue(ConsoleCommand& aCommand, std::string_view aField,
                                             const Json& aValue) {
    const FieldInfo* f = aCommand.GetType().Fields().Find(aField);
    if (!f) return UnknownField(aCommand, aField);
    const std::string target = aCommand.name() + "." + f->Name();
    if (aCommand.IsReadOnlyField(f->Name())) return ConsoleResult::Fail(target + " can be read but not set");
    // Brings mirrored fields up to date first, so the check and the write start from the live
    // state.
    aCommand.RefreshFields();
    detail::ConsoleFieldContext context;
    context.SetPrefix("cannot set " + target + " to " + json_io::Dump(aValue) + ": ");
    // The order matters: Read is skipped when Check refuses the value. Both report into the same
    // context, whose text becomes the answer.
    if (!f->Check(aValue, context) || !f->Read(FieldInstance(aCommand), aValue, context)) {
        return ConsoleResult::Fail(context.text().empty() ? "cannot set " + target : context.text());
    }
    if (std::string refused = aCommand.ApplyField(f->Name()); !refused.empty()) {
        aCommand.RefreshFields();
        return ConsoleResult::Fail("cannot set " + target + ": " + refused);
    }
    // The answer is written from the field after another refresh, not from aValue, so it shows
    // what the command holds now, even if applying the value adjusted it.
    aCommand.RefreshFields();
    Json now;
    f->Write(FieldInstance(aCommand), now, context);
    return ConsoleResult::Ok(target + " = " + json_io::Dump(now));
}

ConsoleResult ConsoleRegistry::UnknownCommand(std::string_view aName) const {
    std::string text = "unknown command '" + std::string(aName) + "'";
    const std::string typed = Lower(aName);
    for (const auto& c : _commands) {
        const std::string name = Lower(c->name());
        // Matches a prefix in either direction, ignoring case: "sav" and "saves" both suggest
        // save, and so does "SAVE", which the exact lookup misses. Empty input is excluded because
        // every name starts with it. The first match in registration order is the one suggested.
        if (!typed.empty() && (name.starts_with(typed) || typed.starts_with(name))) {
            text += "; did you mean '" + c->name() + "'?";
            break;
        }
    }
    return ConsoleResult::Fail(text + "; 'help' lists the commands");
}

ConsoleResult ConsoleRegistry::UnknownField(const ConsoleCommand& aCommand, std::string_view aField) const {
    const std::string fields = FieldList(aCommand);
    return ConsoleResult::Fail("command '" + aCommand.name() + "' has no field '" + std::string(aField) +
                               "'" + (fields.empty() ? " (it has none)" : " (fields: " + fields + ")"));
}

}  // namespace platform
