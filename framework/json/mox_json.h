#pragma once
// MoxJSON: the entry points of the document library: the text parser, the loaders, and the record
// mapping.
//
// The parser is lenient and not a full JSON reader: it accepts what the printers write, plus any text in
// which all non-numeric values are quoted. Its rules, briefly: outside quotes only structure ({ } [ ] : ,),
// digits, '-', and inside a bare number token also '.', 'e', 'E' and '+' are kept, everything else
// (blanks, letters, so bare true/false/null) is dropped; line breaks are dropped everywhere; a member
// whose value is the empty quoted text is not added; a duplicate key keeps the last value; a second
// top-level container is added to the first under a fresh UUID key. See docs/json.md.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/json/json_fields.h"
#include "framework/json/mox_json_array.h"
#include "framework/json/mox_json_data.h"
#include "framework/json/mox_json_exception.h"
#include "framework/json/mox_json_factory.h"
#include "framework/json/mox_json_handle.h"
#include "framework/json/mox_json_item.h"
#include "framework/json/mox_json_object.h"

namespace moxwork::json {

struct MoxJSON {
    // Gives the text (or bytes) of the resource at a path, or nothing when there is none.
    using ResourceReader = std::function<std::optional<std::string>(std::string_view aPath)>;

    // Parses the text; the root container, or a null handle when the text holds none. Throws
    // MoxJSONException: "MoxJSON Parse: To many closing brackets.", "MoxJSON Parse: Quotation marks seems to
    // be missed up.", "MoxJSON Parse: Not enough closing brackets." (a container left open at the end) and
    // "MoxJSON Parse: Invalid unicode escape." (a \u not followed by four hex digits).
    static MoxJSONHandle Parse(std::string_view aText);

    // Installs the hook through which the resource loaders reach the asset system (an empty function
    // removes it).
    static void SetResourceReader(ResourceReader aReader);
    static bool HasResourceReader();

    // A text resource, named by its resource path: its text parsed, or its bytes read in the binary form.
    // Throw MoxJSONException when no reader is installed, when the path is unknown or when the content does
    // not read.
    static MoxJSONHandle LoadFromAsText(std::string_view aAsset);
    static MoxJSONHandle LoadFromAsStream(std::string_view aAsset);
    static MoxJSONHandle LoadFromResourcesAsText(std::string_view aPath);
    static MoxJSONHandle LoadFromResourcesAsStream(std::string_view aPath);

    // MoxJSONItem::LoadFromFileAsText / LoadFromFileAsStream.
    static MoxJSONHandle LoadFromFileAsText(std::string_view aPath);
    static MoxJSONHandle LoadFromFileAsStream(std::string_view aPath);

    // The record mapping (see json_fields.h): a new object holding the record's marked fields.
    template <JsonRecord T>
    static MoxJSONHandle Serialize(const T& aRecord) {
        MoxJSONHandle object = MoxJSONObject::Create();
        FieldsOf<T>().WriteAll(aRecord, object);
        return object;
    }
    // Assigns the members of aObject into the record's marked fields and returns the record. A null
    // handle changes nothing.
    template <JsonRecord T>
    static T& Deserialize(const MoxJSONHandle& aObject, T& aRecord) {
        if (aObject.IsNull()) return aRecord;
        FieldsOf<T>().ReadAll(aObject, aRecord);
        return aRecord;
    }

    template <JsonRecord T>
    static const JsonFields<T>& FieldsOf() {
        static const JsonFields<T> fields = [] {
            JsonFields<T> f;
            T::DeclareJsonFields(f);
            return f;
        }();
        return fields;
    }
};

}  // namespace moxwork::json
