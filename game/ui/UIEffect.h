// The full-screen fly-effect layer: bursts of coins or diamonds that fly from a screen point to a currency counter,
// each kind drawn from its own pool of copies of the template the window carries.
#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/BaseUI.h"

namespace ringmerge {

class FlyEffect {
public:
    static constexpr int flyCount = 10;        // pieces per burst
    static constexpr float flyAllTime = 0.7f;  // seconds of one piece's flight

    engine::Ref<BufferPool::BasePoolComponent> flyPool;

    FlyEffect(engine::Node& flyTemplate, engine::Node& parent);
    // One burst, in the parent's local space.
    void StartFly(engine::Vector3 startLocalPos, engine::Vector3 endLocalPos);
    void FlyNodeMoveEnd(engine::Node& node);
};

class UIEffect : public BaseUI {
public:
    engine::Ref<engine::Node> Coin;
    engine::Ref<engine::Node> Diamond;
    std::unique_ptr<FlyEffect> goldEffect;
    std::unique_ptr<FlyEffect> diamondEffect;

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;

    // `startScreenPoint`'s z is ignored.
    void ShowGoldEffect(engine::Vector3 startScreenPoint, engine::Vector2 endScreenPoint);
    void ShowDiamondEffect(engine::Vector3 startScreenPoint, engine::Vector2 endScreenPoint);

private:
    void ShowEffect(FlyEffect* effect, const char* missing, engine::Vector3 start, engine::Vector2 end);
};

// Plays the gold burst from the screen point of `start`, a UI node, to the gold counter; nothing when there is no
// counter to fly to.
void FlyGoldFrom(const engine::Node& start);

}  // namespace ringmerge
