// The check that the game's data is whole before anything is played or saved: the assets folder, every table, and
// every template (windows, world pieces, the scene) that is present or that a table names.
#pragma once

namespace ringmerge {

// Logs one error per fault, with the file, line and column where there is one and what to do, and returns how many
// there were. Leaves no table loaded and no node behind.
int CheckGameData();

}  // namespace ringmerge
