// An object the game controller steps once per frame. One that ends takes itself off the controller's list, so the
// list never holds a dangling entry.
#pragma once

namespace ringmerge {

class ICanUpdate {
public:
    ICanUpdate() = default;
    ICanUpdate(const ICanUpdate&) = delete;
    ICanUpdate& operator=(const ICanUpdate&) = delete;
    virtual ~ICanUpdate();
    virtual void OnUpdate() = 0;
};

}  // namespace ringmerge
