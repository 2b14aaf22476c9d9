/*
 * Turns scalars of several types into text items and prints them back. The typed Create overloads
 * format their value with MoxJSONText and end in the text overload, so an item keeps no record of
 * the type it came from. Printing and binary output therefore work from the text alone.
 */
#include "framework/json/mox_json_data.h"

#include "framework/json/mox_json_detail.h"
#include "framework/json/mox_json_text.h"

namespace moxwork::json {

MoxJSONData::MoxJSONData(Private, std::string_view aText) : MoxJSONItem(MoxJSONKind::Data) {
    // Assigned in the body because _value belongs to the base class and can't appear in this
    // initialiser list.
    _value = aText;
}

std::shared_ptr<MoxJSONData> MoxJSONData::Create(std::string_view aText) {
    return std::make_shared<MoxJSONData>(Private{}, aText);
}
std::shared_ptr<MoxJSONData> MoxJSONData::Create(int aValue) {
    return Create(MoxJSONText::IntText(aValue));
}
std::shared_ptr<MoxJSONData> MoxJSONData::Create(float aValue) {
    return Create(MoxJSONText::FloatText(aValue));
}
std::shared_ptr<MoxJSONData> MoxJSONData::Create(double aValue) {
    return Create(MoxJSONText::DoubleText(aValue));
}
// String literals would convert to bool sooner than to string_view; the const char* overload in
// the header keeps them away from here.
std::shared_ptr<MoxJSONData> MoxJSONData::Create(bool aValue) {
    return Create(MoxJSONText::BoolText(aValue));
}
std::shared_ptr<MoxJSONData> MoxJSONData::Create(const platform::Vector2& aValue) {
    return Create(MoxJSONText::Vector2Text(aValue));
}
std::shared_ptr<MoxJSONData> MoxJSONData::Create(const platform::Vector3& aValue) {
    return Create(MoxJSONText::Vector3Text(aValue));
}
std::shared_ptr<MoxJSONData> MoxJSONData::Create(const platform::Quaternion& aValue) {
    return Create(MoxJSONText::QuaternionText(aValue));
}
std::shared_ptr<MoxJSONData> MoxJSONData::Create(const platform::Color& aValue) {
    return Create(MoxJSONText::ColorText(aValue));
}

void MoxJSONData::AppendText(std::string& aOut, std::string_view aValue) {
    // Bare output is limited to canonical ints because the parser drops letters outside quotes: an
    // unquoted True would be lost. Such ints hold nothing to escape, so they are copied as they
    // are.
    if (MoxJSONText::IsCanonicalInt(aValue)) {
        aOut += aValue;
        return;
    }
    aOut += '"';
    MoxJSONText::AppendEscaped(aOut, aValue);
    aOut += '"';
}

std::string MoxJSONData::ToString() const {
    std::string out;
    AppendText(out, _value);
    return out;
}

// A scalar has no inner lines to indent, so the prefix goes unused.
std::string MoxJSONData::Export(std::string_view) const {
    return ToString();
}

void MoxJSONData::Serialize(MoxJSONBinaryWriter& aWriter) const {
    detail::WriteBinary(*this, aWriter);
}

}  // namespace moxwork::json
