// The scene singleton base: one component of T in the loaded scene, found or created on first access. A created one
// lives on its own node under the manager node, which survives scene loads; a second T destroys itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/ControlViewComponent.h"
#include "game/core/LogTool.h"
#include "game/core/TypeName.h"

namespace ringmerge {

inline constexpr std::string_view DontDestroyNodeName = "----------Manager---------";

// The node that holds the created singletons, made (and kept across loads) when first needed.
engine::Node& ManagerNode(engine::Scene& scene);

template <typename T>
class SingletonComponent : public ControlViewComponent {
public:
    static T& Instance();
    // The instance when one is known or present in the scene, without creating one.
    static T* Existing();

    void Awake() override;
    virtual void Init() {}
    // True for an instance that Instance() made because the scene had none (no start scene placed it).
    bool CreatedOnDemand() const { return createdOnDemand; }

    // T's class name without namespaces, as the created node is named.
    static std::string_view ShortName() {
        const std::string_view full = TypeName<T>();
        const size_t dot = full.rfind('.');
        return dot == std::string_view::npos ? full : full.substr(dot + 1);
    }

private:
    static inline engine::Ref<T> instance;
    bool createdOnDemand = false;
};

template <typename T>
T* SingletonComponent<T>::Existing() {
    if (T* known = instance.Get()) return known;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    instance = scene->FindComponent<T>();
    return instance.Get();
}

template <typename T>
T& SingletonComponent<T>::Instance() {
    if (T* found = Existing()) return *found;
    engine::Scene& scene = *engine::Scene::Current();
    engine::Node& node = scene.CreateNode(std::string(ShortName()), &ManagerNode(scene));
    T& created = node.AddComponent<T>();
    created.createdOnDemand = true;
    instance = &created;
    return created;
}

template <typename T>
void SingletonComponent<T>::Awake() {
    if (Existing() == this) {
        Init();
        return;
    }
    GetScene().Destroy(*this);
    GetScene().Destroy(GetNode());
    LogTool::WarnLog(this, "has instance destory " + std::string(ShortName()));
}

}  // namespace ringmerge
