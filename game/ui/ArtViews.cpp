// The authored references of the window parts; every one is optional, so a layout may leave a part out.
#include "game/ui/ArtViews.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

// Fills the window parts' references from a layout, one Optional call per member. Each call names
// the layout key, the member to fill and the value it takes when the key is absent, which is an
// empty reference for nodes and components. A key that no longer matches the layout therefore
// shows up only as an empty reference, so users of these views must test before they dereference.
void FreeBtnArtView::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("btnMain", btnMain, engine::Ref<engine::Button>{});
    fields.Optional("txtSubDesc", txtSubDesc, engine::Ref<engine::Text>{});
    fields.Optional("txtCost", txtCost, engine::Ref<engine::Text>{});
    fields.Optional("goADInfo", goADInfo, engine::Ref<engine::Node>{});
    fields.Optional("txtAdDesc", txtAdDesc, engine::Ref<engine::Text>{});
}

void TimeProgressArtView::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("imgProgress", imgProgress, engine::Ref<engine::Image>{});
    fields.Optional("txtLeftTime", txtLeftTime, engine::Ref<engine::Text>{});
}

void TimeBtnArtView::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("btnMain", btnMain, engine::Ref<engine::Button>{});
    fields.Optional("txtLeftTime", txtLeftTime, engine::Ref<engine::Text>{});
}

void ModelShowArtView::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mMainBtn", mMainBtn, engine::Ref<engine::Button>{});
    fields.Optional("mModelRotateContainer", mModelRotateContainer, engine::Ref<engine::Node>{});
    fields.Optional("mSelectedEffect", mSelectedEffect, engine::Ref<engine::Node>{});
    fields.Optional("mFinalSelectEffect", mFinalSelectEffect, engine::Ref<engine::Node>{});
    // The fallbacks from here on repeat the member initialisers in the header; change both
    // together, or a view read from a layout and one built in code will differ.
    fields.Optional("mIsRotate", mIsRotate, true);
    fields.Optional("mStartAngleY", mStartAngleY, 0.0f);
    fields.Optional("mEndAngleY", mEndAngleY, 360.0f);
    fields.Optional("mRotateTime", mRotateTime, 5.0f);
    // A mask, not an index: 1u sets bit 0.
    fields.Optional("mModelLayer", mModelLayer, 1u);
}

}  // namespace ringmerge
