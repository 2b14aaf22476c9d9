#include "framework/inject/mox_abstract_bootstrapper.h"

#include "framework/inject/mox_inject.h"
#include "framework/inject/mox_inject_exception.h"
#include "framework/utils/a.h"

namespace moxwork::inject {

void MoxAbstractBootstrapper::Awake() {
    auto container = std::make_unique<MoxInjectContainer>();
    MoxInjectContainer* raw = container.get();
    MoxInject::SetInjector(std::move(container));
    try {
        Configure(*raw);
    } catch (const MoxInjectException& e) {
        // A broken registration is reported; the game goes on with what was registered.
        utils::A::Error(std::string(e.what()) + (e.Cause().empty() ? "" : " (" + e.Cause() + ")"),
                        "[MoxAbstractBootstrapper]", this);
    }
}

}  // namespace moxwork::inject
