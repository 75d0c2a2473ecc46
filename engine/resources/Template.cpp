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

// A template as its first sound build read it: the nodes in the order they were made, each after its parent, with
// their fields, so that later builds read no node field again. Each component still reads its own fields from where
// they lie, so that its problems and references are reported and bound as in the first build.
struct Recipe final : JsonAsset::Derived {
    struct Part {
        std::string className;
        bool enabled = true;
        FieldReader::Location fields;
    };
    struct Piece {
        size_t parent = 0;  // the index of the parent piece; the root's is its own
        std::string name;
        bool active = true;
        int layer = -1;  // none when the template names no layer
        Vector3 position;
        Vector3 rotation;
        Vector3 scale;
        std::vector<Part> parts;
    };
    std::vector<Piece> pieces;
};

class TemplateBuilder {
public:
    // A builder that only checks destroys the whole tree before it is ever activated.
    TemplateBuilder(const JsonAsset& asset, Scene& scene, bool checkOnly)
        : reader(asset, &references), scene(scene), checkOnly(checkOnly) {}

    Node* Build(Node* parent) {
        std::shared_ptr<Recipe> written;
        Node* root = nullptr;
        if (const auto* kept = dynamic_cast<const Recipe*>(reader.Asset().Kept())) {
            root = Follow(*kept);
        } else {
            written = std::make_shared<Recipe>();
            recipe = written.get();
            root = BuildNode(reader, nullptr, 0);
            recipe = nullptr;
        }
        if (!root) return nullptr;
        Bind(*root);
        if (reader.HasErrors()) {
            scene.Destroy(*root);
            return nullptr;
        }
        if (written) reader.Asset().Keep(std::move(written));
        if (checkOnly) {
            scene.Destroy(*root);
            return root;
        }
        root->SetParent(parent, false);
        root->SetActive(rootActive);
        return root;
    }

private:
    // Builds the tree as the recipe has it, as BuildNode would from the asset.
    Node* Follow(const Recipe& followed) {
        std::vector<Node*> made;
        made.reserve(followed.pieces.size());
        for (const Recipe::Piece& piece : followed.pieces) {
            Node* parent = made.empty() ? nullptr : made[piece.parent];
            Node& node = scene.CreateNode(piece.name, parent);
            node.SetActive(parent && piece.active);
            if (piece.layer >= 0) node.SetLayer(piece.layer);
            node.SetLocalPosition(piece.position);
            node.SetLocalEulerAngles(piece.rotation);
            node.SetLocalScale(piece.scale);
            for (const Recipe::Part& part : piece.parts)
                FollowComponent(part, node);
            made.push_back(&node);
        }
        if (made.empty()) return nullptr;
        rootActive = followed.pieces.front().active;
        return made.front();
    }

    // Builds the node of `spec` under `parent`; with no parent, the template's root, kept inactive until it is whole.
    // While a recipe is written, the node goes down as its next piece, after its parent's piece `parentIndex`.
    Node* BuildNode(const FieldReader& spec, Node* parent, size_t parentIndex) {
        if (!spec.Json().is_object()) {
            spec.Expected("a node object");
            return nullptr;
        }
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
        const size_t index = recipe ? recipe->pieces.size() : 0;
        if (recipe)
            recipe->pieces.push_back({parent ? parentIndex : 0, node.Name(), active,
                                      spec.Field("layer").Exists() ? node.Layer() : -1, position, rotation, scale, {}});

        spec.ForEach("components", [&](const FieldReader& component) { ReadComponent(component, node, index); });
        spec.ForEach("children", [&](const FieldReader& child) { BuildNode(child, &node, index); });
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

    void ReadComponent(const FieldReader& spec, Node& node, size_t piece) {
        if (!spec.Json().is_object()) {
            spec.Expected("a component object");
            return;
        }
        std::string className;
        if (!spec.Get("class", className)) return;
        Component* component = Create(spec, className, node);
        if (recipe) recipe->pieces[piece].parts.push_back({className, true, spec.Locate()});
        if (!component) return;
        bool enabled = true;
        spec.Optional("enabled", enabled, true);
        if (recipe) recipe->pieces[piece].parts.back().enabled = enabled;
        component->SetEnabled(enabled);
        component->ReadFields(spec);
    }

    void FollowComponent(const Recipe::Part& part, Node& node) const {
        const FieldReader spec = reader.At(part.fields);
        Component* component = Create(spec, part.className, node);
        if (!component) return;
        component->SetEnabled(part.enabled);
        component->ReadFields(spec);
    }

    static Component* Create(const FieldReader& spec, const std::string& className, Node& node) {
        Component* component = ComponentRegistry::Create(className, node);
        if (!component) spec.Field("class").Error("no component class is named \"" + className + "\"");
        return component;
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

    std::vector<NodeReference> references;
    FieldReader reader;
    Scene& scene;
    bool checkOnly;
    bool rootActive = true;
    // The recipe being written while the asset is read.
    Recipe* recipe = nullptr;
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
