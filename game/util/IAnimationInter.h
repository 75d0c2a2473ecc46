// What hears the animation events of a model: the node whose animator raised the event, and its argument.
#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace ringmerge {

class IAnimationInter {
public:
    virtual ~IAnimationInter() = default;
    virtual void OnModelAnimationEvent(engine::Node& node, std::string_view arg) = 0;
};

}  // namespace ringmerge
