#pragma once
// The family interface: how the engine tells a family about entities and their components.

#include "platform/core/type_info.h"

namespace platform {
class Component;
}

namespace moxwork::core {

class MoxEntity;
template <class T>
class MoxNodeList;

class IFamily {
public:
    virtual ~IFamily() = default;
    virtual void ComponentAdded(MoxEntity* aEntity, const platform::TypeInfo* aType) = 0;
    virtual void ComponentRemoved(MoxEntity* aEntity, const platform::TypeInfo* aType) = 0;
    virtual void EntityAdded(MoxEntity* aEntity) = 0;
    virtual void EntityRemoved(MoxEntity* aEntity) = 0;
    // A component of a registered entity is about to be freed: drop the entity's node if it names it.
    virtual void ComponentFreeing(MoxEntity* aEntity, platform::Component* aComponent) = 0;
    // For tools: the node type's name and how many nodes its list holds.
    virtual const char* NodeTypeName() const = 0;
    virtual int NodeCount() const = 0;
};

// IFamily<T>: a family that hands out the node list of node type T.
template <class T>
class IFamilyOf : public IFamily {
public:
    virtual MoxNodeList<T>* Nodes() = 0;
};

}  // namespace moxwork::core
