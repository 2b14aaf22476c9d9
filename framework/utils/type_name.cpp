/*
 * Demangles type names through the C++ ABI library and cuts namespaces off by text search.
 */
#include "framework/utils/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace moxwork::utils {

std::string TypeName::Readable(std::string_view aMangled) {
    // The ABI call needs a terminating zero, which a string_view does not promise.
    const std::string mangled(aMangled);
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangled text is malloc'ed and owned by the caller; freeing null does nothing.
    std::free(demangled);
    return name;
}

std::string TypeName::Unqualified(const std::string& aQualified) {
    // Only the "::" before any template argument list counts.
    const size_t colon = aQualified.rfind("::", aQualified.find('<'));
    return colon == std::string::npos ? aQualified : aQualified.substr(colon + 2);
}

}  // namespace moxwork::utils
