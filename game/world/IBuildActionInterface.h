// What a build site's scene component offers its build view: its index, how it shows its state and progress, and
// the nodes that materials fly to and the station and progress badge are placed by.
#pragma once

#include "engine/scene/Node.h"
#include "game/world/BuildHouseState.h"

namespace ringmerge {

class IBuildActionInterface {
public:
    virtual ~IBuildActionInterface() = default;

    // The expansion level at which the site is built (0..9).
    virtual int GetBuildID() const = 0;
    virtual void ShowBuildState(BuildHouseState buildHouseState, float progress) = 0;
    // Where delivered materials land.
    virtual engine::Node& GetBuildMaterialTransform() = 0;
    // The anchor of the progress badge.
    virtual engine::Node& GetBuildProgressTransform() = 0;
    // The site itself; its direction from the centre places the station.
    virtual engine::Node& GetBuildTrnasform() = 0;
    virtual void ShowProgress(float progress, bool showAnimation) = 0;
    // A delivery just arrived.
    virtual void ShowBuilding() = 0;
};

}  // namespace ringmerge
