// Registration of the merge world's template components and its render layer.
#pragma once

namespace ringmerge {

// Names the world's components for templates and defines the "Bullet" layer that bullet templates use, whose
// bullets do not collide with one another.
void RegisterWorldComponents();

}  // namespace ringmerge
