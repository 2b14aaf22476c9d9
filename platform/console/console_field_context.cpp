#include "platform/console/console_field_context.h"

namespace platform::detail {

bool ConsoleFieldContext::ResolveAsset(std::string_view aPath, const TypeInfo& aType, Object*& aOut) {
    // Assets resolve through whatever the asset module installed as the default context, which reports
    // through itself: keep it quiet and give one message here.
    FieldContext& d = FieldContext::Default();
    const bool wasQuiet = d.IsQuiet();
    d.SetQuiet(true);
    const bool ok = d.ResolveAsset(aPath, aType, aOut);
    d.SetQuiet(wasQuiet);
    if (!ok) Error("cannot load the asset '" + std::string(aPath) + "'");
    return ok;
}

bool ConsoleFieldContext::NameReference(const Object& aTarget, const TypeInfo& aType, std::string& aOut) {
    return FieldContext::Default().NameReference(aTarget, aType, aOut);
}

void ConsoleFieldContext::Report(const std::string& aMessage) {
    if (!_text.empty()) _text += '\n';
    _text += aMessage;
}

}  // namespace platform::detail
