/*
 * Draws the console window for one ImGui frame and records what the user asked to run. Build lays
 * out the commands, the log and the command line, and a button or an entered line leaves its text
 * in _pending; RunPending hands that text to the registry later, when the walk over its commands
 * has ended. Field edits do not wait: they go to the registry at once through SetFieldValue. Build
 * also notes where each visible widget lies, and FindWidget answers from those spots until the
 * next Build replaces them.
 */
#include "platform/console/console_view.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/console/console_log.h"
#include "platform/console/console_registry.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"

namespace platform::detail {
namespace {

// Submit drops the oldest line before it would exceed this, so the space reserved in the
// constructor is enough.
constexpr size_t kHistorySize = 32;

ImVec4 LevelColor(LogLevel aLevel) {
    switch (aLevel) {
        case LogLevel::Info:
            return ImVec4(0.86f, 0.86f, 0.86f, 1.0f);
        case LogLevel::Warning:
            return ImVec4(1.0f, 0.78f, 0.28f, 1.0f);
        case LogLevel::Error:
        case LogLevel::Assert:
            return ImVec4(1.0f, 0.42f, 0.38f, 1.0f);
    }
    // Reached only by a level that has no case above.
    return ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
}

// Field edits do not pass through Run, which would echo their result, so a refused value is logged
// here. A success stays silent, since the widget shows the new value.
void Report(const ConsoleResult& aResult) {
    if (!aResult.ok) log::Warning("[Console] " + aResult.text);
}

}  // namespace

ConsoleView::ConsoleView(ConsoleRegistry& aRegistry, ConsoleLog& aLog) : _registry(aRegistry), _log(aLog) {
    _spots.reserve(64);
    _pending.reserve(256);
    _history.reserve(kHistorySize);
}

void ConsoleView::Build(bool& aOpen, bool aJustOpened) {
    // Cleared before the early return below, so a collapsed window leaves no spots from an older
    // frame to be found.
    _spots.clear();
    const ImGuiIO& io = ImGui::GetIO();
    const ImVec2 display = io.DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    // A 1280 x 720 display gives 1264 x 504; a tiny one stops at 200 x 160. FirstUseEver leaves
    // the window alone once the user has moved or resized it.
    ImGui::SetNextWindowSize(ImVec2(std::max(200.0f, display.x - 16.0f), std::max(160.0f, display.y * 0.7f)),
                             ImGuiCond_FirstUseEver);
    if (aJustOpened) ImGui::SetNextWindowFocus();
    if (!ImGui::Begin("Debug console", &aOpen)) {
        // ImGui wants End for each Begin, even when Begin returns false.
        ImGui::End();
        return;
    }
    const float lineHeight = ImGui::GetFrameHeightWithSpacing();
    // Commands above, then the log, then the command line at the bottom.
    const float commandsHeight = std::max(lineHeight * 3.0f, ImGui::GetContentRegionAvail().y * 0.5f);
    if (ImGui::BeginChild("commands", ImVec2(0.0f, commandsHeight), true)) {
        if (_registry.commands().empty()) ImGui::TextDisabled("No commands registered.");
        for (const auto& c : _registry.commands())
            BuildCommand(*c);
    }
    ImGui::EndChild();
    BuildLog();
    BuildCommandLine(aJustOpened);
    ImGui::End();
}

void ConsoleView::BuildCommand(ConsoleCommand& aCommand) {
    // The address keeps the IDs of different commands apart; without it, every "Execute" button
    // would share one ID.
    ImGui::PushID(&aCommand);
    if (ImGui::CollapsingHeader(aCommand.name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        if (!aCommand.description().empty()) ImGui::TextDisabled("%s", aCommand.description().c_str());
        ImGui::PushItemWidth(ImGui::GetFontSize() * 12.0f);
        const FieldSet& fields = aCommand.GetType().Fields();
        for (size_t i = 0; i < fields.size(); ++i)
            BuildField(aCommand, *fields[i], static_cast<int>(i));
        ImGui::PopItemWidth();
        // Index -1 stands for Execute, because the actions count from 0.
        BuildButton("Execute", aCommand, -1);
        const auto& actions = aCommand.actions();
        for (size_t i = 0; i < actions.size(); ++i) {
            ImGui::SameLine();
            BuildButton(actions[i].name.c_str(), aCommand, static_cast<int>(i));
        }
    }
    ImGui::PopID();
}

// The value is read afresh from the registry in each frame, so a change made elsewhere shows by
// itself. Its JSON type picks the widget. A field that cannot be read gets neither a widget nor a
// spot.
void ConsoleView::BuildField(ConsoleCommand& aCommand, const FieldInfo& aField, int aIndex) {
    Json value;
    if (!_registry.GetFieldValue(aCommand, aField.Name(), value).ok) return;
    const char* label = aField.Name().c_str();
    const std::string& name = aField.Name();
    // Simple values get a widget of their own; anything else is edited as JSON text (Return applies).
    if (value.is_boolean()) {
        bool b = value.get<bool>();
        if (ImGui::Checkbox(label, &b)) Report(_registry.SetFieldValue(aCommand, name, Json(b)));
    } else if (value.is_number_unsigned()) {
        // is_number_integer is true for unsigned values as well, so this case must stay ahead of
        // the signed one, where values above the int64_t maximum would not fit.
        uint64_t u = value.get<uint64_t>();
        const uint64_t step = 1;
        if (ImGui::InputScalar(label, ImGuiDataType_U64, &u, &step)) {
            Report(_registry.SetFieldValue(aCommand, name, Json(u)));
        }
    } else if (value.is_number_integer()) {
        int64_t i = value.get<int64_t>();
        const int64_t step = 1;
        if (ImGui::InputScalar(label, ImGuiDataType_S64, &i, &step)) {
            Report(_registry.SetFieldValue(aCommand, name, Json(i)));
        }
    } else if (value.is_number_float()) {
        double d = value.get<double>();
        if (ImGui::InputDouble(label, &d, 0.0, 0.0, "%.6g"))
            Report(_registry.SetFieldValue(aCommand, name, Json(d)));
    } else if (value.is_string()) {
        std::string s = value.get<std::string>();
        if (ImGui::InputText(label, &s)) Report(_registry.SetFieldValue(aCommand, name, Json(s)));
    } else {
        // The text is rebuilt in each frame, but ImGui keeps its own copy while the box is being
        // edited, so half-typed JSON survives until Return.
        std::string text = json_io::Dump(value);
        if (ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
            // With exceptions turned off by the last argument, bad text comes back as a discarded
            // value instead of throwing.
            Json parsed = Json::parse(text, nullptr, false);
            if (parsed.is_discarded()) {
                log::Warning("[Console] " + aCommand.name() + "." + name + ": '" + text +
                             "' is not valid JSON");
            } else {
                Report(_registry.SetFieldValue(aCommand, name, parsed));
            }
        }
    }
    // Must follow the widget directly: NoteSpot measures the last item, which after the next lines
    // would be the type label.
    NoteSpot(aCommand, SpotKind::Field, aIndex);
    ImGui::SameLine();
    ImGui::TextDisabled("%s", aField.TypeName().c_str());
}

void ConsoleView::NoteSpot(const ConsoleCommand& aCommand, SpotKind aKind, int aIndex) {
    // Only what can be clicked: not what the commands pane has scrolled out of sight.
    if (!ImGui::IsItemVisible()) return;
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    // The command's address is kept for comparison only. FindWidget never follows it, since the
    // command may be freed before the next Build.
    _spots.push_back({&aCommand, aKind, aIndex, min.x, min.y, max.x, max.y});
}

void ConsoleView::BuildButton(const char* aLabel, ConsoleCommand& aCommand, int aAction) {
    // The index separates an action that happens to be called "Execute" from the Execute button
    // itself.
    ImGui::PushID(aAction);
    const bool clicked = ImGui::Button(aLabel);
    ImGui::PopID();
    NoteSpot(aCommand, aAction < 0 ? SpotKind::Execute : SpotKind::Action, aAction);
    if (clicked) {
        // Builds the same text a user would type, such as "save" or "save.WriteData". There is
        // room for one line, so a later request in the same frame replaces this one.
        _pending = aCommand.name();
        if (aAction >= 0) {
            _pending += '.';
            _pending += aCommand.actions()[static_cast<size_t>(aAction)].name;
        }
        _hasPending = true;
    }
}

void ConsoleView::BuildLog() {
    ImGui::TextUnformatted("Log");
    ImGui::SameLine();
    if (ImGui::SmallButton("Clear")) _log.Clear();
    // A negative child height leaves that much free below: the command line's row and the
    // separator's spacing.
    const float footer = ImGui::GetFrameHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
    if (ImGui::BeginChild("log", ImVec2(0.0f, -footer), true)) {
        // Follow new lines while the pane is scrolled to the bottom; stay put while reading further up.
        const bool atBottom = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f;
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4.0f, 1.0f));
        // Long lines wrap at the pane's edge: a portrait screen has little width.
        ImGui::PushTextWrapPos(0.0f);
        for (int i = 0; i < _log.size(); ++i) {
            const ConsoleLog::Line& line = _log.At(i);
            ImGui::PushStyleColor(ImGuiCol_Text, LevelColor(line.level));
            // Passing both ends prints the text as it is, so a percent sign in a log line is not
            // read as a format.
            ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
            ImGui::PopStyleColor();
        }
        ImGui::PopTextWrapPos();
        ImGui::PopStyleVar();
        // The scroll position was read before this frame's lines were laid out, so a new line does
        // not itself count as having scrolled away. The count is stored even when the pane stays
        // put, so lines that arrived during reading do not pull it down later.
        if (_seenLines != _log.added() && atBottom) ImGui::SetScrollHereY(1.0f);
        _seenLines = _log.added();
    }
    ImGui::EndChild();
}

void ConsoleView::BuildCommandLine(bool aFocus) {
    ImGui::Separator();
    // Focuses the item that comes next, so it has to precede the input box; the call with -1
    // further down means the item just built.
    if (aFocus || _refocusLine) ImGui::SetKeyboardFocusHere();
    _refocusLine = false;
    const float runWidth = ImGui::CalcTextSize("Run").x + ImGui::GetStyle().FramePadding.x * 2.0f;
    // A negative width stops the box that far from the right edge, leaving room for the Run button
    // and the gap before it.
    ImGui::PushItemWidth(-(runWidth + ImGui::GetStyle().ItemSpacing.x));
    const ImGuiInputTextFlags flags =
        ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
    const bool entered =
        ImGui::InputTextWithHint("##line", "help, NAME, NAME.ACTION, set NAME.FIELD VALUE", _line,
                                 sizeof(_line), flags, &ConsoleView::HistoryCallback, this);
    // Return leaves the line; take the keyboard straight back for the next one.
    if (entered) ImGui::SetKeyboardFocusHere(-1);
    ImGui::PopItemWidth();
    ImGui::SameLine();
    const bool clicked = ImGui::Button("Run");
    if (clicked) _refocusLine = true;
    if (entered || clicked) {
        // The view points into _line, so Submit must copy the text before the buffer is emptied.
        Submit(_line);
        _line[0] = '\0';
    }
}

// Trims spaces at both ends, so "  help  " becomes "help" (b = 2, e = 6). A blank line changes
// neither the history nor the pending line. A line equal to the newest history entry is run but
// not stored twice.
void ConsoleView::Submit(std::string_view aLine) {
    size_t b = 0, e = aLine.size();
    while (b < e && aLine[b] == ' ')
        ++b;
    while (e > b && aLine[e - 1] == ' ')
        --e;
    if (b == e) return;
    const std::string_view line = aLine.substr(b, e - b);
    if (_history.empty() || _history.back() != line) {
        if (_history.size() == kHistorySize) _history.erase(_history.begin());
        _history.emplace_back(line);
    }
    // -1 means that no history entry is shown, so the next Up starts at the newest.
    _historyPos = -1;
    _pending.assign(line);
    _hasPending = true;
}

// With three entries, Up goes from -1 to 2, 1 and 0 and then stays at 0. Down from 2 reaches 3,
// which wraps to -1 and empties the line.
int ConsoleView::HistoryCallback(ImGuiInputTextCallbackData* aData) {
    ConsoleView& self = *static_cast<ConsoleView*>(aData->UserData);
    if (aData->EventFlag != ImGuiInputTextFlags_CallbackHistory || self._history.empty()) return 0;
    const int count = static_cast<int>(self._history.size());
    const int previous = self._historyPos;
    if (aData->EventKey == ImGuiKey_UpArrow) {
        self._historyPos = self._historyPos < 0 ? count - 1 : std::max(0, self._historyPos - 1);
    } else if (aData->EventKey == ImGuiKey_DownArrow) {
        if (self._historyPos >= 0 && ++self._historyPos >= count) self._historyPos = -1;
    }
    // Nothing moved, so the typed text is kept, as with Down when no entry is being shown.
    if (previous == self._historyPos) return 0;
    // ImGui owns the buffer during the callback; these helpers keep its length and cursor in step
    // with the text.
    aData->DeleteChars(0, aData->BufTextLen);
    if (self._historyPos >= 0)
        aData->InsertChars(0, self._history[static_cast<size_t>(self._historyPos)].c_str());
    return 0;
}

void ConsoleView::RunPending() {
    if (!_hasPending) return;
    // Lowered before the run, so the same request is not taken up again by a call made from inside
    // the command.
    _hasPending = false;
    _registry.Run(_pending);
}

// Splits at the first dot: "save.WriteData" looks for a member of "save", and a name without a dot
// means the Execute button. BuildCommand notes fields ahead of buttons, so a field wins over an
// action of the same name.
bool ConsoleView::FindWidget(std::string_view aName, float& aX, float& aY) const {
    const size_t dot = aName.find('.');
    // Through the registry: a spot may name a command that has been removed since.
    const ConsoleCommand* command = _registry.Find(aName.substr(0, dot));
    if (!command) return false;
    const bool bare = dot == std::string_view::npos;
    const std::string_view member = bare ? std::string_view() : aName.substr(dot + 1);
    const auto& actions = command->actions();
    const FieldSet& fields = command->GetType().Fields();
    for (const WidgetSpot& s : _spots) {
        if (s.command != command) continue;
        // Execute's -1 turns into a huge number here, but that case does not use it. The others
        // check the bounds, as the lists may have changed since the spot was noted.
        const size_t i = static_cast<size_t>(s.index);
        bool match = false;
        switch (s.kind) {
            case SpotKind::Execute:
                match = bare;
                break;
            case SpotKind::Action:
                match = !bare && i < actions.size() && actions[i].name == member;
                break;
            case SpotKind::Field:
                match = !bare && i < fields.size() && fields[i]->Name() == member;
                break;
        }
        if (!match) continue;
        aX = (s.x0 + s.x1) * 0.5f;
        aY = (s.y0 + s.y1) * 0.5f;
        return true;
    }
    return false;
}

}  // namespace platform::detail
