#pragma once
// Records what the platform log receives while it lives, each line with its level, so a test can check
// that a broken set-up was reported (and that a sound one was not).
//
//   LogCapture log(LogCapture::Keep::Problems);
//   LoadBrokenThing();
//   EXPECT_TRUE(log.Has("unknown key 'lights'", platform::LogLevel::Error)) << log.All();
//
// A fixture that captures only between its set-up and tear-down holds one in a std::optional.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace quarrow::test {

class LogCapture {
public:
    struct Line {
        platform::LogLevel level;
        std::string text;
        std::string tag;  // what SetTag named when the line came in
    };

    // Which lines are recorded: every one, warnings, errors and assertions, or errors alone (not
    // assertions).
    enum class Keep { Everything, Problems, Errors };

    explicit LogCapture(Keep aKeep = Keep::Everything) : _keep(aKeep) {
        _sink = platform::log::AddSink(
            [this](platform::LogLevel aLevel, std::string_view aText, const platform::Object*) {
                if (Keeps(aLevel)) _lines.push_back({aLevel, std::string(aText), _tag});
            });
    }
    ~LogCapture() { platform::log::RemoveSink(_sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }

    // The texts of every recorded line, or of the lines of one level.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const Line& l : _lines)
            out.push_back(l.text);
        return out;
    }
    std::vector<std::string> Texts(platform::LogLevel aLevel) const {
        std::vector<std::string> out;
        for (const Line& l : _lines) {
            if (l.level == aLevel) out.push_back(l.text);
        }
        return out;
    }

    // Whether some recorded line (of that level) contains aText.
    bool Has(std::string_view aText) const {
        for (const Line& l : _lines) {
            if (Contains(l.text, aText)) return true;
        }
        return false;
    }
    bool Has(std::string_view aText, platform::LogLevel aLevel) const {
        for (const Line& l : _lines) {
            if (l.level == aLevel && Contains(l.text, aText)) return true;
        }
        return false;
    }
    // Whether some warning, error or assertion contains aText.
    bool HasProblem(std::string_view aText) const {
        for (const Line& l : _lines) {
            if (l.level != platform::LogLevel::Info && Contains(l.text, aText)) return true;
        }
        return false;
    }
    // Whether one recorded line contains every one of aParts.
    bool HasAll(std::initializer_list<std::string_view> aParts) const {
        for (const Line& l : _lines) {
            bool all = true;
            for (std::string_view p : aParts)
                all = all && Contains(l.text, p);
            if (all) return true;
        }
        return false;
    }

    int Count(platform::LogLevel aLevel) const {
        int n = 0;
        for (const Line& l : _lines)
            n += l.level == aLevel ? 1 : 0;
        return n;
    }

    // Every recorded line, one a line ("tag: text" when tagged), for failure messages.
    std::string All() const {
        std::string out;
        for (const Line& l : _lines)
            out += (l.tag.empty() ? l.text : l.tag + ": " + l.text) + "\n";
        return out;
    }

    // Lines recorded from now on carry aTag (for instance the file being loaded).
    void SetTag(std::string aTag) { _tag = std::move(aTag); }
    void Clear() { _lines.clear(); }

private:
    bool Keeps(platform::LogLevel aLevel) const {
        switch (_keep) {
            case Keep::Everything:
                return true;
            case Keep::Problems:
                return aLevel != platform::LogLevel::Info;
            case Keep::Errors:
                return aLevel == platform::LogLevel::Error;
        }
        return false;
    }
    static bool Contains(const std::string& aLine, std::string_view aText) {
        return aLine.find(aText) != std::string::npos;
    }

    Keep _keep;
    int _sink = 0;
    std::string _tag;
    std::vector<Line> _lines;
};

}  // namespace quarrow::test
