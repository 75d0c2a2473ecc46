// The authored references of the window art views; every one is optional, and the windows check what they use.
#include "game/ui/ArtWins.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

// Connects each window's art view to the nodes and parts its layout names. Some members point at
// plain engine components, others at the part views of ArtViews, which read their own fields in
// turn. A window therefore reaches a price label in two steps, such as mFreeRunner and then its
// txtCost, and either reference can be empty.
void MergeMainArtWin::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mFreeRunner", mFreeRunner, engine::Ref<FreeBtnArtView>{});
    fields.Optional("mFreeMerge", mFreeMerge, engine::Ref<FreeBtnArtView>{});
    fields.Optional("mFreeLayout", mFreeLayout, engine::Ref<FreeBtnArtView>{});
    fields.Optional("mFreeIncome", mFreeIncome, engine::Ref<FreeBtnArtView>{});
    fields.Optional("mProfitTopBuffView", mProfitTopBuffView, engine::Ref<TimeProgressArtView>{});
    fields.Optional("mSpeedTopBuffView", mSpeedTopBuffView, engine::Ref<TimeProgressArtView>{});
    fields.Optional("mAutoTopBuffView", mAutoTopBuffView, engine::Ref<TimeProgressArtView>{});
}

// The keys equal the member names, prefix included; renaming one side alone leaves the member
// empty.
void CoinArtWin::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mImgCoin", mImgCoin, engine::Ref<engine::Image>{});
    fields.Optional("mTxtCoin", mTxtCoin, engine::Ref<engine::Text>{});
    fields.Optional("mGoDiamond", mGoDiamond, engine::Ref<engine::Node>{});
    fields.Optional("mImgDiamond", mImgDiamond, engine::Ref<engine::Image>{});
    fields.Optional("mTxtDiamond", mTxtDiamond, engine::Ref<engine::Text>{});
}

void FlashTxtArtWin::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mTxtParent", mTxtParent, engine::Ref<engine::Node>{});
    fields.Optional("mTxt", mTxt, engine::Ref<engine::Text>{});
}

void MsgTipArtWin::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("txtTitle", txtTitle, engine::Ref<engine::Text>{});
    fields.Optional("m_anim", m_anim, engine::Ref<engine::Animator>{});
    fields.Optional("btnClose", btnClose, engine::Ref<engine::Button>{});
}

// Shares the keys btnOK and mModelShowView with NewFloorGetMoreArtWin, but the two classes are
// unrelated, so a key renamed in one must be renamed in the other by hand.
void NewFloorArtWin::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("btnOK", btnOK, engine::Ref<engine::Button>{});
    fields.Optional("mModelShowView", mModelShowView, engine::Ref<ModelShowArtView>{});
}

void NewFloorGetMoreArtWin::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("mModelShowView", mModelShowView, engine::Ref<ModelShowArtView>{});
    fields.Optional("mPrice", mPrice, engine::Ref<engine::Text>{});
    // Two separate buttons; a layout may supply either one without the other.
    fields.Optional("btnMore", btnMore, engine::Ref<engine::Button>{});
    fields.Optional("btnOK", btnOK, engine::Ref<engine::Button>{});
}

}  // namespace ringmerge
