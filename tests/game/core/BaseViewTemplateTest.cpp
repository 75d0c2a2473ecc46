/*
 * Loads a window from a template asset and presses two of its buttons, one nested under a panel
 * and one directly below the window. This covers the whole way from the button paths in the
 * template to `OnClick`, where the other window tests fill the button list by hand. The asset root
 * and the component type have to be set up before Instantiate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "game/core/BaseViewComponent.h"
#include "game/core/RegisterComponent.h"
#include "support/GameFixture.h"
#include "tests/assets/TestAssets.h"

namespace ringmerge::base_view_template_test {
class Win_Guide : public BaseViewComponent {
public:
    void OnClick(const std::string& name) override { clicks.push_back(name); }
    std::vector<std::string> clicks;
};

namespace {

// The creation step binds the buttons, so the template's paths must be bound before it runs.
using BaseViewTemplateTest = test::GameFixture;

TEST_F(BaseViewTemplateTest, BindsTheButtonsATemplateNamesByPath) {
    engine::Resources::SetRoot(TestAssetRoot());
    RegisterComponent<Win_Guide>();
    engine::Node* window = engine::Instantiate("UI/Win_Guide");
    ASSERT_NE(window, nullptr);
    // The click arrives as "btnClose", the node's own name without the "Panel/" path.
    window->Find("Panel/btnClose")->GetComponent<engine::Button>()->Press();
    window->Find("btnMerge")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(window->GetComponent<Win_Guide>()->clicks, (std::vector<std::string>{"btnClose", "btnMerge"}));
    // The root is shared static state, so it is put back for the tests that follow.
    engine::Resources::SetRoot({});
}

}  // namespace
}  // namespace ringmerge::base_view_template_test
