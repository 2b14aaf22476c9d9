#pragma once
// Forward declarations of the document library.

#include <memory>

namespace moxwork::json {

class MoxJSONItem;
class MoxJSONObject;
class MoxJSONArray;
class MoxJSONData;
class MoxJSONFactory;
class MoxJSONHandle;
class MoxJSONBinaryWriter;
class MoxJSONBinaryReader;
class MoxJSONException;
struct MoxJSON;

using MoxJSONItemPtr = std::shared_ptr<MoxJSONItem>;

}  // namespace moxwork::json
