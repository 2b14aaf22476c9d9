#pragma once
// MoxInject: the process-wide injector.
//
//   MoxInject::Inject(this);   // from a controller, a system or a component when it starts

#include <memory>

#include "framework/inject/mox_inject_container.h"

namespace moxwork::inject {

class MoxInject {
public:
    MoxInject() = delete;

    static IInjector* Injector();
    // The injector as a container; raises MoxInjectException when it is not one.
    static IInjectContainer* Container();
    static IServiceLocator* Locator();
    // Takes ownership of the new injector.
    static void SetInjector(std::unique_ptr<IInjector> aInjector);

    template <class T>
    static T* Inject(T* aObject) {
        return Require()->Inject(aObject);
    }
    template <class T>
    static T* InjectMono(T* aComponent) {
        return Require()->Inject(aComponent);
    }

    // Drops the injector (tests, shutdown).
    static void Reset();

private:
    static IInjector* Require();
};

}  // namespace moxwork::inject
