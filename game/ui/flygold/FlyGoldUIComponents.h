// Names the flying-reward view components for templates.
#pragma once

namespace ringmerge::FlyGold {

void RegisterFlyGoldUIComponents();

}  // namespace ringmerge::FlyGold
