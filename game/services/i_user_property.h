#pragma once
// IUserProperty: an adapter that takes user properties.

#include <string_view>

namespace quarrow {

class IUserProperty {
public:
    virtual ~IUserProperty() = default;
    virtual void SetUserProperty(std::string_view aKey, std::string_view aValue) = 0;
};

}  // namespace quarrow
