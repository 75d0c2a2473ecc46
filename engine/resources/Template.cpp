// Building a template's node tree from its asset.
#include "engine/resources/Template.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Turns a template asset into a live node tree, or only checks that it could. BuildNode creates
// the nodes depth first under an inactive root, ReadLayer and AddComponent fill each one, and Bind
// then resolves the gathered node references. Problems are reported through the reader and the
// work goes on, so one run shows as many as possible; Build looks at HasErrors only at the end and
// destroys the tree if there were any.
constexpr std::array<std::string_view, 8> kNodeKeys = {"name",     "layer", "active",     "position",
                                                       "rotation", "scale", "components", "children"};

// Serves one Build: the references gathered and the root's authored active flag belong to that
// single tree.
class TemplateBuilder {
public:
    // A builder that only checks destroys the whole tree before it is ever activated.
    TemplateBuilder(const JsonAsset& asset, Scene& scene, bool checkOnly)
        : reader(asset, &references), scene(scene), checkOnly(checkOnly) {}

    Node* Build(Node* parent) {
        Node* root = BuildNode(reader, nullptr);
        if (!root) return nullptr;
        // References are bound only now because a path may name a node that comes later in the
        // asset than the component using it.
        Bind(*root);
        // Asked after Bind, so that a reference that could not be bound also rejects the template.
        if (reader.HasErrors()) {
            scene.Destroy(*root);
            return nullptr;
        }
        if (checkOnly) {
            scene.Destroy(*root);
            // The node is already given up for destruction here; the pointer only tells
            // CheckTemplate that the template is well formed and must not be used as a node.
            return root;
        }
        // The parent comes before activation, so the components first wake with the tree in its
        // final place.
        root->SetParent(parent, false);
        root->SetActive(rootActive);
        return root;
    }

private:
    // Builds the node of `spec` under `parent`; with no parent, the template's root, kept inactive until it is whole.
    Node* BuildNode(const FieldReader& spec, Node* parent) {
        if (!spec.Json().is_object()) {
            spec.Expected("a node object");
            return nullptr;
        }
        // A misspelt key such as "postion" is an error instead of being silently ignored.
        for (const auto& member : spec.Json().items())
            if (std::find(kNodeKeys.begin(), kNodeKeys.end(), member.key()) == kNodeKeys.end())
                spec.Field(member.key()).Error("is not a node field");
        std::string name;
        if (parent)
            spec.Get("name", name);
        else
            spec.Optional("name", name, std::string(reader.Asset().Name()));
        Node& node = scene.CreateNode(std::move(name), parent);
        bool active = true;
        spec.Optional("active", active, true);
        // The root stays inactive whatever the asset says, while children take their own flag at
        // once. With "active": true on both, the child is set active but remains inactive in the
        // hierarchy until Build applies rootActive.
        node.SetActive(parent && active);
        if (!parent) rootActive = active;

        ReadLayer(spec.Field("layer"), node);
        Vector3 position;
        Vector3 rotation;
        Vector3 scale;
        spec.Optional("position", position, Vector3{});
        spec.Optional("rotation", rotation, Vector3{});
        spec.Optional("scale", scale, Vector3::One());
        node.SetLocalPosition(position);
        node.SetLocalEulerAngles(rotation);
        node.SetLocalScale(scale);

        spec.ForEach("components", [&](const FieldReader& component) { AddComponent(component, node); });
        // A child that is not an object yields null, which can be ignored here: its error is
        // recorded and Build discards the whole tree.
        spec.ForEach("children", [&](const FieldReader& child) { BuildNode(child, &node); });
        return &node;
    }

    static void ReadLayer(const FieldReader& layer, Node& node) {
        // Without the key the node keeps the layer it was created with.
        if (!layer.Exists()) return;
        if (layer.Json().is_string()) {
            const std::string name = layer.Json().get<std::string>();
            const int number = Layers::NameToLayer(name);
            if (number < 0)
                layer.Error("no layer is named \"" + name + "\"");
            else
                node.SetLayer(number);
            return;
        }
        // A number written with a fraction, even 3.0, is parsed as floating point and refused
        // here.
        if (!layer.Json().is_number_integer()) {
            layer.Expected("a layer name or number");
            return;
        }
        int number = 0;
        if (!layer.Read(number)) return;
        if (number < 0 || number >= Layers::Count)
            layer.Error(Format("expected a layer from 0 to {0}, found {1}", Layers::Count - 1, number));
        else
            node.SetLayer(number);
    }

    static void AddComponent(const FieldReader& spec, Node& node) {
        if (!spec.Json().is_object()) {
            spec.Expected("a component object");
            return;
        }
        std::string className;
        if (!spec.Get("class", className)) return;
        // The component is attached to the node straight away, but since the root is inactive it
        // does not wake before its fields are read and its references bound.
        Component* component = ComponentRegistry::Create(className, node);
        if (!component) {
            spec.Field("class").Error("no component class is named \"" + className + "\"");
            return;
        }
        bool enabled = true;
        spec.Optional("enabled", enabled, true);
        component->SetEnabled(enabled);
        component->ReadFields(spec);
    }

    void Bind(Node& root) {
        for (NodeReference& reference : references) {
            Node* target = root.Find(reference.target);
            if (!target) {
                reference.at.Error("no node at \"" + reference.target + "\" in the template");
                continue;
            }
            // The binding itself refuses a node that lacks the wanted component; the class name is
            // looked up only to word the error.
            if (reference.bind(*target)) continue;
            const std::string_view className = ComponentRegistry::NameOf(reference.type);
            reference.at.Error(Format("node \"{0}\" has no {1}", reference.target,
                                      className.empty() ? std::string_view("such component") : className));
        }
    }

    // Declared before the reader, which is given its address, so that it is constructed first and
    // destroyed last.
    std::vector<NodeReference> references;
    FieldReader reader;
    Scene& scene;
    bool checkOnly;
    bool rootActive = true;
};

}  // namespace

Node* Instantiate(std::string_view path, Node* parent) {
    // With a parent given, its own scene is used, which need not be the current one.
    Scene* scene = parent ? &parent->GetScene() : Scene::Current();
    if (!scene) {
        Log::Error("Instantiate: there is no scene to build \"" + std::string(path) + "\" in");
        return nullptr;
    }
    const JsonAsset* asset = Resources::LoadJson(path);
    return asset ? TemplateBuilder(*asset, *scene, false).Build(parent) : nullptr;
}

bool CheckTemplate(const JsonAsset& asset, Scene& scene) {
    return TemplateBuilder(asset, scene, true).Build(nullptr) != nullptr;
}

}  // namespace engine
