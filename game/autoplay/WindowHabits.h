// The built-in player's answers to the game's windows: it claims the offline offer (the advert double when adverts
// are ready, else the plain claim), takes a new highest unit through an advert, carries on after a finished house,
// declines the rate prompt, taps flying rewards and spins the wheel, and closes any other window that covers the
// world, so that nothing keeps it from building.
#pragma once

#include <string_view>

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace ringmerge {

class BaseUI;

class WindowHabits {
public:
    // Once a decision. The windows the player opens itself (the wheel, a flying reward's offer) wait while it is
    // `atStation`. True while the wheel is open, so that nothing else is tapped meanwhile.
    bool Tend(bool atStation);
    // No point of the world is free: every window over it but the battle's own goes (the wheel's turn pays at
    // once, a reward offer is declined, an offline offer claimed as usual).
    void ClearTheView();

    // The button on the node called `name` anywhere below `root`, or null.
    static engine::Button* ButtonIn(engine::Node& root, std::string_view name);

private:
    void ClaimOffline();
    // Takes an offline offer through its advert when one is ready, else closes it.
    void Claim(BaseUI& window);
    void DismissAnnouncements();
    // Closes the windows nothing else here answers: those that block the world, or with `all` every one but the
    // battle's own.
    void CloseOthers(bool all);
    void TakeFlyingReward();
    bool Spin();
    static bool PressIn(BaseUI& window, std::string_view name);

    // An offline offer whose advert is playing.
    const BaseUI* claimWindow = nullptr;
};

}  // namespace ringmerge
