#pragma once
// Service: the scenario of the plain game services (the save service). It creates them by type.

#include <type_traits>

#include "framework/core/mox_base_scenario.h"

namespace quarrow {

class Service : public moxwork::core::MoxScenario {
public:
    Service();

    // Constructs a T (owned by the scenario) and adds it with priority 0.
    template <class T>
    T* Create() {
        static_assert(std::is_base_of_v<moxwork::core::ISystem, T>, "Service::Create needs a system");
        return Add<T>(0);
    }
};

}  // namespace quarrow
