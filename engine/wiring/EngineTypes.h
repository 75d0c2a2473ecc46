// The engine's own component classes, named for templates. The top of the engine: it alone includes every module
// that defines components, so that the registry below them knows none of them.
#pragma once

namespace engine {

// Names every engine component class in the registry; calling it again changes nothing. A host calls it before it
// builds the first template, and before the game names its own classes.
void RegisterEngineTypes();

}  // namespace engine
