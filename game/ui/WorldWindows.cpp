// The world's windows and texts, shown through the UI manager, the text pool and the world canvas.
#include "game/ui/WorldWindows.h"

#include <string>

#include "engine/render/Drawn.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/core/App.h"
#include "game/economy/BigNumber.h"
#include "game/pool/NodePoolManager.h"
#include "game/storage/SystemData.h"
#include "game/ui/TextComponent.h"
#include "game/ui/UI.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_NewFloorWindow.h"
#include "game/ui/WorldCanvas.h"

namespace ringmerge {

void WorldWindows::ShowNewFloorWindow(engine::Node& house) {
    const UnlockHouseInfo info(&house);
    UI::Instance().ShowForm<Win_NewFloorWindow>(&info);
    App::Instance().SendCommand(PlaySoundCommand(SoundEffect::House));
}

engine::Component* WorldWindows::FindBuildHint() {
    UI* ui = UI::Existing();
    return ui ? ui->GetForm<Win_FlashTxtWindow>() : nullptr;
}

void WorldWindows::ShowGoldText(double earned, engine::Vector3 endPos) {
    if (!engine::Drawn::Any()) return;  // only seen: no text is taken from its pool while nothing draws
    TextComponent* text = BufferPool::NodePoolManager::Instance().GetNode<TextComponent>(
        BufferPool::PoolType::TextAnimation, &WorldCanvas::Instance().GetNode());
    if (!text) return;
    if (text->lb) {
        // Kept across calls so that a text of the usual length allocates nothing.
        static std::string shown;
        shown.clear();
        const std::string amount = BigNumber(earned).ToString();
        const engine::FormatArg args[] = {engine::FormatArg(amount)};
        engine::FormatTo(shown, "+{0}", args, 1);
        text->lb->SetText(shown);
    }
    text->ShowMove(endPos);
}

}  // namespace ringmerge
