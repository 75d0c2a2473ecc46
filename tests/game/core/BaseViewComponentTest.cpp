/*
 * Checks the base class of the windows, which connects listed buttons to `OnClick`, along with the
 * node helpers and the routine starter used around it. Activating a window's node binds its
 * buttons; a press then reaches `OnClick` with the name of the button's node and is added to the
 * press count in `AdvertisingData`. Missing buttons, missing nodes and unhandled clicks show up in
 * the log, which the tests compare as exact text. The routine test needs a live scene, since its
 * ticks are what drive the routines on.
 */
#include "game/core/BaseViewComponent.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/core/CoDelegator.h"
#include "game/core/NodeEx.h"
#include "game/services/AdvertisingData.h"
#include "support/GameFixture.h"

namespace ringmerge::base_view_test {
// Declared in the named namespace, whose last part appears in the expected log prefix together
// with the class name.
class Win_Test : public BaseViewComponent {
public:
    void OnClick(const std::string& name) override { clicks.push_back(name); }
    std::vector<std::string> clicks;
};
// Leaves `OnClick` as it is, so a press ends in the base implementation.
class Win_Plain : public BaseViewComponent {};

namespace {

using engine::LogLevel;

// A window node with two buttons; the component is added to an inactive node so its authored list can be filled
// before the creation step binds it, as a template load does.
template <typename T>
T& MakeWindow(engine::Scene& scene, bool withMissing) {
    engine::Node& root = scene.CreateNode("window");
    // Must come before AddComponent: on an active node the binding would run while the button list
    // is still empty.
    root.SetActive(false);
    engine::Button& merge = scene.CreateNode("btnMerge", &root).AddComponent<engine::Button>();
    engine::Button& close = scene.CreateNode("btnClose", &root).AddComponent<engine::Button>();
    T& window = root.AddComponent<T>();
    window.addBtnListenerList = {&merge, &close};
    // Puts an empty reference between the two buttons, giving merge, empty, close. The gap is in
    // the middle so that the tests can tell whether binding continues past it.
    if (withMissing)
        window.addBtnListenerList.insert(window.addBtnListenerList.begin() + 1, engine::Ref<engine::Button>{});
    // The window is bound here, so a log capture has to exist before MakeWindow is called.
    root.SetActive(true);
    return window;
}

using BaseViewComponentTest = test::GameFixture;

// The empty entry is reported once and skipped. `btnClose` comes after it in the list and still
// responds.
TEST_F(BaseViewComponentTest, BindsEachButtonToOnClickWithItsNodeNameAndCountsThePress) {
    engine::LogCapture capture;
    Win_Test& window = MakeWindow<Win_Test>(scene, true);
    EXPECT_EQ(capture.Messages(LogLevel::Error), std::vector<std::string>{"[base_view_test.Win_Test]:当前有按钮丢失 检测面板"});
    // Pressed in the opposite order of the list, so the recorded names prove the order of the
    // presses and not that of the binding.
    NodeEx::GetWndComponent<engine::Button>(window.GetNode(), "btnClose")->Press();
    NodeEx::GetWndComponent<engine::Button>(window.GetNode(), "btnMerge")->Press();
    EXPECT_EQ(window.clicks, (std::vector<std::string>{"btnClose", "btnMerge"}));
    EXPECT_EQ(Model<AdvertisingData>().PressButtonCount.Value(), 2);
}

// The base `OnClick` warns with the class and the button's name, so a window that forgot to
// override it can be identified from the log.
TEST_F(BaseViewComponentTest, AnUnhandledClickIsReported) {
    engine::LogCapture capture;
    Win_Plain& window = MakeWindow<Win_Plain>(scene, false);
    window.GetNode().Find("btnMerge")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(capture.Messages(LogLevel::Warning),
              std::vector<std::string>{"[base_view_test.Win_Plain]:有按钮被响应但是方法没有被重写:btnMerge"});
}

TEST(NodeEx, FindsDescendantsAndReportsMissingOnes) {
    engine::Scene scene;
    engine::LogCapture capture;
    engine::Node& root = scene.CreateNode("UIMain");
    // The path below is relative to the root and leaves out its name: "top/lbGold" and not
    // "UIMain/top/lbGold".
    engine::Node& label = scene.CreateNode("lbGold", &scene.CreateNode("top", &root));
    EXPECT_EQ(NodeEx::GetWndTransform(root, "top/lbGold"), &label);
    // The node exists but has no button. That is a plain null without a log entry, unlike a path
    // that leads nowhere.
    EXPECT_EQ(NodeEx::GetWndComponent<engine::Button>(root, "top/lbGold"), nullptr);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(NodeEx::GetWndTransform(root, "top/none"), nullptr);
    EXPECT_EQ(capture.Messages(LogLevel::Error),
              std::vector<std::string>{"GetWndTransform node find path:top/none transformName:UIMain"});
    // Adds the button on the first call and finds the same one on the second, so repeated calls do
    // not pile up components.
    engine::Button& added = NodeEx::GetOrSetComponent<engine::Button>(label);
    EXPECT_EQ(&NodeEx::GetOrSetComponent<engine::Button>(label), &added);

    std::vector<int> list{4, 5};
    // Removes the front element and returns it, giving 4, then 5, and an empty optional once the
    // list is used up.
    EXPECT_EQ(NodeEx::Shift(list), 4);
    EXPECT_EQ(NodeEx::Shift(list), 5);
    EXPECT_EQ(NodeEx::Shift(list), std::nullopt);
}

TEST(CoDelegator, RunsRoutinesForObjectsThatAreNotComponents) {
    engine::Scene scene;
    int steps = 0;
    // The counter is a parameter and not a capture: a coroutine keeps its parameters in its frame,
    // whereas captures belong to the lambda object.
    auto count = [](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::NextFrame{};
        }
    };
    const engine::RoutineHandle handle = CoDelegator::StartRoutine(count(steps));
    CoDelegator::StartRoutine(count(steps), "named");
    // Starting a routine runs it up to its first wait at once, so both have counted before any
    // tick.
    EXPECT_EQ(steps, 2);
    scene.Tick(0.1f);
    EXPECT_EQ(steps, 4);
    // One routine is stopped by its handle and the other by its name. The loop never ends by
    // itself, so an unchanged count after the tick shows that both were stopped.
    CoDelegator::StopRoutine(handle);
    CoDelegator::StopRoutine("named");
    scene.Tick(0.1f);
    EXPECT_EQ(steps, 4);
}

}  // namespace
}  // namespace ringmerge::base_view_test
