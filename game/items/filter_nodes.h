#pragma once
// The node types of pads and filters: a pad with its filter and its action list, and each filter alone
// (every filter moves things, whatever object carries it: pads, build places, tables, prisoners).

#include "framework/core/mox_node.h"
#include "game/items/action_list.h"
#include "game/items/input_filter.h"
#include "game/items/interactive_input.h"
#include "game/items/output_filter.h"

namespace quarrow {

struct InputNode : moxwork::core::MoxNode {
    InteractiveInput* input = nullptr;
    InputFilter* filter = nullptr;
    ActionList* actionList = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<InputNode>& aSlots) {
        aSlots.Add(&InputNode::input);
        aSlots.Add(&InputNode::filter);
        aSlots.Add(&InputNode::actionList);
    }
};

struct OutputNode : moxwork::core::MoxNode {
    InteractiveInput* input = nullptr;
    OutputFilter* filter = nullptr;
    ActionList* actionList = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<OutputNode>& aSlots) {
        aSlots.Add(&OutputNode::input);
        aSlots.Add(&OutputNode::filter);
        aSlots.Add(&OutputNode::actionList);
    }
};

struct InputFilterNode : moxwork::core::MoxNode {
    InputFilter* filter = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<InputFilterNode>& aSlots) {
        aSlots.Add(&InputFilterNode::filter);
    }
};

struct OutputFilterNode : moxwork::core::MoxNode {
    OutputFilter* filter = nullptr;
    static void DeclareSlots(moxwork::core::NodeSlots<OutputFilterNode>& aSlots) {
        aSlots.Add(&OutputFilterNode::filter);
    }
};

}  // namespace quarrow
