#pragma once
// Readable names of C++ types, for messages and tools.

#include <string>
#include <string_view>

namespace moxwork::utils {

struct TypeName {
    // The demangled form of a compiler type name (typeid(T).name()); the name as given when it does not
    // demangle.
    static std::string Readable(std::string_view aMangled);
    // The name without its namespaces: "moxwork::core::Foo" reads "Foo". Template arguments keep theirs
    // ("Foo<a::B>").
    static std::string Unqualified(const std::string& aQualified);
};

}  // namespace moxwork::utils
