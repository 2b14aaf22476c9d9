#pragma once
// Internal: the field context the console reads and writes command fields through. It keeps the
// messages for the console's answer instead of logging them, and resolves references as the default
// context does (scene paths, and assets once the asset module is in use).

#include <string>

#include "platform/core/field_info.h"

namespace platform::detail {

class ConsoleFieldContext final : public FieldContext {
public:
    bool ResolveObject(std::string_view aPath, const TypeInfo& aType, Object*& aOut) override;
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
