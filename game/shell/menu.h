#pragma once
// Menu: the scenario that holds the screen controllers. It creates them by type, keeps them in
// creation order and finds them by type (a derived type counts).
//
//   auto* transition = menu->Create<TransitionController>();
//
// Controllers of the same type may be created more than once; lookups give the first. Other code finds
// controllers through the scenario's own typed lookup (MoxEngine::Get<Menu>()->Get<T>()).

#include <memory>
#include <type_traits>
#include <vector>

#include "framework/core/mox_base_scenario.h"
#include "game/shell/i_controller.h"

namespace quarrow {

class Menu : public moxwork::core::MoxScenario {
public:
    Menu();
    ~Menu() override;

    // Constructs a T, lists it and adds it to this scenario with priority 0 (which runs its
    // AddedToEngine at once, or when the scenario unlocks).
    template <class T>
    T* Create() {
        static_assert(std::is_base_of_v<IController, T>, "Menu::Create needs an IController");
        static_assert(std::is_base_of_v<moxwork::core::ISystem, T>, "a controller must also be a system");
        auto owned = std::make_unique<T>();
        T* controller = owned.get();
        _owned.push_back(std::move(owned));
        _controllers.push_back(controller);
        Add(static_cast<moxwork::core::ISystem*>(controller), 0);
        return controller;
    }

    // The first listed controller that is a T, or null.
    template <class T>
    T* GetController() const {
        for (IController* c : _controllers) {
            if (T* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    bool ContainsController() const {
        return GetController<T>() != nullptr;
    }
    // Removes the first T from the scenario (RemovedFromEngine runs) and from the list; nothing when
    // there is none. The controller itself is freed once the scenario is not walking its systems.
    template <class T>
    void DestroyController() {
        if (T* t = GetController<T>()) Destroy(t, static_cast<moxwork::core::ISystem*>(t));
    }

    const std::vector<IController*>& Controllers() const { return _controllers; }

    void Execute() override;

private:
    void Destroy(IController* aController, moxwork::core::ISystem* aSystem);
    void FreeRetired();

    std::vector<IController*> _controllers;
    std::vector<std::unique_ptr<IController>> _owned;
    std::vector<std::unique_ptr<IController>> _retired;
};

}  // namespace quarrow
