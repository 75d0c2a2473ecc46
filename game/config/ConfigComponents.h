// The component classes that the tables' templates name: the nodes of the pool tables, the pool components, the
// window settings, the translated texts and the presentation components. Registered once before the first template
// is built.
#pragma once

namespace ringmerge {

void RegisterConfigComponents();

}  // namespace ringmerge
