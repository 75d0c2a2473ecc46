// The camera and presentation components that templates may name by class name.
#pragma once

namespace ringmerge {

// Registers them; the game does it once before it loads templates.
void RegisterPresentationComponents();

}  // namespace ringmerge
