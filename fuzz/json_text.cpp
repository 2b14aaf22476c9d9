// links: moxwork_json
// The text parser on arbitrary input: it either fails with MoxJSONException or gives a document whose
// compact and indented prints parse and read back as exactly that document.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/json/mox_json.h"
#include "framework/json/mox_json_binary_reader.h"
#include "framework/json/mox_json_binary_writer.h"
#include "platform/core/random.h"

namespace {

void Check(bool aCondition, const char* aWhat) {
    if (aCondition) return;
    std::fprintf(stderr, "json_text: %s\n", aWhat);
    std::abort();
}

moxwork::json::MoxJSONHandle ParseOwn(const std::string& aText) {
    moxwork::json::MoxJSONHandle doc;
    try {
        doc = moxwork::json::MoxJSON::Parse(aText);
    } catch (const moxwork::json::MoxJSONException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Check(false, "a printout does not parse");
    }
    Check(!doc.IsNull(), "a printout parses to nothing");
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using namespace moxwork::json;
    const std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    MoxJSONHandle doc;
    // Each input reads the same whatever ran before it. The seed differs from the reprints' so that a UUID
    // minted here can never collide with one minted while reading a printout.
    platform::Random::Seed(2);
    try {
        doc = MoxJSON::Parse(text);
    } catch (const MoxJSONException&) {
        return 0;
    }
    if (doc.IsNull()) return 0;
    Check(doc.IsObject() || doc.IsArray(), "the parser returned something other than a container");

    const std::string compact = doc.ToString();
    const std::string indented = doc.Export();
    // Our own printouts always parse and read back as the very same document, from the first reading on.
    // (Reading a print mints no UUID keys, since a print has no empty key; the seed only keeps a stray
    // one from colliding with those of the first reading.)
    platform::Random::Seed(1);
    MoxJSONHandle fromCompact = ParseOwn(compact);
    platform::Random::Seed(1);
    MoxJSONHandle fromIndented = ParseOwn(indented);
    Check(fromCompact.ToString() == compact, "the compact print does not read back as the same document");
    Check(fromIndented.ToString() == compact, "the indented print does not read back as the same document");
    Check(fromCompact.Export() == indented, "the indented print is not stable");

    // The binary form keeps every text.
    std::string bytes;
    MoxJSONBinaryWriter writer(bytes);
    doc.Serialize(writer);
    MoxJSONBinaryReader reader(bytes);
    Check(MoxJSONHandle(MoxJSONItem::Deserialize(reader)).ToString() == compact, "binary round trip");
    return 0;
}
