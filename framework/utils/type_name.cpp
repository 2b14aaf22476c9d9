#include "framework/utils/type_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace moxwork::utils {

std::string DemangledTypeName(const char* aMangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(aMangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : aMangled;
    std::free(d);
    return name;
}

std::string_view UnqualifiedTypeName(std::string_view aQualified) {
    const size_t angle = aQualified.find('<');
    const size_t colon = aQualified.rfind("::", angle);
    return colon == std::string_view::npos ? aQualified : aQualified.substr(colon + 2);
}

}  // namespace moxwork::utils
