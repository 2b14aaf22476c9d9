#pragma once
// The one error type injection raises: registration conflicts and unresolvable requests.

#include <stdexcept>
#include <string>

namespace moxwork::inject {

class MoxInjectException : public std::runtime_error {
public:
    explicit MoxInjectException(const std::string& aMessage, std::string aCause = {})
        : std::runtime_error(aMessage), _cause(std::move(aCause)) {}
    // The underlying failure, when there is one ("Register type is failed!" carries what clashed).
    const std::string& Cause() const { return _cause; }

private:
    std::string _cause;
};

}  // namespace moxwork::inject
