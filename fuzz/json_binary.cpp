// links: moxwork_json
// The binary reader on arbitrary bytes: it either fails with MoxJSONException or gives a document whose
// binary form reads back as the same document; its text prints always parse.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/json/mox_json.h"
#include "framework/json/mox_json_binary_reader.h"
#include "framework/json/mox_json_binary_writer.h"

namespace {

void Check(bool aCondition, const char* aWhat) {
    if (aCondition) return;
    std::fprintf(stderr, "json_binary: %s\n", aWhat);
    std::abort();
}

std::string Bytes(const moxwork::json::MoxJSONHandle& aDoc) {
    std::string bytes;
    moxwork::json::MoxJSONBinaryWriter writer(bytes);
    aDoc.Serialize(writer);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    using namespace moxwork::json;
    const std::string_view input(reinterpret_cast<const char*>(aData), aSize);
    MoxJSONHandle doc;
    try {
        MoxJSONBinaryReader reader(input);
        doc = MoxJSONItem::Deserialize(reader);
        Check(reader.Position() <= aSize, "the reader went past the end");
    } catch (const MoxJSONException&) {
        return 0;
    }
    Check(!doc.IsNull(), "the reader returned nothing without an error");

    const std::string bytes = Bytes(doc);
    MoxJSONHandle again;
    try {
        MoxJSONBinaryReader reader(bytes);
        again = MoxJSONItem::Deserialize(reader);
        Check(reader.Position() == bytes.size(), "the written form was not read to its end");
    } catch (const MoxJSONException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Check(false, "our own binary form does not read back");
    }
    Check(Bytes(again) == bytes, "the binary round trip changed the document");
    const std::string compact = doc.ToString();
    Check(again.ToString() == compact, "the binary round trip changed the text");

    // Whatever the bytes held, the printouts are well-formed text for the parser.
    try {
        MoxJSON::Parse(compact);
        MoxJSON::Parse(doc.Export());
    } catch (const MoxJSONException& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Check(false, "a printout does not parse");
    }
    return 0;
}
