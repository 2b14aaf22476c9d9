#pragma once
// Internal: the debug console's window, built with Dear ImGui in every frame the console is open: each
// command with its description, field widgets and buttons, the log pane, and the command line with its
// history (Up / Down).
//
// Buttons and the command line do not run anything while the window is being built: they leave the
// line to run, and RunPending runs it afterwards through the registry's text path, so a button and the
// same line typed do exactly the same, and a command may change the registry the window was walking.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiInputTextCallbackData;

namespace platform {
class ConsoleCommand;
class ConsoleLog;
class ConsoleRegistry;
class FieldInfo;
}  // namespace platform

namespace platform::detail {

class ConsoleView {
public:
    ConsoleView(ConsoleRegistry& aRegistry, ConsoleLog& aLog);

    // Builds the window in the current ImGui frame. aOpen goes false when its close button is clicked;
    // aJustOpened puts the keyboard on the command line.
    void Build(bool& aOpen, bool aJustOpened);
    // Runs the line the frame asked for, if any.
    void RunPending();

    // Where a widget was in the last frame built, its centre in ImGui's coordinates: "save" names the
    // Execute button, "save.WriteData" an action's button, "save.someValue" a field's widget. False when
    // it was not shown.
    bool FindWidget(std::string_view aName, float& aX, float& aY) const;
    // What is typed on the command line now.
    std::string_view commandLine() const { return _line; }

private:
    enum class SpotKind : uint8_t { Execute, Action, Field };
    struct WidgetSpot {
        const ConsoleCommand* command;
        SpotKind kind;
        int index;  // of the action or the field
        float x0, y0, x1, y1;
    };

    void BuildCommand(ConsoleCommand& aCommand);
    void BuildField(ConsoleCommand& aCommand, const FieldInfo& aField, int aIndex);
    void BuildButton(const char* aLabel, ConsoleCommand& aCommand, int aAction);
    void NoteSpot(const ConsoleCommand& aCommand, SpotKind aKind, int aIndex);
    void BuildLog();
    void BuildCommandLine(bool aFocus);
    void Submit(std::string_view aLine);
    static int HistoryCallback(ImGuiInputTextCallbackData* aData);

    ConsoleRegistry& _registry;
    ConsoleLog& _log;
    std::vector<WidgetSpot> _spots;
    std::string _pending;
    bool _hasPending = false;
    char _line[512] = {};
    std::vector<std::string> _history;
    int _historyPos = -1;
    uint64_t _seenLines = 0;
    bool _refocusLine = false;
};

}  // namespace platform::detail
