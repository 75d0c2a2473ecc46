// Node hierarchy, activity and transform.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Dividing by a scale of one is skipped: it changes nothing, and most nodes have no scale of their own.
Vector3 DivideSafe(Vector3 a, Vector3 b) {
    if (b == Vector3::One()) return a;
    // A zero divisor gives 0 instead of infinity or NaN, so an axis flattened by its scale comes
    // back as 0.
    auto div = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

// Most nodes have no rotation of their own: turning by the identity is skipped (it would only add zeros).
Vector3 Turn(Quaternion rotation, Vector3 v) {
    return rotation == Quaternion::Identity() ? v : rotation * v;
}

// -0.0f compares equal to 0.0f, so the sign bit has to be tested as well.
bool IsPositiveZero(float value) {
    return value == 0.0f && !std::signbit(value);
}

}  // namespace

Node::Node(Scene& owner, std::string nodeName) : scene(&owner), drawWatch(&owner.drawWatch), name(std::move(nodeName)) {}

// The components end before the children do. A child does not take itself out of this list when
// deleted, so the loop can walk it unchanged.
Node::~Node() {
    components.clear();
    for (Node* child : children)
        delete child;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

// Recomputes the cached flag from the parent's cached flag, so a parent must be updated before its
// children. When the result is unchanged the walk stops, because nothing below can differ either:
// an active child under an inactive parent stays false. On a change, the node's own components
// come first, then its disable actions, then the children.
void Node::RefreshActiveInHierarchy() {
    const bool now = activeSelf && !destroyed && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Walking by index keeps working if the list grows during a refresh, where an iterator could
    // be left dangling.
    for (size_t i = 0; i < components.size(); ++i)
        scene->Refresh(*components[i]);
    if (!now) RunDisableActions();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->RefreshActiveInHierarchy();
}

void Node::CallOnNextDisable(std::function<void()> action) {
    disableActions.push_back(std::move(action));
}

void Node::RunDisableActions() {
    if (disableActions.empty()) return;
    // The list is emptied before anything runs, so an action that calls CallOnNextDisable queues
    // for the next time and does not alter the list being walked.
    std::vector<std::function<void()>> actions = std::move(disableActions);
    disableActions.clear();
    for (auto& action : actions)
        action();
}

// The answer follows the current parent, so SetParent has to ask once before it changes the parent
// and again after.
std::vector<Node*>& Node::SiblingList() const {
    return parent ? parent->children : scene->roots;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Node \"" + name + "\" cannot become a child of its own descendant \"" + newParent->name + "\"");
        return;
    }
    Node* const oldParent = parent;
    // Between parents that sit at the world's identity (a pooled node between its pool and a root, say), keeping
    // the world placement is the local one less the walk: the same steps on the same bits, done here once.
    const bool identityMove =
        worldPositionStays && (!oldParent || oldParent->LocalIsWorld()) && (!newParent || newParent->LocalIsWorld());
    const bool walkMove = worldPositionStays && !identityMove;
    const Vector3 worldPosition = walkMove ? Position() : Vector3{};
    const Quaternion worldRotation = walkMove ? Rotation() : Quaternion{};
    const Vector3 worldScale = walkMove ? LossyScale() : Vector3{};

    // The watchers and drawn components below move with the node to its new ancestors.
    const uint32_t carried = watchedBelow;
    if (parent) parent->CountWatchersBelow(-int64_t{carried});
    if (parent && drawnBelow) parent->CountDrawnBelow(-int64_t{drawnBelow});
    auto& from = SiblingList();
    from.erase(std::find(from.begin(), from.end(), this));
    parent = newParent;
    SiblingList().push_back(this);
    if (parent) parent->CountWatchersBelow(carried);
    if (parent && drawnBelow) parent->CountDrawnBelow(drawnBelow);
    if (drawnBelow && drawWatch->watcher) drawWatch->watcher->OnDrawnReordered(*this);

    if (identityMove) {
        if (oldParent) {
            localPosition = Vector3::Zero() + localPosition;
            if (localRotation == Quaternion::Identity()) localRotation = Quaternion::Identity();
            localScale = Vector3::Scale(Vector3::One(), localScale);
        }
        if (parent) localPosition = localPosition - Vector3::Zero();
    } else if (walkMove) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale = parent ? DivideSafe(worldScale, parent->LossyScale()) : worldScale;
    }
    TouchTransform();
    RefreshActiveInHierarchy();
}

int Node::GetSiblingIndex() const {
    const auto& list = SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) return;
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
    if (drawnBelow && drawWatch->watcher) drawWatch->watcher->OnDrawnReordered(*this);
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* n = parent; n; n = n->parent)
        if (n == &ancestor) return true;
    return false;
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives this node. The first
// child with a matching name is taken for each part; a later sibling of the same name is not tried
// if the rest of the path fails.
Node* Node::Find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& child : at->children)
            if (child->name == part) {
                next = child;
                break;
            }
        at = next;
    }
    return const_cast<Node*>(at);
}

const Node* Node::OutermostMoved() const {
    const Node* outermost = nullptr;
    for (const Node* n = this; n; n = n->parent)
        if (!n->atIdentity) outermost = n;
    return outermost;
}

// Under an identity hierarchy each level only adds or takes away a positive zero, and the fast paths below do that
// once: the same bits come out as from the walk. The walks stop at the outermost node that is not at the identity,
// found once, so a deep node costs one pass up rather than one per level.
Vector3 Node::TransformPoint(Vector3 local) const {
    const Node* outermost = OutermostMoved();
    if (!outermost) return Vector3::Zero() + local;
    Vector3 point = local;
    for (const Node* n = this;; n = n->parent) {
        const Vector3 scaled = n->localScale == Vector3::One() ? point : Vector3::Scale(n->localScale, point);
        point = n->localPosition + Turn(n->localRotation, scaled);
        if (n == outermost) return n->parent ? Vector3::Zero() + point : point;
    }
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    const Node* outermost = OutermostMoved();
    if (!outermost) return world - Vector3::Zero();
    return InverseTransformPointBelow(world, *outermost);
}

Vector3 Node::InverseTransformPointBelow(Vector3 world, const Node& outermost) const {
    const Vector3 inParent = this == &outermost ? (parent ? world - Vector3::Zero() : world)
                                                : parent->InverseTransformPointBelow(world, outermost);
    return DivideSafe(Turn(Quaternion::Inverse(localRotation), inParent - localPosition), localScale);
}

Vector3 Node::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Node::SetPosition(Vector3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
    TouchTransform();
}

Quaternion Node::Rotation() const {
    return parent ? RotationUnder(parent->OutermostMoved()) : localRotation;
}

Quaternion Node::RotationUnder(const Node* outermostAbove) const {
    if (!parent) return localRotation;
    const bool turnsNothing = localRotation == Quaternion::Identity();
    if (!outermostAbove) return turnsNothing ? Quaternion::Identity() : localRotation;
    const Quaternion above = parent->RotationUnder(parent == outermostAbove ? nullptr : outermostAbove);
    if (turnsNothing) return above;
    return above == Quaternion::Identity() ? localRotation : above * localRotation;
}

// The local rotation that gives `world` under the parent's world rotation.
Quaternion Node::LocalRotationFor(Quaternion world) const {
    const Quaternion above = parent ? parent->Rotation() : Quaternion::Identity();
    return above == Quaternion::Identity() ? world : Quaternion::Inverse(above) * world;
}

void Node::SetRotation(Quaternion world) {
    localRotation = LocalRotationFor(world);
    TouchTransform();
}

void Node::SetPositionAndRotation(Vector3 world, Quaternion worldRotation) {
    const Node* outermost = parent ? parent->OutermostMoved() : nullptr;
    if (parent && !outermost) {
        // Under an identity hierarchy the local pose is the world one, less a positive zero.
        localPosition = world - Vector3::Zero();
        localRotation = worldRotation;
    } else {
        localPosition = parent ? parent->InverseTransformPointBelow(world, *outermost) : world;
        localRotation = LocalRotationFor(worldRotation);
    }
    TouchTransform();
}

// An exact test, not a tolerant one: a rotation with w of -1 turns nothing either, yet does not
// count, because the fast paths rely on exact values.
bool Node::IsIdentity() const {
    return IsPositiveZero(localPosition.x) && IsPositiveZero(localPosition.y) && IsPositiveZero(localPosition.z) &&
           IsPositiveZero(localRotation.x) && IsPositiveZero(localRotation.y) && IsPositiveZero(localRotation.z) &&
           localRotation.w == 1.0f && localScale == Vector3::One();
}

void Node::AddPlacementWatcher(PlacementWatcher& watcher) {
    watchers.push_back(&watcher);
    CountWatchersBelow(1);
}

// Takes out one entry, so a watcher added twice needs two removals. An unknown watcher returns
// before the counts of the ancestors are touched.
void Node::RemovePlacementWatcher(PlacementWatcher& watcher) {
    const auto it = std::find(watchers.begin(), watchers.end(), &watcher);
    if (it == watchers.end()) return;
    watchers.erase(it);
    CountWatchersBelow(-1);
}

// Every change to a watcher list must be passed up to the root here, because TellWatchers skips
// branches whose count is zero. The sum is made in 64 bits, so 3 with a change of -1 gives 2.
void Node::CountWatchersBelow(int64_t change) {
    for (Node* n = this; n; n = n->parent)
        n->watchedBelow = static_cast<uint32_t>(n->watchedBelow + change);
}

void Node::CountDrawnBelow(int64_t change) {
    for (Node* n = this; n; n = n->parent)
        n->drawnBelow = static_cast<uint32_t>(n->drawnBelow + change);
}

void Node::TellDrawWatcher() {
    // A node last heard of by a watcher that has stopped watching comes here once, and takes the scene's 0.
    drawnEpoch = drawWatch->epoch;
    if (drawWatch->watcher) drawWatch->watcher->OnDrawnMoved(*this);
}

void Node::TellWatchers(bool subtree) const {
    for (PlacementWatcher* watcher : watchers)
        watcher->OnPlacementChanged();
    // The count covers the node's own watchers too: equal means none lives below.
    if (!subtree || watchedBelow == watchers.size()) return;
    for (const auto& child : children)
        if (child->watchedBelow) child->TellWatchers(true);
}

const Matrix4x4& Node::WorldMatrixUnderFreshParent() const {
    WorldCache& cache = worldCache;
    const uint64_t parentStamp = parent ? parent->worldCache.stamp : 0;
    if (cache.transformSerial == transformSerial && cache.parent == parent && cache.parentStamp == parentStamp)
        return cache.world;
    const Matrix4x4 above = parent ? parent->worldCache.world : Matrix4x4::Identity();
    cache.world = atIdentity ? above
                             : Matrix4x4::MultiplyAffine(above, Matrix4x4::TRS(localPosition, localRotation, localScale));
    cache.transformSerial = transformSerial;
    cache.parent = parent;
    cache.parentStamp = parentStamp;
    cache.stamp = nextWorldStamp++;
    return cache.world;
}

const Matrix4x4& Node::WorldMatrix() const {
    if (parent) parent->WorldMatrix();
    return WorldMatrixUnderFreshParent();
}

// Multiplies the scales axis by axis and ignores rotations between the levels.
Vector3 Node::LossyScale() const {
    return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
}

Component& Node::Attach(std::unique_ptr<Component> component, uint8_t callbacks) {
    Component& added = *component;
    added.node = this;
    added.serial = scene->TakeSerial();
    added.callbacks = callbacks;
    components.push_back(std::move(component));
    ++componentsVersion;
    scene->Refresh(added);
    return added;
}

}  // namespace engine
