// A scene node: name, render layer, activity, its place in the hierarchy, its transform and its components.
// A node owns its components and its children; the scene owns its root nodes. Nodes are made by the scene
// (Scene::CreateNode) and destroyed through it at the end of the frame.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/DrawWatcher.h"
#include "engine/scene/Object.h"
#include "engine/scene/PlacementWatcher.h"

namespace engine {

class Scene;

namespace detail {
// One address per component type: the key of a node's remembered lookup.
template <typename T>
inline constexpr char kComponentTypeKey = 0;
}  // namespace detail

class Node final : public Object {
public:
    ~Node() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        if (layer == value) return;
        layer = value;
        if (!watchers.empty()) TellWatchers(false);
        TellDrawWatcherIfDrawn();
    }
    Scene& GetScene() const { return *scene; }
    bool IsDestroyed() const { return destroyed; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Hierarchy.
    Node* Parent() const { return parent; }
    // Moves the node under `newParent` (null: to the scene's roots), last among its siblings; with
    // `worldPositionStays` its world placement is kept, otherwise its local one.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    size_t ChildCount() const { return children.size(); }
    Node* GetChild(size_t index) const { return index < children.size() ? children[index] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node& ancestor) const;
    // The descendant at a slash-separated path of child names ("Panel/btnClose"); null when missing.
    Node* Find(std::string_view path) const;

    // Transform. Local values are relative to the parent; world values go through every ancestor.
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) {
        localPosition = value;
        TouchTransform();
    }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value) {
        localRotation = value;
        TouchTransform();
    }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) {
        localScale = value;
        TouchTransform();
    }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    // SetPosition and SetRotation at once, with one word to the watchers.
    void SetPositionAndRotation(Vector3 world, Quaternion worldRotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    // Whether this node and every ancestor sit exactly at the identity, so that its local space is world space and
    // the world queries need not go through the hierarchy.
    // Whether this node's own local transform is the identity.
    bool AtIdentity() const { return atIdentity; }
    bool LocalIsWorld() const {
        for (const Node* n = this; n; n = n->parent)
            if (!n->atIdentity) return false;
        return true;
    }

    // The node's world matrix, given that its parent's is up to date: worked out again only when the node's local
    // transform or parent changed, or its parent's matrix was worked out again, since it was last asked for. A walk
    // from the roots down (the renderer's) keeps every matrix on its way fresh and recomputes only what moved.
    const Matrix4x4& WorldMatrixUnderFreshParent() const;
    // The same, bringing the ancestors' matrices up to date first.
    const Matrix4x4& WorldMatrix() const;
    // Changes whenever the cached world matrix is worked out again: the key of a cache of what it places.
    uint64_t WorldStamp() const { return worldCache.stamp; }

    // The live drawn components (see DrawWatcher) on this node and its descendants.
    uint32_t DrawnBelow() const { return drawnBelow; }
    // Those of them on this node itself.
    uint32_t DrawnHere() const { return drawnHere; }

    // Change detection for caches of world placement: a watcher hears every change of this node's layer, and of
    // the local transform or parent of this node or any ancestor. Nodes without watchers below them pay nothing.
    void AddPlacementWatcher(PlacementWatcher& watcher);
    void RemovePlacementWatcher(PlacementWatcher& watcher);

    // Components.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T& GetOrAddComponent();
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    // This node's or the nearest ancestor's; inactive nodes are skipped unless asked for.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This node's or the first in a depth-first walk of its descendants.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // Changes whenever a component joins, leaves or is marked destroyed: the key of a cache of what Components() holds.
    uint64_t ComponentsVersion() const { return componentsVersion; }

    // Runs `action` once, the next time this node stops being active in the hierarchy (or is destroyed).
    void CallOnNextDisable(std::function<void()> action);

private:
    friend class Component;
    friend class Scene;
    Node(Scene& owner, std::string nodeName);

    Component& Attach(std::unique_ptr<Component> component, uint8_t callbacks);
    std::vector<Node*>& SiblingList() const;
    void RefreshActiveInHierarchy();
    void TouchTransform() {
        atIdentity = IsIdentity();
        ++transformSerial;
        if (watchedBelow) TellWatchers(true);
        TellDrawWatcherIfDrawn();
    }
    // Once per draw epoch, while something draws below and a watcher listens (the scene's epoch is 0 without one).
    void TellDrawWatcherIfDrawn() {
        if (drawnBelow && drawnEpoch != drawWatch->epoch) TellDrawWatcher();
    }
    void TellDrawWatcher();
    void CountDrawnBelow(int64_t change);
    bool IsIdentity() const;
    // The outermost of this node and its ancestors that is not at the identity; null when all are.
    const Node* OutermostMoved() const;
    // InverseTransformPoint for a node at or below `outermost`, its OutermostMoved().
    Vector3 InverseTransformPointBelow(Vector3 world, const Node& outermost) const;
    // Rotation() for a node whose ancestors' outermost node not at the identity is `outermostAbove` (null: none).
    Quaternion RotationUnder(const Node* outermostAbove) const;
    Quaternion LocalRotationFor(Quaternion world) const;
    void TellWatchers(bool subtree) const;
    void CountWatchersBelow(int64_t change);
    void RunDisableActions();

    template <typename T>
    static constexpr uint8_t CallbacksOf();

    Scene* scene;
    const DrawWatch* drawWatch;  // the scene's
    std::string name;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
    Node* parent = nullptr;
    // Owned (deleted with this node, or by the scene when one is destroyed): plain pointers, so that a node leaving
    // a parent of hundreds of children, as a pooled one does, moves the rest in one block.
    std::vector<Node*> children;
    std::vector<std::unique_ptr<Component>> components;
    // Bumped whenever a component joins, leaves or is marked destroyed; it voids the remembered lookups.
    uint64_t componentsVersion = 0;
    struct Lookup {
        const void* type = nullptr;
        void* result = nullptr;
        uint64_t version = 0;
    };
    // The last two lookups (a pooled node alternates between its own component and its pool hooks); a new one
    // takes the place of the older.
    mutable std::array<Lookup, 2> lookups{};
    mutable uint8_t olderLookup = 0;
    std::vector<std::function<void()>> disableActions;
    std::vector<PlacementWatcher*> watchers;
    uint32_t watchedBelow = 0;  // watchers on this node and its descendants
    uint32_t drawnBelow = 0;
    uint32_t drawnHere = 0;
    uint32_t drawnEpoch = 0;  // the draw epoch the watcher last heard of this node in
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale = Vector3::One();
    // The local transform is the identity to the bit (positive zeros, unit w and scale); kept by TouchTransform.
    bool atIdentity = true;
    uint64_t transformSerial = 0;  // counts the changes of the local transform and parent
    // The world matrix as last worked out, and what it came from.
    struct WorldCache {
        Matrix4x4 world;
        uint64_t transformSerial = ~uint64_t{0};
        const Node* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;  // when it was worked out, by a count over every node's cache
    };
    mutable WorldCache worldCache;
    static inline uint64_t nextWorldStamp = 1;
};

template <typename T>
constexpr uint8_t Node::CallbacksOf() {
    uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= Component::kLateUpdate;
    return mask;
}

template <typename T, typename... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...), CallbacksOf<T>()));
}

template <typename T>
T* Node::GetComponent() const {
    // The last lookups are remembered until the component list changes: pooled nodes ask for the same types on
    // every hand-out and return, and a cast through a deep hierarchy costs far more than this check.
    for (const Lookup& lookup : lookups)
        if (lookup.type == &detail::kComponentTypeKey<T> && lookup.version == componentsVersion)
            return static_cast<T*>(lookup.result);
    T* result = nullptr;
    for (const auto& c : components)
        if (!c->destroyed)
            if (T* found = ComponentCast<T>(c.get())) {
                result = found;
                break;
            }
    lookups[olderLookup] = {&detail::kComponentTypeKey<T>, result, componentsVersion};
    olderLookup ^= 1;
    return result;
}

template <typename T>
T& Node::GetOrAddComponent() {
    if (T* found = GetComponent<T>()) return *found;
    return AddComponent<T>();
}

template <typename T>
void Node::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components)
        if (!c->destroyed)
            if (T* found = ComponentCast<T>(c.get())) out.push_back(found);
}

template <typename T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* n = this; n; n = n->parent)
        if (includeInactive || n->activeInHierarchy)
            if (T* found = n->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (const auto& child : children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
void Node::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    GetComponents(out);
    for (const auto& child : children)
        child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
