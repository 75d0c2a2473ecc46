// A short tip: its title shows for two seconds, then the tip plays its closing clip and closes itself.
#pragma once

#include "engine/routine/Routine.h"
#include "game/ui/ArtWins.h"
#include "game/ui/UIBindArt.h"

namespace ringmerge {

class Win_MsgTipWindow : public UIBindArt<MsgTipArtWin> {
public:
    static constexpr float ShowTime = 2.0f;   // seconds before the closing clip starts
    static constexpr float CloseTime = 0.3f;  // seconds of the closing clip

    // Takes a MessageUIParmaeter; without one the title is empty.
    void OnShow(const IUIPassParameter* parameter) override;

private:
    engine::Routine CloseLater();
};

}  // namespace ringmerge
