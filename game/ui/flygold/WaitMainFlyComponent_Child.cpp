// A parked offer's entry: its face by kind, its countdown and its tap.
#include "game/ui/flygold/WaitMainFlyComponent_Child.h"

#include <cmath>
#include <string_view>

#include "engine/resources/FieldReader.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "game/config/SpriteConfig.h"
#include "game/core/EnumName.h"
#include "game/features/flygold/FlyGoldSystem.h"
#include "game/ui/UI.h"
#include "game/ui/flygold/FlyGoldUIParameter.h"
#include "game/ui/flygold/UIFlyReward.h"

namespace ringmerge::FlyGold {
namespace {

// Turns a parked offer into a visible, tappable entry and strips it again for the next use. Awake
// finds the node's own rectangle and button, PlaceAt sets the starting point, and Init then stores
// the shared info and fills in the face. From there Update counts down from the info's end time
// and a tap hands the same info to the offer window. RecycleNode returns a borrowed unit model and
// clears the info, and without info both Update and OnClick do nothing.
struct EntryFace {
    std::string_view name;
    std::string_view image;  // empty: the picture stays as it is
};

// An unlisted kind gives an empty face and false; Init then logs it, blanks the name and leaves
// the picture alone. The views point at string literals, so they stay valid after the call.
bool FaceOf(FlyRewardType type, EntryFace& face) {
    switch (type) {
        case FlyRewardType::Coin:
            face = {"Coin", "FlyMainCoin"};
            return true;
        case FlyRewardType::Boost:
            face = {"Boost", "FlyMainBoost"};
            return true;
        case FlyRewardType::Speed:
            face = {"Speed", "FlyMainSpeed"};
            return true;
        case FlyRewardType::AutoCollect:
            face = {"Auto", "FlyMainAuto"};
            return true;
        case FlyRewardType::AddItem:
            // No picture here: Init puts a unit model under itemParent instead.
            face = {"Add", {}};
            return true;
        default:
            face = {};
            return false;
    }
}

}  // namespace

void WaitMainFlyComponent_Child::ReadFields(const engine::FieldReader& fields) {
    BaseViewComponent::ReadFields(fields);
    fields.Optional("lb_leftTime", lb_leftTime, engine::Ref<engine::Text>{});
    fields.Optional("lb_name", lb_name, engine::Ref<engine::Text>{});
    fields.Optional("icon", icon, engine::Ref<engine::Image>{});
    fields.Optional("itemParent", itemParent, engine::Ref<engine::Node>{});
}

void WaitMainFlyComponent_Child::Awake() {
    BaseViewComponent::Awake();
    // These two are looked up on each node, as the copy constructor leaves them out; a copy must
    // not drive the template's rectangle or button.
    rectNode = GetNode().GetComponent<engine::RectTransform>();
    button = GetNode().GetComponent<engine::Button>();
}

// The info must not be null, since its kind is read straight away.
void WaitMainFlyComponent_Child::Init(std::shared_ptr<WaitMainFlyInfo> info) {
    if (const engine::RectTransform* rect = rectNode.Get()) initAnchoredPosition = rect->AnchoredPosition();
    waitMainFlyInfo = std::move(info);
    const FlyRewardType type = waitMainFlyInfo->Type;
    EntryFace face;
    if (!FaceOf(type, face)) LogTool::WarnLog(this, engine::Format("not find type:{0}", EnumName(type)));
    if (engine::Text* name = lb_name.Get()) name->SetText(face.name);
    if (engine::Image* image = icon.Get(); image && !face.image.empty()) SetImage(*image, face.image, false);
    if (type != FlyRewardType::AddItem) return;
    // Without a compound interface or an itemParent the entry still works, only with no model.
    ICompoundFlyInterface* compound = GetSystem<FlyGoldSystem>()->CompoundFlyInterface();
    if (compound && itemParent.Get()) ItemShow = compound->GetAddItem(itemParent.Get());
}

void WaitMainFlyComponent_Child::PlaceAt(engine::Vector3 worldPosition) {
    engine::Node& node = GetNode();
    const engine::Vector3 before = node.LocalPosition();
    node.SetPosition(worldPosition);
    // The shift is measured in local space and added to the anchored position: a local move of
    // (300, -200) takes an anchored (10, 0) to (310, -200).
    const engine::Vector3 moved = node.LocalPosition() - before;
    if (engine::RectTransform* rect = rectNode.Get())
        rect->SetAnchoredPosition(rect->AnchoredPosition() + engine::Vector2{moved.x, moved.y});
}

void WaitMainFlyComponent_Child::Update() {
    if (!waitMainFlyInfo) return;
    const double left = engine::DateTime::TicksToSeconds(waitMainFlyInfo->EndTime - engine::WallClock::Now());
    // Rounding down shows 4.9 s as "4s", and the last second as "0s".
    const auto seconds = static_cast<int64_t>(std::floor(left));
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (engine::Text* label = lb_leftTime.Get()) label->SetText(engine::Format("{0}s", seconds));
}

void WaitMainFlyComponent_Child::OnClick(const std::string&) {
    if (!waitMainFlyInfo) return;
    // The parameter lives on the stack, so its address is good only until ShowForm returns.
    const FlyGoldUIParameter parameter(waitMainFlyInfo->Type, waitMainFlyInfo);
    UI::Instance().ShowForm<UIFlyReward>(&parameter);
}

void WaitMainFlyComponent_Child::RecycleNode() {
    // The model goes back to the interface that lent it before the reference is dropped.
    if (engine::Node* model = ItemShow.Get())
        if (ICompoundFlyInterface* compound = GetSystem<FlyGoldSystem>()->CompoundFlyInterface())
            compound->RecycleAddItem(*model);
    ItemShow = nullptr;
    waitMainFlyInfo = nullptr;
    // No real countdown has this value, so the next offer's first Update writes the label even if
    // the seconds match the old ones.
    shownSeconds = std::numeric_limits<int64_t>::min();
}

}  // namespace ringmerge::FlyGold
