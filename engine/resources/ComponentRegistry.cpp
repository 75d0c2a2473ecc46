// The class table, filled with the engine's components on first use.
#include "engine/resources/ComponentRegistry.h"

#include <map>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Factory = Component& (*)(Node&);

struct Entry {
    std::type_index type;
    Factory factory;
};

struct Table {
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, std::string> names;
};

void Insert(Table& table, std::string_view name, std::type_index type, Factory factory) {
    table.names[type] = std::string(name);
    table.byName.emplace(std::string(name), Entry{type, factory});
}

Table& Classes() {
    static Table table = [] {
        Table engineClasses;
        Insert(engineClasses, "Button", typeid(Button), &detail::AddComponentOf<Button>);
        Insert(engineClasses, "Canvas", typeid(Canvas), &detail::AddComponentOf<Canvas>);
        Insert(engineClasses, "CanvasGroup", typeid(CanvasGroup), &detail::AddComponentOf<CanvasGroup>);
        Insert(engineClasses, "CanvasScaler", typeid(CanvasScaler), &detail::AddComponentOf<CanvasScaler>);
        Insert(engineClasses, "Image", typeid(Image), &detail::AddComponentOf<Image>);
        Insert(engineClasses, "Raycaster", typeid(Raycaster), &detail::AddComponentOf<Raycaster>);
        Insert(engineClasses, "RectTransform", typeid(RectTransform), &detail::AddComponentOf<RectTransform>);
        Insert(engineClasses, "MeshRenderer", typeid(MeshRenderer), &detail::AddComponentOf<MeshRenderer>);
        Insert(engineClasses, "RibbonRenderer", typeid(RibbonRenderer), &detail::AddComponentOf<RibbonRenderer>);
        Insert(engineClasses, "ParticleSystem", typeid(ParticleSystem), &detail::AddComponentOf<ParticleSystem>);
        Insert(engineClasses, "Text", typeid(Text), &detail::AddComponentOf<Text>);
        Insert(engineClasses, "Animator", typeid(Animator), &detail::AddComponentOf<Animator>);
        Insert(engineClasses, "Rigidbody", typeid(Rigidbody), &detail::AddComponentOf<Rigidbody>);
        Insert(engineClasses, "SphereCollider", typeid(SphereCollider), &detail::AddComponentOf<SphereCollider>);
        Insert(engineClasses, "BoxCollider", typeid(BoxCollider), &detail::AddComponentOf<BoxCollider>);
        Insert(engineClasses, "Camera", typeid(Camera), &detail::AddComponentOf<Camera>);
        Insert(engineClasses, "VirtualCamera", typeid(VirtualCamera), &detail::AddComponentOf<VirtualCamera>);
        Insert(engineClasses, "RichText", typeid(RichText), &detail::AddComponentOf<RichText>);
        return engineClasses;
    }();
    return table;
}

}  // namespace

void ComponentRegistry::Add(std::string_view name, std::type_index type, Factory factory) {
    Table& table = Classes();
    if (const auto found = table.byName.find(name); found != table.byName.end()) {
        if (found->second.type == type) return;
        Log::Warning(Format("ComponentRegistry: the class name \"{0}\" now names another type", name));
        table.names.erase(found->second.type);
        table.byName.erase(found);
    }
    Insert(table, name, type, factory);
}

Component* ComponentRegistry::Create(std::string_view name, Node& node) {
    const Table& table = Classes();
    const auto found = table.byName.find(name);
    return found == table.byName.end() ? nullptr : &found->second.factory(node);
}

std::string_view ComponentRegistry::NameOf(std::type_index type) {
    const Table& table = Classes();
    const auto found = table.names.find(type);
    return found == table.names.end() ? std::string_view() : std::string_view(found->second);
}

}  // namespace engine
