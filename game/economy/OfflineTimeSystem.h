// Offline earnings: whether the player has time away to be paid for, and the routine that stamps the wall clock
// every two seconds of game time while the game runs.
#pragma once

#include <memory>

#include "engine/routine/Routine.h"
#include "game/core/ISystem.h"
#include "game/core/LogTool.h"

namespace ringmerge {
class ProduceSecModule;
}

namespace ringmerge::Offline {

class OffLineTimeModule;

class OfflineTimeSystem : public AbstractSystem, public ILogInterface {
public:
    // More than this many seconds away count as offline.
    static constexpr int64_t MinOfflineSeconds = 60;
    // Scaled game seconds between two stamps.
    static constexpr float StampInterval = 2.0f;

    // The time away that is paid for at most.
    static constexpr int64_t MAXOFFLINETIME = 300;

    // True when the player was away more than a minute and the board earns anything.
    bool CheckOfflineInfo() const;
    // The board's income over the time away, capped at MAXOFFLINETIME: the offer of the offline windows before
    // their own rounding and ratios. The time goes through single precision, the product through doubles.
    double OfflineIncome() const;
    // Stamps the wall clock every StampInterval until the game ends (or this system is gone).
    engine::Routine RefreshNowTime();

protected:
    // Starts the stamping on the routine runner; without a scene to run it, warns and stamps nothing.
    void OnInit() override;

private:
    OffLineTimeModule* module = nullptr;
    ProduceSecModule* produceSecModule = nullptr;
    // The routine lives in the scene and may outlive this system (tests drop the architecture); it holds this
    // token weakly and ends once the system is gone.
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
};

}  // namespace ringmerge::Offline
