#pragma once
// Nodes: small records binding one registered entity to the components its node type names.
//
// A game node type derives from MoxNode, holds one pointer per component it needs and lists them once:
//
//   struct DropperNode : MoxNode {
//       Dropper* dropper = nullptr;
//       Inventory* inventory = nullptr;
//       static void DeclareSlots(NodeSlots<DropperNode>& aSlots) {
//           aSlots.Add(&DropperNode::dropper);
//           aSlots.Add(&DropperNode::inventory);
//       }
//   };
//
// The slot types of one node type must differ from each other. The Entity slot is implicit. A node's
// pointers are valid while the node is in its list: the engine drops the node before any component it
// names is freed. Systems must not keep a node after its removal event.

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace moxwork::core {

class MoxEntity;
template <class T>
class MoxNodeList;

struct MoxNode {
    MoxEntity* Entity = nullptr;
    virtual ~MoxNode() = default;

private:
    template <class>
    friend class MoxNodeList;
    // Where the node sits in its list (-1: in none), so that leaving costs O(1).
    int _listSlot = -1;
};

template <class N>
class NodeSlots {
public:
    struct Slot {
        const platform::TypeInfo* type;
        std::function<void(N&, platform::Component*)> set;
        std::function<platform::Component*(const N&)> get;
    };

    template <class C>
    void Add(C* N::*aMember) {
        static_assert(platform::Described<C>, "a node slot must be a component type with QUARROW_TYPE");
        _slots.push_back(Slot{&C::StaticType(),
                              [aMember](N& aNode, platform::Component* aComponent) {
                                  aNode.*aMember = static_cast<C*>(aComponent);
                              },
                              [aMember](const N& aNode) -> platform::Component* { return aNode.*aMember; }});
    }

    // A slot given by its type and accessors (for node shapes whose slots are not plain members).
    void AddRaw(const platform::TypeInfo* aType, std::function<void(N&, platform::Component*)> aSet,
                std::function<platform::Component*(const N&)> aGet) {
        _slots.push_back(Slot{aType, std::move(aSet), std::move(aGet)});
    }

    const std::vector<Slot>& All() const { return _slots; }

private:
    std::vector<Slot> _slots;
};

// The generic node shapes MoxNode<T1> ... MoxNode<T1..T6>: Component1() ... ComponentN() in order.
template <class... Ts>
struct MoxNodeOf : MoxNode {
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 6, "a generic node names one to six components");
    std::tuple<Ts*...> components{};

    template <size_t I>
    auto* Get() const {
        return std::get<I>(components);
    }
    auto* Component1() const { return std::get<0>(components); }
    auto* Component2() const requires(sizeof...(Ts) >= 2) { return std::get<1>(components); }
    auto* Component3() const requires(sizeof...(Ts) >= 3) { return std::get<2>(components); }
    auto* Component4() const requires(sizeof...(Ts) >= 4) { return std::get<3>(components); }
    auto* Component5() const requires(sizeof...(Ts) >= 5) { return std::get<4>(components); }
    auto* Component6() const requires(sizeof...(Ts) >= 6) { return std::get<5>(components); }

    static void DeclareSlots(NodeSlots<MoxNodeOf>& aSlots) {
        DeclareFrom(aSlots, std::index_sequence_for<Ts...>{});
    }

private:
    template <size_t... I>
    static void DeclareFrom(NodeSlots<MoxNodeOf>& aSlots, std::index_sequence<I...>) {
        (AddSlot<I>(aSlots), ...);
    }
    template <size_t I>
    static void AddSlot(NodeSlots<MoxNodeOf>& aSlots) {
        using C = std::tuple_element_t<I, std::tuple<Ts...>>;
        static_assert(platform::Described<C>, "a node slot must be a component type with QUARROW_TYPE");
        aSlots.AddRaw(
            &C::StaticType(),
            [](MoxNodeOf& aNode, platform::Component* aC) {
                std::get<I>(aNode.components) = static_cast<C*>(aC);
            },
            [](const MoxNodeOf& aNode) -> platform::Component* { return std::get<I>(aNode.components); });
    }
};

}  // namespace moxwork::core
