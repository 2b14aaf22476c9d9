#pragma once
// The game's scenarios. Menu and Service (the controller and service registries) live with the shell;
// Character, Gameplay and Prisoner add their systems when they join the engine, in this order, and take
// them out by type, in the same order, when they leave. Every system has priority 0, so within a
// scenario the last one added runs first.

#include "framework/core/mox_base_scenario.h"

namespace quarrow {

class Character : public moxwork::core::MoxScenario {
public:
    Character() : MoxScenario("Character") {}
    void AddedToEngine() override;
    void RemovedFromEngine() override;
};

class Gameplay : public moxwork::core::MoxScenario {
public:
    Gameplay() : MoxScenario("Gameplay") {}
    void AddedToEngine() override;
    void RemovedFromEngine() override;
};

class Prisoner : public moxwork::core::MoxScenario {
public:
    Prisoner() : MoxScenario("Prisoner") {}
    void AddedToEngine() override;
    void RemovedFromEngine() override;
};

}  // namespace quarrow
