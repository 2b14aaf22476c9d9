/*
 * Keeps one injector for the whole process in a single slot, which SetInjector fills and Reset
 * empties. Injection goes through Require and needs a filled slot, while Container and Locator
 * view that same object through a cast at run time.
 */
#include "framework/inject/mox_inject.h"

#include "framework/inject/mox_inject_exception.h"

namespace moxwork::inject {
namespace {
// Never deleted, so leaving the process does not destroy the injector; Reset does.
std::unique_ptr<IInjector>& Slot() {
    static auto* slot = new std::unique_ptr<IInjector>();
    return *slot;
}
}  // namespace

IInjector* MoxInject::Injector() {
    return Slot().get();
}

IInjectContainer* MoxInject::Container() {
    auto* container = dynamic_cast<IInjectContainer*>(Slot().get());
    if (!container) throw MoxInjectException("The injector is not an injection container.");
    return container;
}

IServiceLocator* MoxInject::Locator() {
    auto* locator = dynamic_cast<IServiceLocator*>(Slot().get());
    if (!locator) throw MoxInjectException("The injector cannot resolve services.");
    return locator;
}

void MoxInject::SetInjector(std::unique_ptr<IInjector> aInjector) {
    Slot() = std::move(aInjector);
}

void MoxInject::Reset() {
    Slot().reset();
}

IInjector* MoxInject::Require() {
    if (!Slot())
        throw MoxInjectException(
            "No injector is set: the bootstrapper creates it when its object is created.");
    return Slot().get();
}

}  // namespace moxwork::inject
