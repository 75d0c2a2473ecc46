// A pool of scene nodes copied from one template: the idle nodes (inactive, under the pool's node, oldest first) and
// the nodes handed out (active, under the taker's parent, in hand-out order).
//
// A node is taken from the idle ones, or copied anew when there is none, so a pool grows with the most nodes ever
// out and never shrinks; once it holds that many, taking and returning allocate nothing. Each node's IPool component
// hears when it is taken and returned.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseViewComponent.h"
#include "game/core/TypeName.h"
#include "game/pool/IPool.h"
#include "game/pool/IdleList.h"

namespace ringmerge::BufferPool {

// When a pool's prepared nodes are copied: all at once, or each when it is first taken (see InitDeferred).
enum class Prepare { Now, OnFirstTake };

class BasePoolComponent : public BaseViewComponent {
public:
    engine::Ref<engine::Node> copyNode;
    engine::Ref<engine::Node> defaultParent;
    IdleList PoolList;
    std::vector<engine::Ref<engine::Node>> GetList;
    engine::Vector3 scaleLocal = engine::Vector3::One();
    int defaultCount = 0;

    // A free-standing pool on a new node "BasePool_<template name>" under `selfParent` (the node "OtherPool" when
    // null, made when missing), holding `count` prepared nodes that are handed out under `parent` by default. A
    // template that lives in the scene (it has a parent) is deactivated.
    static BasePoolComponent& Init(engine::Node* templateNode, engine::Node* parent, engine::Node* selfParent,
                                   int count, Prepare prepare = Prepare::Now);
    // InitDefault or InitDeferred.
    void Fill(Prepare prepare);
    // Prepares `defaultCount` idle nodes.
    void InitDefault();
    // Sets `defaultCount` idle nodes aside instead: only the first is copied now, each other one when it is first
    // taken, with the creation serials and object slots it would have had now, so that the game runs as if all had
    // been prepared.
    // They are taken before the nodes that came back, as prepared ones are.
    void InitDeferred();
    // The idle nodes, the ones set aside included.
    size_t IdleCount() const { return PoolList.size() + static_cast<size_t>(setAside); }

    // Hands-outs get the template's local scale from here on.
    void Start() override;
    // Whether the pool has a template; logs an error when not.
    virtual bool CheckConfig();
    // The node's IPool component, a new BasePool when it has none.
    virtual IPool& GetPoolComponent(engine::Node& node);

    // The pool's own node, as for every component.
    using engine::Component::GetNode;
    // A node handed out under `parent` (the default parent when null: which may be null, the scene root), or null
    // when the pool has no template. GetNode<T> gives the node's T, whose ReuseNode is the one called.
    engine::Node* GetNode(engine::Node* parent);
    template <typename T>
    T* GetNode(engine::Node* parent);

    // Takes a handed-out node back. A node already idle is refused with a warning; a node of another pool is
    // adopted, with an error.
    void RecycleNode(engine::Node& node);
    // Takes back every handed-out node, the last handed out first.
    void RecycleAllNode();

private:
    engine::Node* Take(engine::Node* parent);
    engine::Node& MakeSetAside();
    void HandOut(engine::Node& node);

    int setAside = 0;                         // the first one included
    engine::Ref<engine::Node> setAsideFirst;  // prepared, until it is taken
    engine::Scene::SerialBlock setAsideSerials;
    engine::Object::SlotBlock setAsideSlots;
};

template <typename T>
T* BasePoolComponent::GetNode(engine::Node* parent) {
    static_assert(std::is_base_of_v<IPool, T>, "pooled node components take the pool hooks");
    engine::Node* node = Take(parent);
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (component)
        component->ReuseNode();
    else
        LogTool::ErrLog(this, "the pooled node " + node->Name() + " has no " + std::string(TypeName<T>()));
    HandOut(*node);
    return component;
}

}  // namespace ringmerge::BufferPool
