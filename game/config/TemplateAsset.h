// A template that a table names by its resource path ("Prefabs/Items/Item1"). It is built on first use, inactive
// under the node "ConfigTemplates" (kept across scene loads), so that pools copy it while it never runs itself; in
// a new scene it is built again.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Object.h"

namespace ringmerge {

class TemplateAsset {
public:
    std::string path;

    // The built template; null, with an error, when there is no valid template at the path.
    engine::Node* Get() const;

private:
    mutable engine::Ref<engine::Node> node;
};

}  // namespace ringmerge
