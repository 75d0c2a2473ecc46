// Building the two fly effects when the window is created, and turning screen points into the window's local space.
#include "game/ui/UIEffect.h"

#include "engine/render/Camera.h"
#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LogTool.h"
#include "game/ui/CoinComponent.h"
#include "game/ui/UI.h"

namespace ringmerge {

// Plays bursts of flying pieces between two screen points. UIEffect::Awake builds one FlyEffect
// for each template the window carries, ShowEffect converts both points into the window's local
// space, and StartFly takes pieces from the effect's pool and launches them. When a piece's flight
// ends, its callback hands the node back to the same pool for a later burst. FlyGoldFrom is the
// shortcut that supplies the gold counter as the end point.
FlyEffect::FlyEffect(engine::Node& flyTemplate, engine::Node& parent) {
    // Every copy flies by its own coin component, so the template carries one even when not authored.
    flyTemplate.GetOrAddComponent<CoinComponent>();
    flyPool = &BufferPool::BasePoolComponent::Init(&flyTemplate, &parent, &parent, flyCount);
}

void FlyEffect::StartFly(engine::Vector3 startLocalPos, engine::Vector3 endLocalPos) {
    for (int i = 0; i < flyCount; ++i) {
        CoinComponent* coin = flyPool->GetNode<CoinComponent>(nullptr);
        // When the pool yields no piece the burst stops short, and those already launched fly on.
        if (!coin) return;
        coin->GetNode().SetLocalPosition(startLocalPos);
        coin->SetFlyParam(flyAllTime);
        // The callback holds a raw `this`, so the effect must stay alive at the same address until
        // its last piece lands; UIEffect's unique_ptr keeps that address fixed.
        coin->InitAnimation(endLocalPos, [this](engine::Node& node) { FlyNodeMoveEnd(node); });
    }
}

void FlyEffect::FlyNodeMoveEnd(engine::Node& node) {
    flyPool->RecycleNode(node);
}

void UIEffect::ReadFields(const engine::FieldReader& fields) {
    BaseUI::ReadFields(fields);
    fields.Optional("Coin", Coin, engine::Ref<engine::Node>{});
    fields.Optional("Diamond", Diamond, engine::Ref<engine::Node>{});
}

void UIEffect::Awake() {
    BaseUI::Awake();
    // A template absent from the fields leaves its effect null, which ShowEffect answers with a
    // warning instead of a burst.
    if (engine::Node* coin = Coin.Get()) goldEffect = std::make_unique<FlyEffect>(*coin, GetNode());
    if (engine::Node* diamond = Diamond.Get()) diamondEffect = std::make_unique<FlyEffect>(*diamond, GetNode());
}

void UIEffect::ShowGoldEffect(engine::Vector3 startScreenPoint, engine::Vector2 endScreenPoint) {
    ShowEffect(goldEffect.get(), "goldEffect is not init", startScreenPoint, endScreenPoint);
}

void UIEffect::ShowDiamondEffect(engine::Vector3 startScreenPoint, engine::Vector2 endScreenPoint) {
    ShowEffect(diamondEffect.get(), "diamondEffect is not init", startScreenPoint, endScreenPoint);
}

void UIEffect::ShowEffect(FlyEffect* effect, const char* missing, engine::Vector3 start, engine::Vector2 end) {
    if (!effect) {
        LogTool::WarnLog(this, missing);
        return;
    }
    if (!rectNode) return;
    const engine::Camera* camera = UI::Instance().UICamera();
    engine::Vector2 startLocal{};
    // Both points are converted before StartFly, so a failed conversion drops the whole burst with
    // no piece taken from the pool.
    if (!engine::RectTransform::ScreenPointToLocalPoint(*rectNode, {start.x, start.y}, camera, startLocal)) return;
    engine::Vector2 endLocal{};
    if (!engine::RectTransform::ScreenPointToLocalPoint(*rectNode, end, camera, endLocal)) return;
    effect->StartFly({startLocal.x, startLocal.y, 0.0f}, {endLocal.x, endLocal.y, 0.0f});
}

void FlyGoldFrom(const engine::Node& start) {
    UI* ui = UI::Existing();
    const IEffectInterface* counter = ui ? ui->EffectInterface() : nullptr;
    // No burst plays until a window has registered itself as the effect interface, as
    // Win_CoinWindow does in its Awake.
    if (!counter) return;
    UIEffect* effect = ui->GetForm<UIEffect>();
    if (!effect) return;
    const engine::Camera* camera = ui->UICamera();
    // Without a UI camera the node's position is used as the screen point unchanged.
    const engine::Vector3 startScreen = camera ? camera->WorldToScreenPoint(start.Position()) : start.Position();
    effect->ShowGoldEffect(startScreen, counter->GoldEffectScreenPoint());
}

}  // namespace ringmerge
