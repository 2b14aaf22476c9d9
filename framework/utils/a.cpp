/*
 * Turns a log call into one marked-up line and passes it to the platform log. The public calls fix
 * the importance, channel, kind and force flags and go through Emit, which has CompileMessage
 * filter and compose the text and then picks the platform level by kind. Assert takes its own
 * route, without the verbosity filter. All composing shares one static string, so it has to be
 * cleared before a message is built and must not be used by two messages at once.
 */
#include "framework/utils/a.h"

#include "platform/core/log.h"

namespace moxwork::utils {
namespace {
constexpr std::string_view kEditorPrefix = "[Editor] ";
constexpr std::string_view kVerboseColor = "<color=#666666>";
constexpr std::string_view kSenderColor = "<color=#6b854a>";
constexpr std::string_view kSenderColorImportant = "<color=#785814>";
constexpr std::string_view kStar = "<b><color=#f4c560><size=14>\xE2\x98\x85 </size></color></b>";
constexpr std::string_view kArrow = " \xE2\x96\xBA ";

// One builder shared by every message, emptied after each (the logger runs on the main thread only).
std::string& Builder() {
    static std::string builder;
    return builder;
}

// Forcing overrides every level listed here, but not A::enabled, which CompileMessage checks
// first. For example, at ErrorsAndWarnings a warning passes, while an ordinary message needs
// aForce.
bool Passes(Verbosity aLevel, A::LogKind aKind, bool aIsVerbose, bool aForce) {
    switch (aLevel) {
        case Verbosity::None:
            return aForce;
        case Verbosity::Verbose:
            return true;
        case Verbosity::Normal:
            return !aIsVerbose || aForce;
        case Verbosity::ErrorsAndWarnings:
            return aKind != A::LogKind::Normal || aForce;
        case Verbosity::Errors:
            return aKind == A::LogKind::Error || aForce;
    }
    // Reached only when aLevel holds none of the listed values; the message is then dropped even
    // if forced.
    return false;
}

// Drops everything from a '<' to the next '>', whether it is markup or not; a '<' with no '>'
// after it is kept. "<b>Hi</b> 1 < 2" becomes "Hi 1 < 2", but "a < b > c" loses its middle part.
void StripInto(std::string_view aText, std::string& aOut) {
    // The output is emptied before the input is read, so aText must not view aOut.
    aOut.clear();
    size_t i = 0;
    while (i < aText.size()) {
        if (aText[i] == '<') {
            size_t close = aText.find('>', i + 1);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        aOut.push_back(aText[i++]);
    }
}
// The composed text as it is logged (without its markup when asked), leaving the builder empty.
void TakeText(std::string& aBuilder, std::string& aOut) {
    if (A::stripHtmlTags) {
        StripInto(aBuilder, aOut);
    } else {
        // Copied rather than moved, so the shared builder keeps its buffer for the next message.
        aOut = aBuilder;
    }
    aBuilder.clear();
}
}  // namespace

std::string A::StripTags(std::string_view aText) {
    std::string out;
    StripInto(aText, out);
    return out;
}

// Opens the importance tags, then the colour, then writes the sender and message, and closes the
// tags in reverse order. A plain message "Hi" from "[X]" becomes "<color=#6b854a>[X]</color> ►
// Hi". A dropped message returns success = false, which is how callers tell it from an empty text.
A::LogResult A::CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind, std::string_view aSender,
                               std::string_view aMessage, bool aIsVerbose, std::string_view aHexColor,
                               bool aForce) {
    // Comes before the verbosity test, so forced messages are silenced too while logging is
    // disabled.
    if (!enabled) return {};
    const Verbosity level = aIsEditor ? editorVerbosity : verbosity;
    if (!Passes(level, aLogKind, aIsVerbose, aForce)) return {};

    const bool important = aImportance == 1;
    const bool high = aImportance == 0;
    std::string& b = Builder();
    b.clear();
    if (important || high) {
        b += kStar;
        b += important ? "<b>" : "<size=14><b>";
    }
    bool colorOpened = false;
    // The verbose colour takes precedence over aHexColor, so at most one outer colour tag is
    // opened and one closing tag is enough.
    if (aIsVerbose) {
        b += kVerboseColor;
        colorOpened = true;
    } else if (!aHexColor.empty()) {
        b += "<color=";
        // Callers may pass the colour with or without the mark: "ff0000" and "#ff0000" give the
        // same tag.
        if (aHexColor.front() != '#') b += '#';
        b += aHexColor;
        b += '>';
        colorOpened = true;
    }
    if (aIsEditor) b += kEditorPrefix;
    if (!aSender.empty()) {
        if (!aIsVerbose && (important || high)) {
            b += kSenderColorImportant;
        } else {
            b += kSenderColor;
        }
        // The sender's colour is closed right after its name, so the message falls back to the
        // outer colour, if there is one.
        b += aSender;
        b += "</color>";
        b += kArrow;
    }
    b += aMessage;
    // The colour was opened inside the bold and size tags, so it has to be closed before them to
    // keep the nesting valid.
    if (colorOpened) b += "</color>";
    if (important) b += "</b>";
    if (high) b += "</b></size>";

    LogResult result;
    result.success = true;
    TakeText(b, result.message);
    return result;
}

void A::Emit(int aImportance, bool aIsEditor, LogKind aLogKind, std::string_view aSender,
             std::string_view aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce,
             Context aContext) {
    LogResult r =
        CompileMessage(aImportance, aIsEditor, aLogKind, aSender, aMessage, aIsVerbose, aHexColor, aForce);
    if (!r.success) return;
    switch (aLogKind) {
        case LogKind::Normal:
            platform::log::Info(r.message, aContext);
            break;
        case LogKind::Warning:
            platform::log::Warning(r.message, aContext);
            break;
        case LogKind::Error:
            platform::log::Error(r.message, aContext);
            break;
    }
}

void A::Log(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(-1, false, LogKind::Normal, s, m, false, h, false, c);
}
void A::LogForce(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(-1, false, LogKind::Normal, s, m, false, h, true, c);
}
void A::Verbose(std::string_view m, std::string_view s, Context c) {
    Emit(-1, false, LogKind::Normal, s, m, true, {}, false, c);
}
void A::Warning(std::string_view m, std::string_view s, Context c) {
    Emit(-1, false, LogKind::Warning, s, m, false, {}, false, c);
}
// Not forced, so Verbosity::None drops errors as well; the same holds for warnings.
void A::Error(std::string_view m, std::string_view s, Context c) {
    Emit(-1, false, LogKind::Error, s, m, false, {}, false, c);
}

void A::Editor::Log(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(-1, true, LogKind::Normal, s, m, false, h, false, c);
}
void A::Editor::LogForce(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(-1, true, LogKind::Normal, s, m, false, h, true, c);
}
void A::Editor::Verbose(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(-1, true, LogKind::Normal, s, m, true, h, false, c);
}
void A::Editor::Warning(std::string_view m, std::string_view s, Context c) {
    Emit(-1, true, LogKind::Warning, s, m, false, {}, false, c);
}
void A::Editor::Error(std::string_view m, std::string_view s, Context c) {
    Emit(-1, true, LogKind::Error, s, m, false, {}, false, c);
}

void A::Important::Log(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(1, false, LogKind::Normal, s, m, false, h, false, c);
}
void A::Important::LogForce(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(1, false, LogKind::Normal, s, m, false, h, true, c);
}
void A::Important::High(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(0, false, LogKind::Normal, s, m, false, h, false, c);
}
void A::Important::HighForce(std::string_view m, std::string_view s, Context c, std::string_view h) {
    Emit(0, false, LogKind::Normal, s, m, false, h, true, c);
}

// Only the enabled switch can silence a failed assertion; neither verbosity setting is consulted.
// The sender is shown in bold instead of in the sender colour, and stripHtmlTags still applies
// through TakeText.
void A::Assert(bool aCondition, std::string_view aMessage, std::string_view aSender, Context aContext,
               bool aBreak) {
    if (!aCondition || !enabled) return;
    std::string& b = Builder();
    b.clear();
    if (!aSender.empty()) {
        b += "<b>";
        b += aSender;
        b += "</b>";
        b += kArrow;
    }
    b += aMessage;
    std::string text;
    TakeText(b, text);
    // The composed text goes to the platform log's assertion level: counted, and shown on the console,
    // so a broken set-up is never silent.
    platform::log::Write(platform::LogLevel::Assert, text, aContext);
    (void)aBreak;  // no debugger host to pause here
}

// These settings are static, so the reset affects every later message in the program, on both
// channels.
void A::ResetSettings() {
    verbosity = Verbosity::Normal;
    editorVerbosity = Verbosity::Normal;
    enabled = true;
    stripHtmlTags = false;
}

}  // namespace moxwork::utils
