#pragma once
// ConsoleResult: what running one console line gave: success, and the text to show (the output, or the
// reason it failed with what to type instead).

#include <string>

namespace platform {

struct ConsoleResult {
    bool ok = true;
    std::string text;

    static ConsoleResult Ok(std::string aText = {}) { return {true, std::move(aText)}; }
    static ConsoleResult Fail(std::string aText) { return {false, std::move(aText)}; }
};

}  // namespace platform
