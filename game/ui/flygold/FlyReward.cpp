// The icon's flight: entry, the repeating side-to-side wander, the exit after REWARD_DISAPPEAR_TIME and the tap.
#include "game/ui/flygold/FlyReward.h"

#include "engine/random/Random.h"
#include "engine/resources/FieldReader.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/features/flygold/FlyGoldData.h"
#include "game/ui/UI.h"
#include "game/ui/flygold/FlyGoldUIParameter.h"
#include "game/ui/flygold/UIFlyReward.h"

namespace ringmerge::FlyGold {
namespace {

// Flies the reward icon through entry, wander and exit, driven by tween callbacks, one routine and
// a per-frame time check. StartFly picks the face and enters; the entry's completion starts the
// wander, which repeats until Update finds the time used up and calls Leave. The tweens, the
// routine handle, dir and currentType are shared by all stages, so each change of stage stops the
// running animations first. A flight ends either by the exit completing or by a tap, and both
// clear currentType and hide the node.
float GameTime() {
    return static_cast<float>(engine::Time::TimeSinceStart());
}

// Kinds without a face of their own, Coin, Boost, AddCapacity and Test among them, fall through to
// the gold one.
engine::Ref<engine::Node>& FaceOf(FlyReward& icon, FlyRewardType type) {
    switch (type) {
        case FlyRewardType::AutoCollect:
            return icon.nd_Auto;
        case FlyRewardType::Speed:
            return icon.nd_Speed;
        case FlyRewardType::AddItem:
            return icon.nd_Add;
        default:
            return icon.nd_Gold;
    }
}

}  // namespace

void FlyReward::ReadFields(const engine::FieldReader& fields) {
    BaseViewComponent::ReadFields(fields);
    fields.Optional("nd_Speed", nd_Speed, engine::Ref<engine::Node>{});
    fields.Optional("nd_Gold", nd_Gold, engine::Ref<engine::Node>{});
    fields.Optional("nd_Auto", nd_Auto, engine::Ref<engine::Node>{});
    fields.Optional("nd_Add", nd_Add, engine::Ref<engine::Node>{});
    fields.Optional("offsetPos", offsetPos, offsetPos);
}

void FlyReward::Awake() {
    BaseViewComponent::Awake();
    // The offset must have been read by now, and a second pass would shift the points again. With
    // the default offset, (200, 300, -200) becomes (200, 290, -400).
    spawnPos += offsetPos;
    repePos += offsetPos;
    for (engine::Vector3& point : posList)
        point += offsetPos;
}

void FlyReward::StartFly() {
    currentType = GetModel<FlyGoldData>()->CurrentType.Value();
    // The previous flight's face is still switched on, so all four go off before one comes on.
    for (engine::Ref<engine::Node>* face : {&nd_Speed, &nd_Gold, &nd_Auto, &nd_Add})
        if (engine::Node* node = face->Get()) node->SetActive(false);
    if (engine::Node* face = FaceOf(*this, currentType).Get()) face->SetActive(true);
    ResetFly();
}

void FlyReward::ResetFly() {
    // A flight still under way (its exit, say) must not end the new one.
    StopAnimations();
    ChooseTarget();
    isRecycle = false;
    engine::Node& node = GetNode();
    node.SetLocalPosition(spawnPos);
    startTime = GameTime();
    dir = 1;
    moveTW = engine::Tweens::Of(node).Move(node, repePos, MoveTime, engine::Space::Local);
    moveTW.SetEase(engine::Ease::InOutQuad).OnComplete([this] { Wander(); });
}

void FlyReward::Wander() {
    StartWanderPath();
    // The first path has just been started by hand, because the routine waits before it starts
    // one.
    coDelay = StartRoutine(RepeatWander());
}

void FlyReward::StartWanderPath() {
    ChooseTarget();
    // Flipping on each path makes the sides alternate: dir is 1 on entry, so a first wander target
    // with x 200 is flown to at -200.
    dir = -dir;
    engine::Node& node = GetNode();
    path = BuildPath(node.LocalPosition(), {repePos.x * static_cast<float>(dir), repePos.y, PosZ});
    repeTW = engine::Tweens::Of(node).Path(node, path, ANIM_TIME, engine::Space::Local, PathSamplesPerSegment);
    repeTW.SetEase(engine::Ease::InOutQuad);
}

engine::Routine FlyReward::RepeatWander() {
    while (true) {
        // A path starts every 4 + 3 = 7 seconds. After the 2 second entry that is at about 2, 9,
        // 16 and 23 seconds, within the 30 second stay.
        co_await engine::WaitSeconds{ANIM_TIME + WAIT_TIME};
        StartWanderPath();
    }
}

FlyReward::Path FlyReward::BuildPath(engine::Vector3 from, engine::Vector3 to) {
    constexpr auto n = static_cast<float>(PathPointCount);
    Path points{};
    const float baseY = 1.2f * from.y;
    points[0] = {from.x, baseY, from.z};
    for (int i = 1; i < PathPointCount; ++i) {
        const float wave = i % 2 == 1 ? engine::Random::Range(0.5f, 1.5f) : engine::Random::Range(-1.5f, -0.5f);
        // Each step is a fifth of the x distance: from 200 to -200 the points run 200, 120, 40,
        // -40. Odd points are raised and even ones lowered, which gives the wave.
        points[static_cast<size_t>(i)] = {points[static_cast<size_t>(i - 1)].x + (to.x - from.x) / n, baseY + wave,
                                          PosZ};
    }
    // Replaces the loop's last point so that the path ends exactly on the target.
    points[PathPointCount - 1] = {to.x, to.y, PosZ};
    return points;
}

void FlyReward::Update() {
    if (currentType == FlyRewardType::None || isRecycle) return;
    if (GameTime() - startTime < REWARD_DISAPPEAR_TIME) return;
    // Set before leaving, so that the following frames don't start the exit again.
    isRecycle = true;
    StopAnimations();
    Leave();
}

void FlyReward::Leave() {
    engine::Node& node = GetNode();
    // The icon leaves on the side it last headed for: with dir at -1 the exit x is -475.
    path = BuildPath(node.LocalPosition(), {spawnPos.x * static_cast<float>(dir), spawnPos.y, PosZ});
    moveTW = engine::Tweens::Of(node).Path(node, path, MoveTime, engine::Space::Local, PathSamplesPerSegment);
    moveTW.SetEase(engine::Ease::InOutQuad).OnComplete([this] {
        // Cleared before the finish command goes out, because the host window reads it to tell
        // whether the icon is still flying.
        currentType = FlyRewardType::None;
        SendCommandFromPool<FlyGoldFinishCommand>();
        Hide();
    });
}

void FlyReward::StopAnimations() {
    moveTW.Kill(false);
    repeTW.Kill(false);
    if (coDelay) StopRoutine(coDelay);
    coDelay = {};
}

void FlyReward::ChooseTarget() {
    // posList holds distinct points, so another than the current one always comes.
    engine::Vector3 next;
    do {
        // Relies on the integer Range leaving out its upper bound: three points need indices 0 to
        // 2.
        next = posList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(posList.size())))];
    } while (next == repePos);
    repePos = next;
}

void FlyReward::OnDisable() {
    StopAnimations();
}

void FlyReward::OnClick(const std::string&) {
    const FlyRewardType tapped = currentType;
    if (tapped != FlyRewardType::Test) {
        const FlyGoldUIParameter parameter(tapped);
        UI::Instance().ShowForm<UIFlyReward>(&parameter);
    }
    // A tap during the exit stops that path as well, leaving it to the offer window's OnClose to
    // send the finish command.
    StopAnimations();
    currentType = FlyRewardType::None;
    Hide();
    // No offer window will end a test reward, so the tap ends it.
    if (tapped == FlyRewardType::Test) SendCommandFromPool<FlyGoldFinishCommand>();
}

void FlyReward::Hide() {
    GetNode().SetActive(false);
}

}  // namespace ringmerge::FlyGold
