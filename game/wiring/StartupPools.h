// The start-up fill of every pool the battle needs, in the order the asset-loading step makes them: the finger and
// floating-text typed pools, then the rows of the unit, producer, bullet, effect and material tables.
#pragma once

namespace ringmerge {

// Needs the tables loaded (ConfigManager::LoadConfig) and the template components registered.
void FillStartupPools();

}  // namespace ringmerge
