#pragma once
// The one error type of the document library.
//
// Thrown by: text parsing (MoxJSON::Parse and every loader that parses), binary reading
// (MoxJSONItem::Deserialize, LoadFromStream, LoadFromBase64, the stream loaders), the file helpers (missing
// or unwritable files) and the resource loaders (no reader installed, unknown path). Never thrown by the
// indexers, the typed accessors, the queries, the printers or the record mapping.

#include <stdexcept>
#include <string>

namespace moxwork::json {

class MoxJSONException : public std::runtime_error {
public:
    explicit MoxJSONException(const std::string& aMessage)
        : std::runtime_error(aMessage), _reason(aMessage) {}
    // aSource names where the text came from ("file `a.json`"); what() then ends with it in brackets,
    // while Reason() keeps the bare fixed message.
    MoxJSONException(const std::string& aReason, const std::string& aSource)
        : std::runtime_error(aReason + " (" + aSource + ")"), _reason(aReason) {}

    const std::string& Reason() const { return _reason; }

private:
    std::string _reason;
};

}  // namespace moxwork::json
