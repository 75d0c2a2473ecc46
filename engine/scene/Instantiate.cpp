// The tree copy: the nodes and components first, with the references they copy noted, then the retargeting, and
// only then the activation, so that no creation step sees a half-made copy.
#include "engine/scene/Instantiate.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

// Each original object of the tree with its copy, in the order made; sorted by original once the tree is whole.
using Counterparts = std::vector<std::pair<const Object*, Object*>>;

Node& CopyTree(const Node& original, Node* parent, Scene& scene, Counterparts& counterparts) {
    Node& copy = scene.CreateNode(original.Name(), parent);
    // The copy's root stays inactive until the whole tree is made; below it, activity is copied as authored.
    copy.SetActive(parent && original.ActiveSelf());
    copy.SetLayer(original.Layer());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    counterparts.emplace_back(&original, &copy);
    for (const auto& owned : original.Components()) {
        const Component& component = *owned;
        if (Component* cloned = component.CloneTo(copy))
            counterparts.emplace_back(&component, cloned);
        else
            Log::Error(Format("Instantiate: a component of node \"{0}\" ({1}) cannot be copied and is left out",
                              original.Name(), typeid(component).name()));
    }
    for (size_t i = 0; i < original.ChildCount(); ++i)
        CopyTree(*original.GetChild(i), &copy, scene, counterparts);
    return copy;
}

// The nodes and components of a tree.
size_t ObjectCount(const Node& node) {
    size_t count = 1 + node.Components().size();
    for (size_t i = 0; i < node.ChildCount(); ++i)
        count += ObjectCount(*node.GetChild(i));
    return count;
}

}  // namespace

Node& Instantiate(const Node& original, Node* parent) {
    Scene& scene = parent ? parent->GetScene() : original.GetScene();
    Counterparts counterparts;
    counterparts.reserve(ObjectCount(original));
    ReferenceNotes notes;
    Node& copy = CopyTree(original, nullptr, scene, counterparts);
    const auto byOriginal = [](const auto& entry, const Object* wanted) { return std::less<>()(entry.first, wanted); };
    std::sort(counterparts.begin(), counterparts.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    notes.Retarget([&](const Object* target) -> const Object* {
        const auto found = std::lower_bound(counterparts.begin(), counterparts.end(), target, byOriginal);
        return found == counterparts.end() || found->first != target ? nullptr : found->second;
    });
    copy.SetParent(parent, false);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace engine
