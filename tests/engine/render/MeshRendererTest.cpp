/*
 * Checks how a mesh renderer gets, shares and swaps its materials. Two tests build renderers from
 * JSON templates under the test asset root, one well formed and one with a bad colour, whose error
 * is read from the captured log. The third fills a renderer made in code with one material and
 * then puts the earlier ones back.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "tests/assets/TestAssets.h"

namespace engine {
namespace {

class MeshRendererTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(TestAssetRoot()); }
    // An empty root withdraws the test's choice, so later tests do not inherit it.
    void TearDown() override { Resources::SetRoot({}); }

    Scene scene;
    LogCapture log;
};

TEST_F(MeshRendererTest, CopiesOfATemplateDrawWithTheMaterialsItAuthored) {
    Node* original = Instantiate("World/Renderers");
    ASSERT_NE(original, nullptr);
    const MeshRenderer& authored = *original->GetComponent<MeshRenderer>();
    ASSERT_EQ(authored.MaterialCount(), 2u);
    EXPECT_EQ(authored.SharedMaterials()[0]->name, "Wall");
    EXPECT_EQ(authored.SharedMaterials()[1]->color, (Color{0, 0, 1, 1}));

    const MeshRenderer& copy = *Instantiate(*original).GetComponent<MeshRenderer>();
    ASSERT_EQ(copy.MaterialCount(), 2u);
    // The material references themselves are compared, not names or colours: a copy refers to the
    // same materials as its original.
    EXPECT_EQ(copy.SharedMaterials()[0], authored.SharedMaterials()[0]);
    EXPECT_EQ(copy.SharedMaterials()[1], authored.SharedMaterials()[1]);
}

TEST_F(MeshRendererTest, AColourWithoutFourChannelsIsReportedAtItsField) {
    EXPECT_EQ(Instantiate("World/BadRenderer"), nullptr);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    // Stops the test here if nothing was logged, because the next lines index errors[0].
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("BadRenderer.json"), std::string::npos) << errors[0];
    // The quote after color closes the field's path in the message, so a longer path such as one
    // into a single channel would not match.
    EXPECT_NE(errors[0].find("materials[0].color\": expected 4 channels"), std::string::npos) << errors[0];
}

TEST_F(MeshRendererTest, FillingKeepsTheNumberOfMaterialsAndSettingBackRestoresThem) {
    MeshRenderer& renderer = scene.CreateNode("mesh").AddComponent<MeshRenderer>();
    // Each call makes a separate material, so A, B and C are told apart by reference.
    const auto named = [](const char* name, Color color = Color::White()) {
        Material material;
        material.name = name;
        material.color = color;
        return std::make_shared<const Material>(material);
    };
    const std::vector<MaterialRef> authored{named("A"), named("B"), named("C")};
    renderer.SetSharedMaterials(authored);
    const MaterialRef glass = named("Glass", {1, 1, 1, 0.35f});
    // Filling takes one material and puts it in each existing slot: three slots stay three.
    renderer.FillSharedMaterials(glass);
    ASSERT_EQ(renderer.MaterialCount(), 3u);
    for (const MaterialRef& material : renderer.SharedMaterials())
        EXPECT_EQ(material, glass);
    // The renderer does not have to remember what it was filled over; the caller keeps the list
    // and hands it back.
    renderer.SetSharedMaterials(authored);
    EXPECT_EQ(renderer.SharedMaterials(), authored);
}

}  // namespace
}  // namespace engine
