// Entries in, their slots and slides, and out at expiry.
#include "game/ui/flygold/WaitMainFlyComponent.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/resources/FieldReader.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "game/core/UnRegisterEx.h"
#include "game/features/flygold/FlyGoldCommands.h"
#include "game/util/BuiltInCurve.h"

namespace ringmerge::FlyGold {
namespace {

// The slot test tolerates the rounding of the slide's last step, as an entry that has arrived must become tappable.
bool SamePosition(engine::Vector2 a, engine::Vector2 b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}

// Clamping keeps a slide from running past its end: once the progress passes 1, the curve's end
// value holds.
float Eased(EaseCurve curve, float p) {
    return BuiltInCurve::GetCurve(curve).Evaluate(std::clamp(p, 0.0f, 1.0f));
}

}  // namespace

void WaitMainFlyComponent::ReadFields(const engine::FieldReader& fields) {
    ControlViewComponent::ReadFields(fields);
    fields.Optional("copyChild", copyChild, engine::Ref<engine::Node>{});
}

void WaitMainFlyComponent::Awake() {
    ControlViewComponent::Awake();
    // One entry per kind at most.
    flyNodeList.reserve(8);
    // Without a template no pool exists, and OnAdd then drops each parked offer it hears of.
    if (!copyChild.Get()) {
        LogTool::ErrLog(this, "copyChild is not set");
        return;
    }
    pool = &BufferPool::BasePoolComponent::Init(copyChild.Get(), &GetNode(), &GetNode(), DefaultPoolCount);
}

void WaitMainFlyComponent::OnEnable() {
    UnRegisterWhenGameObjectDisable(
        RegisterEvent<AddWaitMainFlyGoldEvent>([this](const AddWaitMainFlyGoldEvent& e) { OnAdd(e); }), GetNode());
}

// An event without info is ignored, so Update can read the info of a listed entry without a null
// test.
void WaitMainFlyComponent::OnAdd(const AddWaitMainFlyGoldEvent& e) {
    BufferPool::BasePoolComponent* entries = pool.Get();
    if (!entries || !e.waitMainFlyInfo) return;
    WaitMainFlyComponent_Child* entry = entries->GetNode<WaitMainFlyComponent_Child>(&GetNode());
    if (!entry) return;
    // PlaceAt comes before Init because Init records the position it finds as the start of the
    // slide.
    if (const engine::Canvas* canvas = GetNode().GetComponentInParent<engine::Canvas>())
        entry->PlaceAt(canvas->GetNode().Position());
    entry->Init(e.waitMainFlyInfo);
    flyNodeList.emplace_back(entry);
}

void WaitMainFlyComponent::Update() {
    const int64_t now = engine::WallClock::Now();
    // Walking backwards lets an entry be erased without skipping the ones still to be visited.
    // Entries behind it take their lower index, and so their new slot, in the next frame.
    for (size_t i = flyNodeList.size(); i-- > 0;) {
        WaitMainFlyComponent_Child* entry = flyNodeList[i].Get();
        if (!entry) {
            flyNodeList.erase(flyNodeList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The ticks are subtracted as integers first, so the narrowing to float touches only a
        // small difference.
        const auto left = static_cast<float>(engine::DateTime::TicksToSeconds(entry->waitMainFlyInfo->EndTime - now));
        if (left <= 0.0f) {
            // The command reads the kind before the entry is recycled, as the entry's RecycleNode
            // clears its info.
            SendParameterCommand<RemoveWaitMainFlyGoldCommand>(entry->waitMainFlyInfo->Type, true);
            flyNodeList.erase(flyNodeList.begin() + static_cast<std::ptrdiff_t>(i));
            if (BufferPool::BasePoolComponent* entries = pool.Get()) entries->RecycleNode(entry->GetNode());
            continue;
        }
        engine::RectTransform* rect = entry->rectNode.Get();
        if (!rect) continue;
        // Slots run downwards from the list's origin: index 2 stands at y = -240.
        const engine::Vector2 slot{0.0f, -SlotHeight * static_cast<float>(i)};
        engine::Button* button = entry->EntryButton();
        // With 0.05 s left the progress is (0.2 - 0.05) / 0.2 = 0.75, so the entry stands three
        // quarters of its width to the right.
        if (left < RemoveTime) {
            const float t = Eased(EaseCurve::Linear, (RemoveTime - left) / RemoveTime);
            rect->SetAnchoredPosition({t * rect->Size().x, slot.y});
        } else if (SamePosition(rect->AnchoredPosition(), slot)) {
            if (button) button->SetInteractable(true);
        } else {
            if (button) button->SetInteractable(false);
            // Time since parking drives the slide: 0.35 s after it the progress is 0.5. Later than
            // MoveTime it stays at 1, which is why an entry whose slot changes lands there in one
            // step.
            const float t = Eased(EaseCurve::OutSine, (FlyGoldData::MainWaitFlyTime - left) / MoveTime);
            const engine::Vector2 from = entry->initAnchoredPosition;
            rect->SetAnchoredPosition(from + (slot - from) * t);
        }
    }
}

}  // namespace ringmerge::FlyGold
