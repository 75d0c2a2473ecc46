// A producer model's hit effects and damage states.
#include "game/world/ProductComponent.h"

#include <charconv>
#include <string>

#include "engine/resources/FieldReader.h"
#include "game/config/ConfigManager.h"
#include "game/config/EffectConfig.h"
#include "game/config/TransformInfoStr.h"

namespace ringmerge {

// Loads a producer model's authored parts, each with a default when absent, and uses them to
// answer hits and health changes. A hit picks its effect by kind: the gold kind's plays on the
// anchor itself, the others at the hit point with the anchor's rotation and scale. A health change
// switches the children of the state parent on or off by their numeric names. A missing anchor,
// effect table or state parent makes the call do nothing.
void ProductComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("boomParent", boomParent, engine::Ref<engine::Node>());
    fields.Optional("ID", ID, 0);
    fields.Optional("stateParent", stateParent, engine::Ref<engine::Node>());
}

void ProductComponent::ShowBeAttackEffect(engine::Vector3 attackPos) {
    engine::Node* anchor = boomParent.Get();
    EffectConfig* effects = ConfigManager::Instance().GetConfig<EffectConfig>();
    if (!anchor || !effects) return;
    if (ID == GoldProduceID)
        effects->ShowEffect(*anchor, "BoomGoldEffect", false);
    else
        effects->ShowEffect(TransformInfoStr(attackPos, anchor->EulerAngles(), anchor->LocalScale()), "BoomEffect");
}

void ProductComponent::ShowCurrentState(float percent) {
    engine::Node* states = stateParent.Get();
    if (!states) return;
    const auto n = static_cast<int>(states->ChildCount());
    for (size_t i = 0; i < states->ChildCount(); ++i) {
        engine::Node& child = *states->GetChild(i);
        const std::string& name = child.Name();
        int k = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), k);
        // The whole name has to be a number from 1 to n; "2a" parses as 2 but stops before its
        // end, so that child stays hidden.
        const bool numbered = error == std::errc() && end == name.data() + name.size() && k >= 1 && k <= n;
        // With n = 4, child "2" covers 0.5 < percent <= 0.75. At 0 no child matches, since even
        // the last one needs more than 0.
        const float low = static_cast<float>(n - k) / static_cast<float>(n);
        const float high = static_cast<float>(n - k + 1) / static_cast<float>(n);
        child.SetActive(numbered && low < percent && percent <= high);
    }
}

}  // namespace ringmerge
