// A started game with every window registered from the shipped templates and the startup pools filled, one frame
// run so that the frame time is one Frame, and adverts that are always ready and arrive at once.
#pragma once

#include <cstddef>

#include "engine/scene/Node.h"
#include "engine/services/AdvertService.h"
#include "engine/ui/Button.h"
#include "game/wiring/GameTypes.h"
#include "game/wiring/StartupPools.h"
#include "game/ui/BaseUI.h"
#include "game/ui/UI.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

class WindowFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGameTypes();
        FillStartupPools();
        UI::Instance().InitAllUI();
        RunFrames(1, Frame);
        adverts.Configure(engine::AdvertMode::AlwaysReady);
    }
    void TearDown() override {
        adverts.Configure(engine::AdvertMode::AlwaysReady);
        GameFixture::TearDown();
    }

    size_t Interstitials() const { return adverts.RequestCount(engine::AdvertKind::Interstitial); }
    // Presses the button at `path` under the window.
    static void Press(BaseUI& window, const char* path) {
        window.GetNode().Find(path)->GetComponent<engine::Button>()->Press();
    }

    static constexpr float Frame = 0.02f;
    engine::AdvertService& adverts = engine::AdvertService::Shared();
};

}  // namespace ringmerge::test
