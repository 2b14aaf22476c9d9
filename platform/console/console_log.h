#pragma once
// ConsoleLog: the last lines of the platform log, for the console's log pane.
//
// A ring of a fixed number of lines; once full, each new line takes the place of the oldest. Lines keep
// their level (the pane colours them) and are cut at kMaxLineLength characters. Once every slot has
// held a line as long as the ones that come, adding allocates nothing.
//
// Listen() installs a platform log sink that feeds it (removed again by StopListening or the
// destructor). Installing a sink would silence the log's own terminal output, so listening keeps that
// on (log::KeepConsole): a hidden console must not swallow the log.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace platform {

class ConsoleLog {
public:
    static constexpr size_t kMaxLineLength = 2000;

    struct Line {
        LogLevel level = LogLevel::Info;
        std::string text;
    };

    explicit ConsoleLog(int aCapacity = 500);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    void Add(LogLevel aLevel, std::string_view aText);
    void Clear();

    // Lines held, oldest first: At(0) is the oldest, At(size() - 1) the newest.
    int size() const { return _count; }
    int capacity() const { return static_cast<int>(_lines.size()); }
    const Line& At(int aIndex) const;
    // Lines added since the start (also those that have dropped out), so a view can tell that
    // something new came.
    uint64_t added() const { return _added; }

    void Listen();
    void StopListening();
    bool listening() const { return _sink != 0; }

private:
    std::vector<Line> _lines;
    int _first = 0;
    int _count = 0;
    uint64_t _added = 0;
    int _sink = 0;
};

}  // namespace platform
