// Marks a canvas as one that receives pointer raycasts: the event system searches only canvases whose node carries
// a live Raycaster, so a canvas without one is drawn but never tapped.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class Raycaster : public Component {
public:
    ENGINE_COPYABLE(Raycaster)
    void OnEnable() override { live.push_back(this); }
    void OnDisable() override { std::erase(live, this); }
    // The live raycasters of every scene, in the order they became live.
    static const std::vector<Raycaster*>& LiveRaycasters() { return live; }

private:
    static inline std::vector<Raycaster*> live;
};

}  // namespace engine
