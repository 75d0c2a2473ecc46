// The building hint: its text shows while the world says the player should hold a finger on the build station.
#pragma once

#include "engine/scene/Node.h"
#include "game/ui/ArtWins.h"
#include "game/ui/UIBindArt.h"
#include "game/world/IWorldWindows.h"

namespace ringmerge {

class Win_FlashTxtWindow : public UIBindArt<FlashTxtArtWin>, public IBuildHint {
public:
    // Written by the world controller.
    bool IsBuildGuide = false;

    // Every frame while active, shown or closing.
    void Update() override {
        if (engine::Node* parent = UIart->mTxtParent.Get()) parent->SetActive(IsBuildGuide);
    }

    void SetBuildGuide(bool shown) override { IsBuildGuide = shown; }
};

}  // namespace ringmerge
