#pragma once
// Readable names of C++ types, for logs, errors and the state dump.

#include <string>
#include <string_view>
#include <typeinfo>

namespace moxwork::utils {

// The demangled, fully qualified name ("moxwork::core::MoxEngine"); the raw name when it cannot be
// demangled.
std::string DemangledTypeName(const char* aMangled);
inline std::string DemangledTypeName(const std::type_info& aType) {
    return DemangledTypeName(aType.name());
}

// The name without its namespaces: "moxwork::core::Foo" reads as "Foo". Namespaces inside template
// arguments stay ("Pool<quarrow::Coin>").
std::string_view UnqualifiedTypeName(std::string_view aQualified);

}  // namespace moxwork::utils
