#include "game/shell/object_factory.h"

#include <string>

#include "framework/utils/a.h"
#include "platform/assets/instantiate.h"

namespace quarrow {

platform::GameObject* ObjectFactory::Instantiate(std::string_view aPath, platform::Transform* aParent) {
    // Built straight under the parent: the same local placement as attaching it afterwards without
    // keeping the world position, and its components wake up already inside the UI tree.
    platform::GameObject* go = platform::Instantiate(aPath, aParent);
    moxwork::utils::A::Assert(go == nullptr, "Can't create object from path \"" + std::string(aPath) + "\"!",
                              "[ObjectFactory]", nullptr, true);
    return go;
}

}  // namespace quarrow
