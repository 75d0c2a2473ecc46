// What a node tells the caches of its world placement (the physics world's colliders): that its placement, or
// that of an ancestor, or its layer may have changed.
#pragma once

namespace engine {

class PlacementWatcher {
public:
    virtual ~PlacementWatcher() = default;
    // Called inside the change; it must not change nodes or their watchers.
    virtual void OnPlacementChanged() = 0;
};

}  // namespace engine
