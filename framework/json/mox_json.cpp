/*
 * Loads documents from named resources through one process-wide reader hook, and from files by
 * forwarding to the item class. A resource load first fetches the whole content through the hook,
 * then either parses it as text or reads it as binary. The hook has to be installed before the
 * first resource load, otherwise that load throws.
 */
#include "framework/json/mox_json.h"

#include "framework/json/mox_json_binary_reader.h"

namespace moxwork::json {
namespace {

// A function-local static is built on first use, so the hook can be installed even while other
// globals are still being initialised.
MoxJSON::ResourceReader& Reader() {
    static MoxJSON::ResourceReader reader;
    return reader;
}

std::string ReadResource(std::string_view aPath) {
    if (!Reader()) {
        throw MoxJSONException("MoxJSON LoadFromResources: No resource reader is set, so `" +
                               std::string(aPath) +
                               "` cannot be loaded (install one with MoxJSON::SetResourceReader).");
    }
    std::optional<std::string> content = Reader()(aPath);
    if (!content)
        throw MoxJSONException("MoxJSON LoadFromResources: Resource `" + std::string(aPath) + "` not found.");
    // The move is spelled out because the string lives inside the optional, where a plain return
    // would copy it.
    return std::move(*content);
}

MoxJSONHandle ParseResource(std::string_view aPath) {
    // Stays outside the try block: errors from ReadResource already name the path and would
    // otherwise get it twice.
    const std::string text = ReadResource(aPath);
    try {
        return MoxJSON::Parse(text);
    } catch (const MoxJSONException& e) {
        // Rebuilds the exception from its bare reason so that the message also tells which
        // resource failed.
        throw MoxJSONException(e.Reason(), "resource `" + std::string(aPath) + "`");
    }
}

MoxJSONHandle DeserializeResource(std::string_view aPath) {
    // The binary reader only views these bytes, so they must stay alive until Deserialize has
    // returned.
    const std::string bytes = ReadResource(aPath);
    try {
        MoxJSONBinaryReader reader(bytes);
        return MoxJSONItem::Deserialize(reader);
    } catch (const MoxJSONException& e) {
        throw MoxJSONException(e.Reason(), "resource `" + std::string(aPath) + "`");
    }
}

}  // namespace

void MoxJSON::SetResourceReader(ResourceReader aReader) {
    Reader() = std::move(aReader);
}
bool MoxJSON::HasResourceReader() {
    return static_cast<bool>(Reader());
}

MoxJSONHandle MoxJSON::LoadFromAsText(std::string_view aAsset) {
    return ParseResource(aAsset);
}
MoxJSONHandle MoxJSON::LoadFromAsStream(std::string_view aAsset) {
    return DeserializeResource(aAsset);
}
MoxJSONHandle MoxJSON::LoadFromResourcesAsText(std::string_view aPath) {
    return ParseResource(aPath);
}
MoxJSONHandle MoxJSON::LoadFromResourcesAsStream(std::string_view aPath) {
    return DeserializeResource(aPath);
}

MoxJSONHandle MoxJSON::LoadFromFileAsText(std::string_view aPath) {
    return MoxJSONItem::LoadFromFileAsText(aPath);
}
MoxJSONHandle MoxJSON::LoadFromFileAsStream(std::string_view aPath) {
    return MoxJSONItem::LoadFromFileAsStream(aPath);
}

}  // namespace moxwork::json
