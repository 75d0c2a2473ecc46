// The prize-wheel window: the segments laid out from the spin table, the free tutorial spin or an advert-paid one,
// the three-second turn onto the segment the rules drew, and the payment of its reward with a currency fly effect.
// It also hosts the wheel tutorial's finger, which points at the free spin while that is on offer.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/guide/GuideInterfaces.h"
#include "game/features/spin/SpinGuideModule.h"
#include "game/features/spin/SpinModule.h"
#include "game/ui/BaseUI.h"
#include "game/ui/guide/GuideView.h"

namespace ringmerge {

class UISpin : public BaseUI, public IGuidePressInterface<SpinGuideType> {
public:
    // Seconds of one turn of the wheel, and where a close during the turn jumps to.
    static constexpr float SpinTime = 3.0f;
    static constexpr float SkipToTime = 2.9f;
    // Whole turns added to every spin, so the wheel makes two to four before it stops.
    static constexpr float ExtraTurns = 1080.0f;
    // Wait after a showing before the tutorial's finger is placed, so the opening has settled.
    static constexpr float GuideRefreshDelay = 0.3f;

    // Turns about its z axis; child i shows row i + 1 of the spin table and has a text and a sub-node "Image".
    engine::Ref<engine::Node> actionTarget;
    engine::Ref<engine::Button> btnHire;
    engine::Ref<engine::Button> btnFree;
    engine::Ref<engine::Text> lb_adCount;
    // Active exactly while the wheel turns.
    engine::Tween tweener;
    SpinModule* spinModule = nullptr;
    SpinGuideModule* spinGuideModule = nullptr;
    // The pointer's angle against the wheel's zero, in degrees.
    float initAngle = 0.0f;
    float endAngle = 0.0f;
    int rollID = 0;
    // The segment under the pointer at the last tick.
    int tickSegment = 0;
    // The wheel tutorial's finger, placed on this window.
    std::unique_ptr<GuideView<SpinGuideType>> guideView;

    void ReadFields(const engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnShow(const IUIPassParameter* parameter) override;
    void OnClose() override;
    void OnClick(const std::string& name) override;
    // While the wheel turns, a tick each time a segment passes the pointer.
    void OnUpdate() override;

    // The free-spin button's screen point.
    engine::Vector3 GetStartPos(SpinGuideType type) override;
    // Whether this window is shown.
    bool CanShowGuide(SpinGuideType type) override;

    bool IsTurning() const { return tweener.IsActive(); }
    // For a headless player: taps the spin on offer, the free one during the tutorial and the advert one after it.
    // False when that button is hidden or not interactable, or while the wheel turns.
    bool TapSpin();
    // Turns the wheel onto segment `roleID`; a turn still running is finished (and paid) first.
    void StartSpin(int roleID);

private:
    void LayoutSegments();
    // The counter and the buttons, which follow the spins left and the tutorial's step.
    void RefreshOffer();
    void RefreshCount();
    void RefreshButtons();
    void PayReward();
    engine::Routine RefreshGuideLater();
    void SendGuideRefresh();
    bool InTutorial() const;
    int SegmentUnderPointer() const;
};

}  // namespace ringmerge
