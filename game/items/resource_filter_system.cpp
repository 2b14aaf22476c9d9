/*
 * Borrows the two node lists from the engine on joining and drops the pointers on leaving; in
 * between, Execute hands the frame's time to the filters whose output is on.
 */
#include "game/items/resource_filter_system.h"

#include "framework/core/mox_engine.h"
#include "platform/core/time.h"

namespace quarrow {

using moxwork::core::MoxEngine;

void ResourceFilterSystem::AddedToEngine() {
    _inputs = MoxEngine::GetNodes<InputFilterNode>();
    _outputs = MoxEngine::GetNodes<OutputFilterNode>();
}

void ResourceFilterSystem::RemovedFromEngine() {
    _inputs = nullptr;
    _outputs = nullptr;
}

void ResourceFilterSystem::Execute() {
    const float dt = platform::Time::deltaTime();
    if (_inputs) {
        for (int i = 0; i < _inputs->Count(); ++i) {
            InputFilter* filter = (*_inputs)[i]->filter;
            // An input filter also needs isActive set; the output loop below tests IsOutput alone.
            if (filter->IsOutput() && filter->isActive) filter->Transfer(dt);
        }
    }
    if (_outputs) {
        for (int i = 0; i < _outputs->Count(); ++i) {
            OutputFilter* filter = (*_outputs)[i]->filter;
            if (filter->IsOutput()) filter->Transfer(dt);
        }
    }
}

}  // namespace quarrow
