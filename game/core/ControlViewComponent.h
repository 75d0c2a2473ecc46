// Base of the scene components that belong to the architecture: they reach it through the composition root.
#pragma once

#include "game/core/App.h"
#include "game/core/AutoBindComponent.h"
#include "game/core/IController.h"

namespace ringmerge {

class ControlViewComponent : public AutoBindComponent, public Controller<App> {};

}  // namespace ringmerge
