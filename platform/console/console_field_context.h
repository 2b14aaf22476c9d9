#pragma once
// Internal: the field context the console reads and writes command fields through. It keeps the
// messages for the console's answer instead of logging them; references resolve as usual (scene paths
// from the roots, and assets through the default context, once the asset module has installed one).

#include <string>

#include "platform/core/field_info.h"

namespace platform::detail {

class ConsoleFieldContext final : public FieldContext {
public:
    bool ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*& aOut) override;
    bool NameReference(const Object& aTarget, const TypeInfo& aType, std::string& aOut) override;

    // Every message reported, one per line.
    const std::string& text() const { return _text; }

protected:
    void Report(const std::string& aMessage) override;

private:
    std::string _text;
};

}  // namespace platform::detail
