#pragma once
// EliminateSystem: Removes what was finished off. It takes its place in its scenario now, with the passes it
// runs in; its work arrives with the gameplay it belongs to.

#include "framework/core/system_interfaces.h"

namespace quarrow {

class EliminateSystem : public moxwork::core::ISystem {
public:
};

}  // namespace quarrow
