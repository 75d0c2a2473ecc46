// The top of the game: every class that templates name (the engine's first, then the pool components, the nodes of
// the pool tables, the window settings, the translated texts, the widgets, the windows and the presentation
// components) and the pool tables of the world. Registered once before the first table or template is read.
#pragma once

namespace ringmerge {

void RegisterGameTypes();

}  // namespace ringmerge
