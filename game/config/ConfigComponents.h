// The component classes that the tables' templates name: the nodes of the pool tables, the pool components, the
// window settings and the translated texts. Registered once before the first template is built.
#pragma once

namespace ringmerge {

void RegisterConfigComponents();

}  // namespace ringmerge
