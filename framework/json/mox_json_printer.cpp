// The compact and indented printers and the binary writer. All three walk the tree with an explicit
// stack, so the depth of a document is limited only by memory.

#include <vector>

#include "framework/json/mox_json_array.h"
#include "framework/json/mox_json_binary_tag.h"
#include "framework/json/mox_json_binary_writer.h"
#include "framework/json/mox_json_data.h"
#include "framework/json/mox_json_detail.h"
#include "framework/json/mox_json_factory.h"
#include "framework/json/mox_json_object.h"
#include "framework/json/mox_json_text.h"

namespace moxwork::json::detail {
namespace {

// Follows a placeholder to the item it stands for, through several placeholders if they are
// chained. A placeholder without a target is returned itself, and null stays null. The walkers
// unwrap the root and each child before testing its kind.
const MoxJSONItem* Unwrap(const MoxJSONItem* aItem) {
    while (aItem && aItem->Kind() == MoxJSONKind::Factory) {
        const MoxJSONItem* target = static_cast<const MoxJSONFactory*>(aItem)->Target().get();
        if (!target) break;
        aItem = target;
    }
    return aItem;
}

bool IsContainer(const MoxJSONItem* aItem) {
    return aItem->Kind() == MoxJSONKind::Object || aItem->Kind() == MoxJSONKind::Array;
}

// Call only with a container: whatever is not an object is cast to an array.
size_t CountOf(const MoxJSONItem* aContainer) {
    if (aContainer->Kind() == MoxJSONKind::Object) {
        return static_cast<const MoxJSONObject*>(aContainer)->Members().size();
    }
    return static_cast<const MoxJSONArray*>(aContainer)->Items().size();
}

// The child at aIndex and, for objects, its key.
const MoxJSONItem* ChildOf(const MoxJSONItem* aContainer, size_t aIndex, const std::string** aKey) {
    if (aContainer->Kind() == MoxJSONKind::Object) {
        // Key and child are borrowed pointers into the container, so the tree must not change
        // while a walk is running.
        const auto& m = static_cast<const MoxJSONObject*>(aContainer)->Members()[aIndex];
        *aKey = &m.key;
        return m.value.get();
    }
    *aKey = nullptr;
    return static_cast<const MoxJSONArray*>(aContainer)->Items()[aIndex].get();
}

// One open container on the explicit stack. next is the position of the child to visit next, and
// so also the number of children already started.
struct Frame {
    const MoxJSONItem* container;
    size_t next;
};

// A data item's text, or what another non-container prints ("MoxJSONFactory").
void AppendLeaf(const MoxJSONItem* aItem, std::string& aOut) {
    if (aItem->Kind() == MoxJSONKind::Data) {
        MoxJSONData::AppendText(aOut, static_cast<const MoxJSONData*>(aItem)->Text());
    } else {
        aOut += aItem->ToString();
    }
}

}  // namespace

// Writes `"key": ` for an object member, then the child: a leaf in full, a container by opening it.
template <typename Open>
void AppendMember(const std::string* aKey, const MoxJSONItem* aChild, std::string& aOut, Open& aOpen) {
    // A null key marks an array element, which is printed without a name.
    if (aKey) {
        aOut += '"';
        MoxJSONText::AppendEscaped(aOut, *aKey);
        aOut += "\": ";
    }
    if (IsContainer(aChild)) {
        aOpen(aChild);
    } else {
        AppendLeaf(aChild, aOut);
    }
}

// Brackets carry their own inner space, so an empty object prints as "{  }" with two spaces and an
// empty array as "[  ]".
void PrintCompact(const MoxJSONItem& aItem, std::string& aOut) {
    const MoxJSONItem* root = Unwrap(&aItem);
    if (!IsContainer(root)) {
        AppendLeaf(root, aOut);
        return;
    }
    std::vector<Frame> stack;
    auto open = [&](const MoxJSONItem* aContainer) {
        aOut += aContainer->Kind() == MoxJSONKind::Object ? "{ " : "[ ";
        stack.push_back({aContainer, 0});
    };
    open(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        // All children are done, so the closing bracket is written and the parent resumes at its
        // own next child.
        if (top.next == CountOf(top.container)) {
            aOut += top.container->Kind() == MoxJSONKind::Object ? " }" : " ]";
            stack.pop_back();
            continue;
        }
        const std::string* key = nullptr;
        const MoxJSONItem* child = Unwrap(ChildOf(top.container, top.next, &key));
        if (top.next > 0) aOut += ", ";
        // Advance before AppendMember: opening a child container pushes onto the stack, which may
        // reallocate it and leave top dangling.
        ++top.next;
        AppendMember(key, child, aOut, open);
    }
}

void PrintIndented(const MoxJSONItem& aItem, std::string_view aPrefix, std::string& aOut) {
    const MoxJSONItem* root = Unwrap(&aItem);
    if (!IsContainer(root)) {
        AppendLeaf(root, aOut);
        return;
    }
    // The prefix of the innermost open container; a child's lines are indented three spaces more.
    std::string prefix(aPrefix);
    std::vector<Frame> stack;
    auto open = [&](const MoxJSONItem* aContainer) {
        aOut += aContainer->Kind() == MoxJSONKind::Object ? '{' : '[';
        // Tested before the push, so the root keeps the caller's prefix and only nested containers
        // add to it. With an empty aPrefix, the root's members are indented by three spaces, and a
        // container among them puts its own children at six and its closing bracket at three.
        if (!stack.empty()) prefix += "   ";
        stack.push_back({aContainer, 0});
    };
    open(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == CountOf(top.container)) {
            aOut += '\n';
            aOut += prefix;
            aOut += top.container->Kind() == MoxJSONKind::Object ? '}' : ']';
            stack.pop_back();
            // Undoes the three spaces added on opening. The root added none, so nothing is cut
            // once the stack is empty.
            if (!stack.empty()) prefix.resize(prefix.size() - 3);
            continue;
        }
        const std::string* key = nullptr;
        const MoxJSONItem* child = Unwrap(ChildOf(top.container, top.next, &key));
        if (top.next > 0) aOut += ", ";
        // As in PrintCompact, top must not be used after AppendMember, which may grow the stack.
        ++top.next;
        aOut += '\n';
        aOut += prefix;
        aOut += "   ";
        AppendMember(key, child, aOut, open);
    }
}

namespace {

// Picks the first typed form that stands for the text exactly, trying int, float, double and bool
// in that order, and falls back to a plain string.
void WriteData(const std::string& aText, MoxJSONBinaryWriter& aWriter) {
    if (MoxJSONText::IsCanonicalInt(aText)) {
        aWriter.WriteByte(static_cast<uint8_t>(MoxJSONBinaryTag::IntValue));
        aWriter.WriteInt32(MoxJSONText::ParseInt(aText));
        return;
    }
    const float f = MoxJSONText::ParseFloat(aText);
    // The parsed value counts only if formatting it gives back the same text, character for
    // character. Text that is no number, or that a float cannot reproduce, falls through to the
    // next form.
    if (MoxJSONText::FloatText(f) == aText) {
        aWriter.WriteByte(static_cast<uint8_t>(MoxJSONBinaryTag::FloatValue));
        aWriter.WriteFloat(f);
        return;
    }
    const double d = MoxJSONText::ParseDouble(aText);
    if (MoxJSONText::DoubleText(d) == aText) {
        aWriter.WriteByte(static_cast<uint8_t>(MoxJSONBinaryTag::DoubleValue));
        aWriter.WriteDouble(d);
        return;
    }
    const bool b = MoxJSONText::ParseBool(aText);
    // The same comparison is needed here, since ParseBool yields a bool for other texts too.
    if (MoxJSONText::BoolText(b) == aText) {
        aWriter.WriteByte(static_cast<uint8_t>(MoxJSONBinaryTag::BoolValue));
        aWriter.WriteBool(b);
        return;
    }
    aWriter.WriteByte(static_cast<uint8_t>(MoxJSONBinaryTag::Value));
    aWriter.WriteString(aText);
}

void WriteLeaf(const MoxJSONItem* aItem, MoxJSONBinaryWriter& aWriter) {
    // Only data items have a binary form of their own; a placeholder writes nothing.
    if (aItem->Kind() == MoxJSONKind::Data)
        WriteData(static_cast<const MoxJSONData*>(aItem)->Text(), aWriter);
}

}  // namespace

// Writes parents before children. A container is its tag, its child count and then the children,
// each preceded by its key in an object. An object with the single member a holding the array of 1
// and 2 gives: object tag, 1, "a", array tag, 2, then the two int values with their tags.
void WriteBinary(const MoxJSONItem& aItem, MoxJSONBinaryWriter& aWriter) {
    const MoxJSONItem* root = Unwrap(&aItem);
    std::vector<Frame> stack;
    auto write = [&](const MoxJSONItem* aNode) {
        if (!IsContainer(aNode)) {
            WriteLeaf(aNode, aWriter);
            return;
        }
        const bool isObject = aNode->Kind() == MoxJSONKind::Object;
        aWriter.WriteByte(
            static_cast<uint8_t>(isObject ? MoxJSONBinaryTag::Object : MoxJSONBinaryTag::Array));
        aWriter.WriteInt32(static_cast<int32_t>(CountOf(aNode)));
        stack.push_back({aNode, 0});
    };
    // A leaf root pushes no frame, so the loop below does not run.
    write(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        // No end marker is written; the count in front already tells where the container ends.
        if (top.next == CountOf(top.container)) {
            stack.pop_back();
            continue;
        }
        const std::string* key = nullptr;
        const MoxJSONItem* child = Unwrap(ChildOf(top.container, top.next, &key));
        // Advance first, because write may push a frame and invalidate top.
        ++top.next;
        if (key) aWriter.WriteString(*key);
        write(child);
    }
}

}  // namespace moxwork::json::detail
