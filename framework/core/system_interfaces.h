#pragma once
// The system interfaces. A system is any ISystem; it takes part in a pass only if it also implements
// that pass's interface, and one object may implement any combination:
//
//   class HungerSystem : public ISystem, public IInitializeSystem, public IExecuteSystem { ... };

namespace moxwork::core {

class ISystem {
public:
    virtual ~ISystem() = default;
    // When the system is added to / removed from a scenario (once the change is applied).
    virtual void AddedToEngine() {}
    virtual void RemovedFromEngine() {}
};

class IInitializeSystem {
public:
    virtual ~IInitializeSystem() = default;
    virtual void Initialize() = 0;
};

class IDeinitializeSystem {
public:
    virtual ~IDeinitializeSystem() = default;
    virtual void Deinitialize() = 0;
};

class IExecuteSystem {
public:
    virtual ~IExecuteSystem() = default;
    // Every frame.
    virtual void Execute() = 0;
};

class IExecuteFixedSystem {
public:
    virtual ~IExecuteFixedSystem() = default;
    // Every physics step.
    virtual void ExecuteFixed() = 0;
};

class ICleanupSystem {
public:
    virtual ~ICleanupSystem() = default;
    virtual void Cleanup() = 0;
};

class IEnableSystem {
public:
    virtual ~IEnableSystem() = default;
    virtual void Enable() = 0;
};

class IDisableSystem {
public:
    virtual ~IDisableSystem() = default;
    virtual void Disable() = 0;
};

class IResetSystem {
public:
    virtual ~IResetSystem() = default;
    virtual void Reset() = 0;
};

}  // namespace moxwork::core
