// The UI's answer to what the world asks of it: the new-floor window, the building hint and the floating gold text.
#pragma once

#include "game/world/IWorldWindows.h"

namespace ringmerge {

class WorldWindows final : public IWorldWindows {
public:
    void ShowNewFloorWindow(engine::Node& house) override;
    engine::Component* FindBuildHint() override;
    void ShowGoldText(double earned, engine::Vector3 endPos) override;
};

}  // namespace ringmerge
