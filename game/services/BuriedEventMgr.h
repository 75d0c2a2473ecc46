// Names the game's analytics events and hands each to the analytics service once; nothing is returned or awaited.
#pragma once

#include <string_view>

#include "engine/services/AnalyticsService.h"
#include "game/core/SingletonComponent.h"

namespace ringmerge {

class BuriedEventMgr : public SingletonComponent<BuriedEventMgr> {
public:
    // "level:{worldID}:{level}".
    void GameLevelEvent(int worldID, int level);
    // "GameSuccess:{level}:{score}".
    void GameSuccess(std::string_view level, int score);
    // "GameFailed:{level}:{score}".
    void GameFailed(std::string_view level, int score);
    void TrackCustomEvent(std::string_view eventName, const engine::AnalyticsValues& properties);
};

}  // namespace ringmerge
