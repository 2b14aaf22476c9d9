#pragma once
// Decision: what one variant of an A/B test does. DecisionA and DecisionB are test variants.

#include "platform/core/component.h"

namespace quarrow {

class Decision : public platform::Component {
    QUARROW_TYPE(Decision, platform::Component)
public:
    virtual void Execute() {}
};

class DecisionA : public Decision {
    QUARROW_TYPE(DecisionA, Decision)
public:
    void Execute() override;
};

class DecisionB : public Decision {
    QUARROW_TYPE(DecisionB, Decision)
public:
    void Execute() override;
};

}  // namespace quarrow
