// Sizes its node's rectangle to its preferred height: the tallest rectangle among its active descendants.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Copyable.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    ENGINE_COPYABLE(ContentSizeFitter)
    float PreferredHeight() const;
    // Sets the node's rectangle height to the preferred height, keeping its width; for a rectangle whose anchors do
    // not stretch it vertically, where the size delta is the size.
    void Fit();
};

}  // namespace engine
