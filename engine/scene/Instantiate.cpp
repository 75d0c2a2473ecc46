// The tree copy: the nodes and components first, with the references they copy noted, then the retargeting, and
// only then the activation, so that no creation step sees a half-made copy.
#include "engine/scene/Instantiate.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

using Counterparts = std::unordered_map<const Object*, Object*>;

Node& CopyTree(const Node& original, Node* parent, Scene& scene, Counterparts& counterparts) {
    Node& copy = scene.CreateNode(original.Name(), parent);
    // The copy's root stays inactive until the whole tree is made; below it, activity is copied as authored.
    copy.SetActive(parent && original.ActiveSelf());
    copy.SetLayer(original.Layer());
    copy.SetLocalPosition(original.LocalPosition());
    copy.SetLocalRotation(original.LocalRotation());
    copy.SetLocalScale(original.LocalScale());
    counterparts.emplace(&original, &copy);
    for (const auto& owned : original.Components()) {
        const Component& component = *owned;
        if (Component* cloned = component.CloneTo(copy))
            counterparts.emplace(&component, cloned);
        else
            Log::Error(Format("Instantiate: a component of node \"{0}\" ({1}) cannot be copied and is left out",
                              original.Name(), typeid(component).name()));
    }
    for (size_t i = 0; i < original.ChildCount(); ++i)
        CopyTree(*original.GetChild(i), &copy, scene, counterparts);
    return copy;
}

}  // namespace

Node& Instantiate(const Node& original, Node* parent) {
    Scene& scene = parent ? parent->GetScene() : original.GetScene();
    Counterparts counterparts;
    ReferenceNotes notes;
    Node& copy = CopyTree(original, nullptr, scene, counterparts);
    notes.Retarget([&](const Object* target) -> const Object* {
        const auto found = counterparts.find(target);
        return found == counterparts.end() ? nullptr : found->second;
    });
    copy.SetParent(parent, false);
    copy.SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace engine
