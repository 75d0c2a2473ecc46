// Crediting world gold and showing its floating text.
#include "game/world/WorldGoldEffect.h"

#include "game/core/App.h"
#include "game/economy/GoldModule.h"
#include "game/world/BoardQueries.h"
#include "game/world/IWorldWindows.h"

namespace ringmerge {

// Scales the earned gold by the current ratio, adds it to the balance and returns the scaled
// amount: 10 gold at a ratio of 1.5 credits 15.
double WorldGoldEffect::ShowGoldEffect(double gold, engine::Vector3 endPos) {
    App& app = App::Instance();
    const double earned = static_cast<double>(app.SendQueryFromPool<Query_GoldRatio>()) * gold;
    BindableProperty<double>& owned = app.GetModel<PlayerInfo::GoldModule>()->Gold;
    owned.SetValue(owned.Value() + earned);

    // Without windows just the text is missing; the credit above stands.
    if (IWorldWindows* windows = IWorldWindows::Current()) windows->ShowGoldText(earned, endPos);
    return earned;
}

}  // namespace ringmerge
