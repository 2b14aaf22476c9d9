// links: moxwork_json
// The world save's costs: building and printing it, parsing it back, and the binary form.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/json/mox_json.h"
#include "framework/json/mox_json_binary_reader.h"
#include "framework/json/mox_json_binary_writer.h"

namespace {

using namespace moxwork::json;

// A level's save: the header, then some savables with inventories.
MoxJSONHandle BuildSave(int aSavables) {
    MoxJSONHandle root = MoxJSONObject::Create();
    MoxJSONHandle header = MoxJSONObject::Create();
    // These counts are fixed and do not follow aSavables, so the header costs the same at either
    // size.
    header["version"].SetAsInt(1);
    header["prisoners_count"].SetAsInt(12);
    header["beds_count"].SetAsInt(8);
    header["table_count"].SetAsInt(4);
    header["release_count"].SetAsInt(57);
    root["header"] = header;
    for (int i = 0; i < aSavables; ++i) {
        MoxJSONHandle data = MoxJSONObject::Create();
        data["is_active"].SetAsInt(i % 2);
        MoxJSONHandle inventory = MoxJSONArray::Create();
        for (int k = 0; k < 3; ++k) {
            MoxJSONHandle entry = MoxJSONObject::Create();
            entry["name"].SetValue(k == 0 ? "Cash" : k == 1 ? "Wood" : "Plate");
            // Quantities run on from one savable to the next: savable 2 holds 6, 7 and 8.
            entry["quantity"].SetAsInt(i * 3 + k);
            inventory.Add(entry);
        }
        data["inventory"] = inventory;
        // The index keeps the keys distinct, so the root ends with aSavables entries besides the
        // header.
        root["BuildPlace_" + std::to_string(i)] = data;
    }
    return root;
}

void BM_BuildAndPrintSave(benchmark::State& aState) {
    // The tree is rebuilt in each pass, so the time covers building, printing and releasing it.
    for (auto _ : aState) {
        std::string text = BuildSave(static_cast<int>(aState.range(0))).ToString();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_BuildAndPrintSave)->Arg(40)->Arg(400);

void BM_ParseSave(benchmark::State& aState) {
    // The text is made once, before the loop, which leaves only parsing and the release of the
    // parsed document in the measured time.
    const std::string text = BuildSave(static_cast<int>(aState.range(0))).ToString();
    for (auto _ : aState) {
        MoxJSONHandle doc = MoxJSON::Parse(text);
        benchmark::DoNotOptimize(doc);
    }
    // Reported as bytes per second, so that the 40 and 400 savable runs can be compared despite
    // their different text lengths.
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations() * text.size()));
}
BENCHMARK(BM_ParseSave)->Arg(40)->Arg(400);

void BM_BinaryRoundTrip(benchmark::State& aState) {
    const MoxJSONHandle doc = BuildSave(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        // A new string in each pass means the reader sees exactly one document, and the growth of
        // the buffer counts towards the time.
        std::string bytes;
        MoxJSONBinaryWriter writer(bytes);
        doc.Serialize(writer);
        MoxJSONBinaryReader reader(bytes);
        MoxJSONItemPtr back = MoxJSONItem::Deserialize(reader);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_BinaryRoundTrip)->Arg(40)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
