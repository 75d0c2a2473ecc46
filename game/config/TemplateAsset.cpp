// Building the tables' templates where nothing runs them.
#include "game/config/TemplateAsset.h"

#include "engine/log/Log.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"

namespace ringmerge {
namespace {

// Builds templates on demand under one inactive node shared by every TemplateAsset, and makes a
// new holder when the old one is gone or belongs to another scene.
engine::Node& Holder(engine::Scene& scene) {
    static engine::Ref<engine::Node> holder;
    if (engine::Node* existing = holder.Get(); existing && &existing->GetScene() == &scene) return *existing;
    engine::Node& created = scene.CreateNode("ConfigTemplates");
    // Deactivated before a template is placed below it, so the template is never active in the
    // hierarchy.
    created.SetActive(false);
    scene.KeepAcrossLoads(created);
    holder = &created;
    return created;
}

}  // namespace

engine::Node* TemplateAsset::Get() const {
    if (engine::Node* built = node.Get()) return built;
    engine::Scene* scene = engine::Scene::Current();
    // Nothing is cached here, so a later call tries again.
    if (!scene) return nullptr;
    node = engine::Instantiate(path, &Holder(*scene));
    if (!node) engine::Log::Error("no template at \"" + path + "\"");
    return node.Get();
}

}  // namespace ringmerge
