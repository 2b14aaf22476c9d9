#pragma once
// JsonFieldAttribute: marks a field of a record for the record mapping; Key names the member in the
// document. Records list their marked fields in DeclareJsonFields (see json_fields.h).

#include <string>
#include <string_view>

namespace moxwork::json {

struct JsonFieldAttribute {
    std::string Key;

    JsonFieldAttribute(std::string_view aKey) : Key(aKey) {}
    JsonFieldAttribute(const char* aKey) : Key(aKey ? aKey : "") {}
    JsonFieldAttribute(const std::string& aKey) : Key(aKey) {}
};

}  // namespace moxwork::json
