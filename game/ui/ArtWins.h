// The art views of the game's windows: plain holders of the nodes each window template lays out, filled from the
// template and read by the window bound to them (UIBindArt).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ArtViews.h"

namespace ringmerge {

// The main window: the four purchase buttons and the three buff timers.
class MergeMainArtWin : public engine::Component {
public:
    engine::Ref<FreeBtnArtView> mFreeRunner;
    engine::Ref<FreeBtnArtView> mFreeMerge;
    engine::Ref<FreeBtnArtView> mFreeLayout;
    engine::Ref<FreeBtnArtView> mFreeIncome;
    engine::Ref<TimeProgressArtView> mProfitTopBuffView;
    engine::Ref<TimeProgressArtView> mSpeedTopBuffView;
    engine::Ref<TimeProgressArtView> mAutoTopBuffView;

    void ReadFields(const engine::FieldReader& fields) override;
};

// The currency counter; the diamond nodes are laid out but unused.
class CoinArtWin : public engine::Component {
public:
    engine::Ref<engine::Image> mImgCoin;
    engine::Ref<engine::Text> mTxtCoin;
    engine::Ref<engine::Node> mGoDiamond;
    engine::Ref<engine::Image> mImgDiamond;
    engine::Ref<engine::Text> mTxtDiamond;

    void ReadFields(const engine::FieldReader& fields) override;
};

// The building hint.
class FlashTxtArtWin : public engine::Component {
public:
    engine::Ref<engine::Node> mTxtParent;
    engine::Ref<engine::Text> mTxt;

    void ReadFields(const engine::FieldReader& fields) override;
};

class MsgTipArtWin : public engine::Component {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Animator> m_anim;
    engine::Ref<engine::Button> btnClose;

    void ReadFields(const engine::FieldReader& fields) override;
};

// The finished-house window.
class NewFloorArtWin : public engine::Component {
public:
    engine::Ref<engine::Button> btnOK;
    engine::Ref<ModelShowArtView> mModelShowView;

    void ReadFields(const engine::FieldReader& fields) override;
};

// The new-level window.
class NewFloorGetMoreArtWin : public engine::Component {
public:
    engine::Ref<ModelShowArtView> mModelShowView;
    engine::Ref<engine::Text> mPrice;
    engine::Ref<engine::Button> btnMore;
    engine::Ref<engine::Button> btnOK;

    void ReadFields(const engine::FieldReader& fields) override;
};

}  // namespace ringmerge
