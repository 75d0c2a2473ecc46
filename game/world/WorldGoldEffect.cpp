// Crediting world gold and showing its floating text.
#include "game/world/WorldGoldEffect.h"

#include <string>

#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/core/App.h"
#include "game/economy/BigNumber.h"
#include "game/economy/GoldModule.h"
#include "game/pool/NodePoolManager.h"
#include "game/ui/TextComponent.h"
#include "game/ui/WorldCanvas.h"
#include "game/world/BoardQueries.h"

namespace ringmerge {

double WorldGoldEffect::ShowGoldEffect(double gold, engine::Vector3 endPos) {
    App& app = App::Instance();
    const double earned = static_cast<double>(app.SendQueryFromPool<Query_GoldRatio>()) * gold;
    BindableProperty<double>& owned = app.GetModel<PlayerInfo::GoldModule>()->Gold;
    owned.SetValue(owned.Value() + earned);

    TextComponent* text = BufferPool::NodePoolManager::Instance().GetNode<TextComponent>(
        BufferPool::PoolType::TextAnimation, &WorldCanvas::Instance().GetNode());
    if (!text) return earned;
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
    return earned;
}

}  // namespace ringmerge
