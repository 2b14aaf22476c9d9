#pragma once
// A: the logger every message of the game and the framework goes through.
//
//   A::Warning(Format("Index of level out of bounds ({0}).", index), "[LevelManager]");
//
// Messages are filtered by verbosity before any text is built, wrapped in light markup (sender colour,
// importance stars) and handed to the platform log. Assertions take the *failure* condition.

#include <string>
#include <string_view>

#include "framework/utils/verbosity.h"

namespace platform {
class Object;
}

namespace moxwork::utils {

class A {
public:
    enum class LogKind : int { Normal = 0, Warning = 1, Error = 2 };

    struct LogResult {
        bool success = false;
        std::string message;
    };

    using Context = const platform::Object*;

    static inline Verbosity verbosity = Verbosity::Normal;
    static inline Verbosity editorVerbosity = Verbosity::Normal;
    static inline bool enabled = true;
    static inline bool stripHtmlTags = false;

    static void Log(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr,
                    std::string_view aHexColor = {});
    static void LogForce(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr,
                         std::string_view aHexColor = {});
    static void Verbose(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr);
    static void Warning(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr);
    static void Error(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr);

    // aCondition is the failure: pass true when the thing being checked is missing. Execution goes on.
    static void Assert(bool aCondition, std::string_view aMessage, std::string_view aSender = {},
                       Context aContext = nullptr, bool aBreak = false);

    // The editor channel, filtered by editorVerbosity and prefixed "[Editor] ".
    struct Editor {
        static void Log(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr,
                        std::string_view aHexColor = {});
        static void LogForce(std::string_view aMessage, std::string_view aSender = {},
                             Context aContext = nullptr, std::string_view aHexColor = {});
        static void Verbose(std::string_view aMessage, std::string_view aSender = {},
                            Context aContext = nullptr, std::string_view aHexColor = {});
        static void Warning(std::string_view aMessage, std::string_view aSender = {},
                            Context aContext = nullptr);
        static void Error(std::string_view aMessage, std::string_view aSender = {},
                          Context aContext = nullptr);
    };

    // Messages that stand out: a star, bold, and (for High) a larger size.
    struct Important {
        static void Log(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr,
                        std::string_view aHexColor = {});
        static void LogForce(std::string_view aMessage, std::string_view aSender = {},
                             Context aContext = nullptr, std::string_view aHexColor = {});
        static void High(std::string_view aMessage, std::string_view aSender = {}, Context aContext = nullptr,
                         std::string_view aHexColor = {});
        static void HighForce(std::string_view aMessage, std::string_view aSender = {},
                              Context aContext = nullptr, std::string_view aHexColor = {});
    };

    // Builds the text of one message (or fails when the filter drops it). aImportance: -1 normal,
    // 1 important, 0 high.
    static LogResult CompileMessage(int aImportance, bool aIsEditor, LogKind aLogKind,
                                    std::string_view aSender, std::string_view aMessage, bool aIsVerbose,
                                    std::string_view aHexColor, bool aForce);

    // Removes every "<...>" tag.
    static std::string StripTags(std::string_view aText);

    // Back to the start values.
    static void ResetSettings();

private:
    static void Emit(int aImportance, bool aIsEditor, LogKind aLogKind, std::string_view aSender,
                     std::string_view aMessage, bool aIsVerbose, std::string_view aHexColor, bool aForce,
                     Context aContext);
};

}  // namespace moxwork::utils
