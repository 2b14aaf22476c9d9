/*
 * Gives the item kinds their shared behaviour: neutral defaults for container operations, typed
 * access on top of one text value, path queries, and loading and saving. Containers and
 * placeholders override the virtual defaults, while the detail helpers see through placeholders
 * and keep the item graph free of cycles. Saving runs Serialize or Export and passes the result to
 * a stream, a file or Base64. Binary loading from any of these ends in Deserialize, whereas text
 * loading goes through MoxJSON::Parse. Work on nested items uses explicit stacks here, so depth
 * costs heap memory and not call stack.
 */
#include "framework/json/mox_json_item.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <unordered_set>

#include "framework/json/mox_base64.h"
#include "framework/json/mox_json.h"
#include "framework/json/mox_json_binary_reader.h"
#include "framework/json/mox_json_binary_tag.h"
#include "framework/json/mox_json_binary_writer.h"
#include "framework/json/mox_json_detail.h"
#include "framework/json/mox_json_text.h"
#include "framework/utils/a.h"
#include "framework/utils/format.h"
#include "platform/system/atomic_file.h"

namespace moxwork::json {

// A placeholder counts as null until it has a target. The Kind test must come first, since it is
// what makes the static_cast valid.
bool IsNull(const MoxJSONItem* aItem) {
    if (aItem == nullptr) return true;
    if (aItem->Kind() != MoxJSONKind::Factory) return false;
    return static_cast<const MoxJSONFactory*>(aItem)->Target() == nullptr;
}

namespace detail {

// Follows a written placeholder to its target; an unwritten one comes back as itself, and null as
// null, so callers still need IsNull.
MoxJSONItemPtr Resolve(const MoxJSONItemPtr& aItem) {
    if (aItem && aItem->Kind() == MoxJSONKind::Factory) {
        const MoxJSONItemPtr& target = static_cast<const MoxJSONFactory*>(aItem.get())->Target();
        if (target) return target;
    }
    return aItem;
}

// Searches the subtree of aItem for aContainer, depth first. Storing root into its own member "a"
// is caught because the walk from root reaches "a", the container being stored into.
bool WouldCycle(const MoxJSONItem* aContainer, const MoxJSONItemPtr& aItem) {
    if (!aItem) return false;
    if (aItem.get() == aContainer) return true;
    // A scalar or an empty container cannot hold aContainer, so the common case skips the stack
    // and the set.
    if (!aItem->HasChildren()) return false;
    std::vector<const MoxJSONItem*> pending{aItem.get()};
    std::unordered_set<const MoxJSONItem*> seen{aItem.get()};
    while (!pending.empty()) {
        const MoxJSONItem* item = pending.back();
        pending.pop_back();
        auto visit = [&](const MoxJSONItemPtr& aChild) {
            if (aChild.get() == aContainer) return true;
            if (!aChild || !aChild->HasChildren()) return false;
            // An item may hang under several parents; expanding it once keeps shared subtrees from
            // multiplying the work.
            if (seen.insert(aChild.get()).second) pending.push_back(aChild.get());
            return false;
        };
        if (item->Kind() == MoxJSONKind::Object) {
            for (const auto& m : static_cast<const MoxJSONObject*>(item)->Members()) {
                if (visit(m.value)) return true;
            }
        } else if (item->Kind() == MoxJSONKind::Array) {
            for (const auto& e : static_cast<const MoxJSONArray*>(item)->Items()) {
                if (visit(e)) return true;
            }
        }
    }
    return false;
}

// Resolving comes first, so that a written placeholder is stored as its real item and only an
// unwritten one is refused.
MoxJSONItemPtr Storable(const MoxJSONItem* aContainer, const MoxJSONItemPtr& aItem) {
    MoxJSONItemPtr item = Resolve(aItem);
    if (IsNull(item)) return nullptr;
    if (WouldCycle(aContainer, item)) {
        utils::A::Error("A container cannot be stored inside itself or its own subtree; ignored.",
                        "[MoxJSON]");
        return nullptr;
    }
    return item;
}

}  // namespace detail

MoxJSONItem::~MoxJSONItem() = default;

// Both short forms end in the virtual Add with key and item, so a container that overrides that
// one handles them too. For other kinds the default below drops the item.
void MoxJSONItem::Add(const MoxJSONItemPtr& aItem) {
    Add(std::string_view(), aItem);
}
void MoxJSONItem::Add(std::string_view aKey, std::string_view aText) {
    Add(aKey, MoxJSONData::Create(aText));
}
void MoxJSONItem::Add(std::string_view, const MoxJSONItemPtr&) {}

MoxJSONItemPtr MoxJSONItem::Remove(std::string_view) {
    return nullptr;
}
MoxJSONItemPtr MoxJSONItem::Remove(int) {
    return nullptr;
}
MoxJSONItemPtr MoxJSONItem::Remove(const MoxJSONItemPtr&) {
    return nullptr;
}

MoxJSONItemPtr MoxJSONItem::Get(std::string_view) {
    return nullptr;
}
void MoxJSONItem::Set(std::string_view, const MoxJSONItemPtr&) {}
MoxJSONItemPtr MoxJSONItem::Get(int) {
    return nullptr;
}
void MoxJSONItem::Set(int, const MoxJSONItemPtr&) {}

std::vector<MoxJSONItemPtr> MoxJSONItem::Children() const {
    return {};
}
std::string MoxJSONItem::ToString() const {
    return "MoxJSONItem";
}
std::string MoxJSONItem::Export(std::string_view) const {
    return "MoxJSONItem";
}

std::string MoxJSONItem::Value() {
    return _value;
}
void MoxJSONItem::SetValue(std::string_view aValue) {
    _value = aValue;
}

bool MoxJSONItem::HasChildren() const {
    return false;
}
int MoxJSONItem::NumChildren() const {
    return 0;
}

// The typed accessors convert through MoxJSONText and touch only the virtual Value and SetValue. A
// kind that overrides those two, as the placeholder does, gets the conversions without further
// code. Each getter parses the text anew.
int MoxJSONItem::AsInt() {
    return MoxJSONText::ParseInt(Value());
}
void MoxJSONItem::SetAsInt(int aValue) {
    SetValue(MoxJSONText::IntText(aValue));
}
float MoxJSONItem::AsFloat() {
    return MoxJSONText::ParseFloat(Value());
}
void MoxJSONItem::SetAsFloat(float aValue) {
    SetValue(MoxJSONText::FloatText(aValue));
}
double MoxJSONItem::AsDouble() {
    return MoxJSONText::ParseDouble(Value());
}
void MoxJSONItem::SetAsDouble(double aValue) {
    SetValue(MoxJSONText::DoubleText(aValue));
}
bool MoxJSONItem::AsBool() {
    return MoxJSONText::ParseBool(Value());
}
void MoxJSONItem::SetAsBool(bool aValue) {
    SetValue(MoxJSONText::BoolText(aValue));
}
platform::Vector2 MoxJSONItem::AsVector2() {
    return MoxJSONText::ParseVector2(Value());
}
void MoxJSONItem::SetAsVector2(const platform::Vector2& aValue) {
    SetValue(MoxJSONText::Vector2Text(aValue));
}
platform::Vector3 MoxJSONItem::AsVector3() {
    return MoxJSONText::ParseVector3(Value());
}
void MoxJSONItem::SetAsVector3(const platform::Vector3& aValue) {
    SetValue(MoxJSONText::Vector3Text(aValue));
}
platform::Quaternion MoxJSONItem::AsQuaternion() {
    return MoxJSONText::ParseQuaternion(Value());
}
void MoxJSONItem::SetAsQuaternion(const platform::Quaternion& aValue) {
    SetValue(MoxJSONText::QuaternionText(aValue));
}
platform::Color MoxJSONItem::AsColor() {
    return MoxJSONText::ParseColor(Value());
}
void MoxJSONItem::SetAsColor(const platform::Color& aValue) {
    SetValue(MoxJSONText::ColorText(aValue));
}

// Null tells the caller that the item is not of that container kind; the kinds that can answer
// override these.
std::shared_ptr<MoxJSONObject> MoxJSONItem::AsObject() {
    return nullptr;
}
std::shared_ptr<MoxJSONArray> MoxJSONItem::AsArray() {
    return nullptr;
}

void MoxJSONItem::Serialize(MoxJSONBinaryWriter&) const {}

void MoxJSONItem::DetachChildren(std::vector<MoxJSONItemPtr>&) {}

// Takes over the references in aPending and empties it.
void MoxJSONItem::ReleaseSubtree(std::vector<MoxJSONItemPtr>& aPending) {
    // Children that only this subtree holds give up their own children before they die, so the
    // destructors never nest.
    while (!aPending.empty()) {
        // Moved out of the vector, so that a use count of 1 means this local is the last owner.
        MoxJSONItemPtr item = std::move(aPending.back());
        aPending.pop_back();
        // An item with another owner keeps its children, and only this reference is dropped.
        // Otherwise the children move to aPending and the item dies childless at the end of the
        // pass.
        if (item && item.use_count() == 1) item->DetachChildren(aPending);
    }
}

namespace {

// Walks the path from aFrom; null as soon as a step is missing. Only the getters are used, so nothing is
// added.
MoxJSONItemPtr Walk(MoxJSONItemPtr aFrom, std::string_view aPath) {
    // The start may itself be a written placeholder, whose real item must be walked instead.
    MoxJSONItemPtr item = detail::Resolve(aFrom);
    size_t start = 0;
    while (true) {
        const size_t dot = aPath.find('.', start);
        // An empty path or a trailing dot yields an empty part, which is looked up like any other.
        const std::string_view part =
            aPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int index = 0;
        // A part that reads as an int is used as an index, never as a key: "inventory.2.name"
        // calls Get("inventory"), Get(2) and Get("name").
        item = MoxJSONText::TryParseInt(part, index) ? item->Get(index) : item->Get(part);
        item = detail::Resolve(item);
        // Get may answer a missing step with a placeholder, so a plain pointer test would not do.
        // Stopping here also avoids building a chain of placeholders.
        if (IsNull(item)) return nullptr;
        if (dot == std::string_view::npos) return item;
        start = dot + 1;
    }
}

}  // namespace

bool MoxJSONItem::QueryCheck(std::string_view aPath) {
    // shared_from_this needs an item already owned by a shared_ptr; on any other it throws
    // std::bad_weak_ptr.
    return Walk(shared_from_this(), aPath) != nullptr;
}

MoxJSONItemPtr MoxJSONItem::Query(std::string_view aPath) {
    return Walk(shared_from_this(), aPath);
}

std::string MoxJSONItem::Escape(std::string_view aText) {
    return MoxJSONText::Escape(aText);
}

// Reads exactly one item with all its descendants and leaves later bytes unread. For an array tag,
// count 2 and two int items, the array is opened with remaining 2, each pass reads one int, and
// the third pass closes it. An exception releases whatever was built so far.
MoxJSONItemPtr MoxJSONItem::Deserialize(MoxJSONBinaryReader& aReader) {
    // Iterative: each open container remembers how many children it still expects, so hostile nesting
    // cannot exhaust the call stack. Containers join their parent before their children are read.
    struct Open {
        MoxJSONItemPtr container;
        // Decides whether a key string precedes each child.
        bool isObject;
        int32_t remaining;
    };
    std::vector<Open> open;
    MoxJSONItemPtr root;

    // The count only steers the loop and reserves no memory, so one that is too large runs into
    // the end of the data.
    auto readCount = [&]() {
        const int32_t count = aReader.ReadInt32();
        if (count < 0) {
            throw MoxJSONException(utils::Format("MoxJSON Deserialize: Invalid count {0}.", count));
        }
        return count;
    };
    auto readItem = [&]() -> MoxJSONItemPtr {
        const uint8_t tag = aReader.ReadByte();
        switch (static_cast<MoxJSONBinaryTag>(tag)) {
            case MoxJSONBinaryTag::Array: {
                auto array = MoxJSONArray::Create();
                // readCount finishes before push_back starts, so a bad count throws without
                // leaving an open entry.
                open.push_back({array, false, readCount()});
                return array;
            }
            case MoxJSONBinaryTag::Object: {
                auto object = MoxJSONObject::Create();
                open.push_back({object, true, readCount()});
                return object;
            }
            case MoxJSONBinaryTag::Value:
                return MoxJSONData::Create(aReader.ReadString());
            case MoxJSONBinaryTag::IntValue:
                return MoxJSONData::Create(static_cast<int>(aReader.ReadInt32()));
            case MoxJSONBinaryTag::DoubleValue:
                return MoxJSONData::Create(aReader.ReadDouble());
            case MoxJSONBinaryTag::BoolValue:
                return MoxJSONData::Create(aReader.ReadBool());
            case MoxJSONBinaryTag::FloatValue:
                return MoxJSONData::Create(aReader.ReadFloat());
        }
        // Reached by tag bytes outside the enum, such as 0 or 8, because no case matches them.
        throw MoxJSONException("MoxJSON Deserialize: Unknown tag " + std::to_string(static_cast<int>(tag)));
    };

    root = readItem();
    while (!open.empty()) {
        Open& top = open.back();
        // Closes finished containers, and also those that started with a count of zero.
        if (top.remaining == 0) {
            open.pop_back();
            continue;
        }
        // Counted down before reading, because readItem may grow the vector and leave top
        // dangling.
        --top.remaining;
        // An own reference, for the same reason: the parent is still needed after readItem.
        MoxJSONItemPtr parent = top.container;
        if (top.isObject) {
            // The key stands before the item's tag, so it must be read first.
            std::string key = aReader.ReadString();
            MoxJSONItemPtr item = readItem();  // may push, invalidating top
            parent->Add(key, item);
        } else {
            MoxJSONItemPtr item = readItem();
            parent->Add(item);
        }
    }
    return root;
}

void MoxJSONItem::SaveToStream(std::ostream& aStream) const {
    MoxJSONBinaryWriter writer(aStream);
    Serialize(writer);
    // Without this call the last buffered bytes would go out in the writer's destructor, where a
    // failure goes unnoticed.
    writer.Flush();
}

// Takes no more bytes than the item needs, so the stream then stands right behind it and another
// item can be read from there.
MoxJSONItemPtr MoxJSONItem::LoadFromStream(std::istream& aStream) {
    MoxJSONBinaryReader reader(aStream);
    return Deserialize(reader);
}

namespace {

void CreateParentDirectory(std::string_view aPath, const char* aOperation) {
    const std::filesystem::path path{std::string(aPath)};
    // A bare file name has no parent, and there is nothing to create.
    if (!path.has_parent_path()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A directory that already exists is not an error here.
    if (ec) {
        throw MoxJSONException(std::string("MoxJSONItem ") + aOperation +
                               ": Cannot create the directory of `" + std::string(aPath) + "` (" +
                               ec.message() + ").");
    }
}

// Crash-safe: the old contents stay until the new ones are complete on disk, so a failed or interrupted
// write never loses what the file held.
void WriteWholeFile(std::string_view aPath, std::string_view aBytes, const char* aOperation) {
    CreateParentDirectory(aPath, aOperation);
    const platform::FileResult written =
        platform::AtomicFile::Write(std::filesystem::path{std::string(aPath)}, aBytes);
    if (!written) {
        // The system's error text goes in as the source, so what() shows it in brackets while
        // Reason() stays the plain message.
        throw MoxJSONException(
            std::string("MoxJSONItem ") + aOperation + ": Cannot write file `" + std::string(aPath) + "`.",
            written.error);
    }
}

// False for directories too, and for paths that cannot be examined, since the error_code overload
// reports instead of throwing.
bool IsFile(std::string_view aPath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path{std::string(aPath)}, ec);
}

}  // namespace

void MoxJSONItem::SaveToFileAsText(std::string_view aPath) const {
    WriteWholeFile(aPath, Export(""), "SaveToFileAsText");
}

MoxJSONItemPtr MoxJSONItem::LoadFromFileAsText(std::string_view aPath) {
    if (!IsFile(aPath)) {
        throw MoxJSONException("MoxJSONItem LoadFromTextFile: File `" + std::string(aPath) + "` not found.");
    }
    std::ifstream file{std::string(aPath), std::ios::binary};
    std::ostringstream content;
    content << file.rdbuf();
    // Catches a file that did not open. An empty file passes, because inserting no characters sets
    // the fail bit on content and not on file.
    if (!file && !file.eof()) {
        throw MoxJSONException("MoxJSONItem LoadFromTextFile: Cannot read file `" + std::string(aPath) +
                               "`.");
    }
    // The lines are joined without separators.
    std::string text = content.str();
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    try {
        // Null when the text holds no container, so callers must expect a null result as well as
        // an exception.
        return MoxJSON::Parse(text).Ptr();
    } catch (const MoxJSONException& e) {
        // Built from Reason(), not what(), so that a source already in brackets is not repeated
        // before the file name.
        throw MoxJSONException(e.Reason(), "file `" + std::string(aPath) + "`");
    }
}

// The bytes are complete in memory before the file is touched, so an exception while serializing
// leaves the old file alone. A writer into memory needs no Flush.
void MoxJSONItem::SaveToFileAsStream(std::string_view aPath) const {
    std::string bytes;
    MoxJSONBinaryWriter writer(bytes);
    Serialize(writer);
    WriteWholeFile(aPath, bytes, "SaveToFileAsStream");
}

MoxJSONItemPtr MoxJSONItem::LoadFromFileAsStream(std::string_view aPath) {
    if (!IsFile(aPath)) {
        throw MoxJSONException("MoxJSONItem LoadFromFileAsStream: File `" + std::string(aPath) +
                               "` not found.");
    }
    std::ifstream file{std::string(aPath), std::ios::binary};
    if (!file) {
        throw MoxJSONException("MoxJSONItem LoadFromFileAsStream: Cannot read file `" + std::string(aPath) +
                               "`.");
    }
    // Opening errors are thrown above with the path in their message; only decoding errors need
    // the file name added here.
    try {
        return LoadFromStream(file);
    } catch (const MoxJSONException& e) {
        throw MoxJSONException(e.Reason(), "file `" + std::string(aPath) + "`");
    }
}

std::string MoxJSONItem::SaveToBase64() const {
    std::string bytes;
    MoxJSONBinaryWriter writer(bytes);
    Serialize(writer);
    return MoxBase64::Encode(bytes);
}

MoxJSONItemPtr MoxJSONItem::LoadFromBase64(std::string_view aText) {
    std::optional<std::string> bytes = MoxBase64::Decode(aText);
    if (!bytes) throw MoxJSONException("MoxJSONItem LoadFromBase64: The text is not valid Base64.");
    // The reader keeps a view into bytes, which therefore has to live until Deserialize returns.
    // Text that decodes well can still throw there if it is not the binary form.
    MoxJSONBinaryReader reader(*bytes);
    return Deserialize(reader);
}

}  // namespace moxwork::json
