// The event names of the game's reporting surface.
#include "game/services/BuriedEventMgr.h"

#include "engine/text/Format.h"

namespace ringmerge {

// Joins a fixed prefix and the call's values with colons and sends the result, with no properties,
// through TrackCustomEvent, so the values are part of the event name: level "3" with score 250
// reports "GameSuccess:3:250".
void BuriedEventMgr::GameLevelEvent(int worldID, int level) {
    TrackCustomEvent(engine::Format("level:{0}:{1}", worldID, level), {});
}

void BuriedEventMgr::GameSuccess(std::string_view level, int score) {
    TrackCustomEvent(engine::Format("GameSuccess:{0}:{1}", level, score), {});
}

void BuriedEventMgr::GameFailed(std::string_view level, int score) {
    TrackCustomEvent(engine::Format("GameFailed:{0}:{1}", level, score), {});
}

void BuriedEventMgr::TrackCustomEvent(std::string_view eventName, const engine::AnalyticsValues& properties) {
    engine::AnalyticsService::Shared().TrackCustomEvent(eventName, properties);
}

}  // namespace ringmerge
