// Templates: node trees stored as assets (windows under "UI/", world pieces, pooled effects), and building them.
//
// A template is one node object; every key is optional except a child's name:
//     {"name": "Win_Main", "layer": "UI", "active": true,
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"class": "Win_Main", "enabled": true, "addBtnListenerList": ["btnMerge", "Panel/btnClose"]}],
//      "children": [{"name": "btnMerge", "components": [{"class": "Button"}]}, {"name": "Panel", "children": [...]}]}
// The layer is a layer name or number, the rotation Euler degrees, the root's name defaults to the asset's name.
// A component object names its registered class (ComponentRegistry) and holds the fields its ReadFields reads;
// node references in them are paths from the template's root ("" is the root itself).
#pragma once

#include <string_view>

#include "engine/resources/JsonAsset.h"
#include "engine/scene/Node.h"

namespace engine {

// Builds the template at a resource path under `parent` (a root of the current scene when null) and gives it the
// normal lifecycle: the tree is built inactive, its references are bound, and then it is activated as authored, so
// every creation step sees the whole tree. Null when the template is missing, or malformed (every problem is logged
// with its file, line, column and field; nothing of the tree survives the frame).
Node* Instantiate(std::string_view path, Node* parent = nullptr);

// Builds the template in `scene` as Instantiate would, without ever activating it, and destroys it again: false when
// it is malformed (every problem logged as Instantiate logs it).
bool CheckTemplate(const JsonAsset& asset, Scene& scene);

}  // namespace engine
