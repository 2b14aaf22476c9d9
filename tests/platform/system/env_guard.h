#pragma once
// Sets environment variables for one test and puts the old values back afterwards.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace platform::test {

class EnvGuard {
public:
    EnvGuard() = default;
    ~EnvGuard() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // A null value unsets the variable.
    void Set(const std::string& aName, const char* aValue) {
        if (!_saved.count(aName)) {
            const char* old = std::getenv(aName.c_str());
            _saved[aName] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (aValue) {
            ::setenv(aName.c_str(), aValue, 1);
        } else {
            ::unsetenv(aName.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

}  // namespace platform::test
