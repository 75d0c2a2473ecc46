// The flying reward icon: it enters from the right edge, wanders from side to side along curved paths, leaves after
// half a minute unless tapped, and a tap opens the offer window for the kind it carries.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/BaseViewComponent.h"
#include "game/types/FlyRewardType.h"

namespace ringmerge::FlyGold {

class FlyReward : public BaseViewComponent {
public:
    static constexpr float ANIM_TIME = 4.0f;  // seconds of one wander path
    static constexpr float WAIT_TIME = 3.0f;  // pause after a wander path
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;
    static constexpr float PosZ = -200.0f;
    // Seconds of the entry move and of the exit path.
    static constexpr float MoveTime = 2.0f;
    static constexpr int PathPointCount = 5;
    static constexpr int PathSamplesPerSegment = 10;
    using Path = std::array<engine::Vector3, PathPointCount>;

    // The four faces; the one for the kind carried is shown.
    engine::Ref<engine::Node> nd_Speed;
    engine::Ref<engine::Node> nd_Gold;
    engine::Ref<engine::Node> nd_Auto;
    engine::Ref<engine::Node> nd_Add;
    // Entry and exit point.
    engine::Vector3 spawnPos{475.0f, 0.0f, PosZ};
    // The current wander target, one of posList.
    engine::Vector3 repePos{};
    // Authored; added once to spawnPos, repePos and posList at creation.
    engine::Vector3 offsetPos{0.0f, -10.0f, -200.0f};
    std::vector<engine::Vector3> posList{{200.0f, 300.0f, PosZ}, {0.0f, 0.0f, PosZ}, {200.0f, -300.0f, PosZ}};
    bool isRecycle = false;  // on its way out
    engine::Tween moveTW;    // the entry move or the exit path
    engine::Tween repeTW;    // the current wander path
    engine::RoutineHandle coDelay;
    // The side the icon heads for: the x of every wander and exit target is multiplied by it.
    int dir = 1;
    float startTime = 0.0f;  // game time at which the icon appeared
    FlyRewardType currentType = FlyRewardType::None;

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // Any button of the icon is a tap.
    void OnClick(const std::string& name) override;

    // Starts the flight of the reward now on offer, from the entry point.
    void StartFly();
    // The path of PathPointCount points from `from` to `to`: slightly wavy, advancing evenly in x.
    static Path BuildPath(engine::Vector3 from, engine::Vector3 to);

private:
    void ResetFly();
    void Wander();
    void StartWanderPath();
    engine::Routine RepeatWander();
    void Leave();
    void StopAnimations();
    // Draws another point of posList than the current target.
    void ChooseTarget();
    void Hide();

    // Reused by every path, so a path allocates nothing.
    Path path{};
};

}  // namespace ringmerge::FlyGold
