// Registration of the window classes with the component registry, so that window templates can name them.
#pragma once

namespace ringmerge {

void RegisterUIComponents();

}  // namespace ringmerge
