// Base of the game's scene components: an engine component that may log with itself as the source.
#pragma once

#include "engine/scene/Component.h"
#include "game/core/LogTool.h"

namespace ringmerge {

class AutoBindComponent : public engine::Component, public ILogInterface {};

}  // namespace ringmerge
