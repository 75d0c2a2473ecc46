// Copies of live node trees: what pools make of their template node and what a view makes of a node it shows.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Copies `original` and its subtree under `parent` (a root of the original's scene when null), keeping their local
// transforms: names, layers, activity, transforms and every component with its fields (see Copyable.h). References
// held by the copied components that lead into the original tree lead to the copies; others are kept. The copy gets
// the normal lifecycle once it is whole: it is built inactive, and then given the original's own active flag.
// A component type that does not opt in to copies is left out with an error.
Node& Instantiate(const Node& original, Node* parent = nullptr);

}  // namespace engine
