#pragma once
// MoxJSONData: a scalar, stored as text. Written bare when the text is a canonical int (42, -7), quoted
// otherwise (007, 1.5, True, the empty text).

#include <string>
#include <string_view>

#include "framework/json/mox_json_item.h"

namespace moxwork::json {

class MoxJSONData final : public MoxJSONItem {
public:
    // Each stores the value through the matching typed setter.
    static std::shared_ptr<MoxJSONData> Create(std::string_view aText = {});
    static std::shared_ptr<MoxJSONData> Create(const char* aText) {
        return Create(std::string_view(aText ? aText : ""));
    }
    static std::shared_ptr<MoxJSONData> Create(const std::string& aText) {
        return Create(std::string_view(aText));
    }
    static std::shared_ptr<MoxJSONData> Create(int aValue);
    static std::shared_ptr<MoxJSONData> Create(float aValue);
    static std::shared_ptr<MoxJSONData> Create(double aValue);
    static std::shared_ptr<MoxJSONData> Create(bool aValue);
    static std::shared_ptr<MoxJSONData> Create(const platform::Vector2& aValue);
    static std::shared_ptr<MoxJSONData> Create(const platform::Vector3& aValue);
    static std::shared_ptr<MoxJSONData> Create(const platform::Quaternion& aValue);
    static std::shared_ptr<MoxJSONData> Create(const platform::Color& aValue);

    MoxJSONData(Private, std::string_view aText);

    // The stored text (Value() without copying).
    const std::string& Text() const { return _value; }

    std::string ToString() const override;
    std::string Export(std::string_view aPrefix = {}) const override;
    // Tag 4 (int) when the text is a canonical int, else 7 (float) or 5 (double) when it is exactly
    // what the float / double setter writes for its value, else 6 for "True"/"False", else 3 (text).
    void Serialize(MoxJSONBinaryWriter& aWriter) const override;

    // The compact form of a data item (also used by the printers).
    static void AppendText(std::string& aOut, std::string_view aValue);
};

}  // namespace moxwork::json
