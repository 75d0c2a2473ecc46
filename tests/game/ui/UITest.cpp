// The UI manager and the window base: layers, backdrop placement, the registry and shown list, and the open/close
// animations stepped frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/TestAssets.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/wiring/GameTypes.h"
#include "game/config/ConfigManager.h"
#include "game/config/WindowConfigs.h"
#include "game/core/BindableProperty.h"
#include "game/core/RegisterComponent.h"
#include "game/core/UnRegisterEx.h"
#include "game/ui/UI.h"
#include "support/GameFixture.h"

namespace ringmerge::test {

// Drives the UI manager with small windows that count their OnShow and OnClose calls, and checks
// layer setup, backdrop order, the shown list and animation values against them. The near-empty
// subclasses exist because windows are looked up by exact class, so each test template needs a
// type of its own. SetUp swaps in the test resource root, registers those types and puts the real
// config tables aside; Build then installs test lists and has the manager create the windows, and
// TearDown restores everything. The animation tests build on this by showing one window with
// chosen effects and stepping it in 0.1 s frames.
class CountingWindow : public BaseUI {
public:
    int shows = 0;
    int closes = 0;
    // Borrowed from the caller of ShowForm and never dereferenced here; the tests compare only its
    // address.
    const IUIPassParameter* lastParameter = nullptr;

    void OnShow(const IUIPassParameter* parameter) override {
        ++shows;
        lastParameter = parameter;
    }
    void OnClose() override { ++closes; }
};

class BlockWindowA : public CountingWindow {};
class BlockWindowB : public CountingWindow {};
class OpenWindow : public CountingWindow {};
class CoinsWindow : public CountingWindow {};
class TipsWindow : public CountingWindow {};
// Derives from another test window so that a lookup of the base class can be shown not to match
// it.
class SubWindowA : public BlockWindowA {};
class AnimWindow : public CountingWindow {};
// Has no RegisterComponent call and no place in a window list, so lookups of it must fail.
class NeverRegistered : public CountingWindow {};
// Closes itself from its OnShow, as a window with nothing to show does.
class SelfClosingWindow : public CountingWindow {
public:
    // Passed on to CloseForm: true closes at once, false goes through the closing animation.
    bool rightNow = true;
    // The showing is counted first, then the window closes while the manager is still inside
    // ShowForm.
    void OnShow(const IUIPassParameter* parameter) override {
        CountingWindow::OnShow(parameter);
        CloseForm(rightNow);
    }
};

struct Message : IUIPassParameter {
    std::string message;
};

class UITest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Has to be read before SetRoot replaces it, or TearDown would have nothing to go back to.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(TestAssetRoot());
        RegisterGameTypes();
        RegisterComponent<BlockWindowA>();
        RegisterComponent<BlockWindowB>();
        RegisterComponent<OpenWindow>();
        RegisterComponent<CoinsWindow>();
        RegisterComponent<TipsWindow>();
        RegisterComponent<SubWindowA>();
        RegisterComponent<AnimWindow>();
        RegisterComponent<SelfClosingWindow>();
        auto& dict = ConfigManager::Instance().dict;
        // Indexing creates an empty entry when the table is absent, so the saved pointer is null
        // in that case. Moving the table out also leaves a null entry behind, which Build fills
        // before the manager reads it.
        savedLaunch = std::move(dict["LauchConfig"]);
        savedAll = std::move(dict["UIConfig"]);
    }
    void TearDown() override {
        auto& dict = ConfigManager::Instance().dict;
        dict.erase("LauchConfig");
        dict.erase("UIConfig");
        // A table is put back only if there was one, so that an absent table ends up absent again
        // and not as a null entry.
        if (savedLaunch) dict["LauchConfig"] = std::move(savedLaunch);
        if (savedAll) dict["UIConfig"] = std::move(savedAll);
        engine::Resources::SetRoot(previousRoot);
        GameFixture::TearDown();
    }

    // Registers the launch list, then the full list, as the start-up does.
    UI& Build(std::vector<std::string> launch, std::vector<std::string> all) {
        auto& dict = ConfigManager::Instance().dict;
        auto launchTable = std::make_unique<LauchConfig>();
        launchTable->LauchUIList = std::move(launch);
        dict["LauchConfig"] = std::move(launchTable);
        auto allTable = std::make_unique<UIConfig>();
        allTable->UIWinList = std::move(all);
        dict["UIConfig"] = std::move(allTable);
        UI& ui = UI::Instance();
        // Both tables are already in place here, since these two calls create the windows the
        // lists name. The launch list goes first, so a window named in both lists is already
        // registered when the full list reaches it.
        ui.InitLauchUI();
        ui.InitAllUI();
        return ui;
    }
    // Leaves out the self-closing window, which the test that needs it builds by itself.
    UI& BuildAll() {
        return Build({}, {"UI/TestBlockA", "UI/TestBlockB", "UI/TestOpen", "UI/TestCoins", "UI/TestTips", "UI/TestSubA",
                          "UI/TestAnim"});
    }
    // Reads the component from the node and not through the window's windowInfo member, which is
    // still null until the first showing. This lets tests change the animation settings before
    // they show the window.
    static WindowInfo& Info(BaseUI& form) { return *form.GetNode().GetComponent<WindowInfo>(); }
    static int Index(const BaseUI& form) { return form.GetNode().GetSiblingIndex(); }
    static engine::Node& Backdrop(UI& ui, WindowType type) { return *ui.hieraarchyBgDict[type]; }

private:
    std::filesystem::path previousRoot;
    std::unique_ptr<ConfigTable> savedLaunch;
    std::unique_ptr<ConfigTable> savedAll;
};

TEST_F(UITest, EachLayerHasItsCanvasOrderDistanceAndAHiddenBackdropFirst) {
    UI& ui = UI::Instance();
    struct Case {
        WindowType type;
        const char* name;
        int order;
        float distance;
    };
    const Case cases[] = {
        {WindowType::Normal, "Normal", 1, 300.0f}, {WindowType::Modal, "Modal", 2, 250.0f},
        {WindowType::Coins, "Coins", 3, 200.0f},   {WindowType::ModalUpCoins, "ModalUpCoins", 4, 150.0f},
        {WindowType::Tips, "Tips", 5, 100.0f},     {WindowType::System, "System", 6, 50.0f}};
    // The expected distance falls by 50 for each step in order, 350 - 50 * order, so a layer that
    // sorts higher also lies nearer the camera: order 1 gives 300 and order 6 gives 50.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node& layer = *ui.hieraarchyDict[c.type];
        EXPECT_EQ(layer.Name(), c.name);
        const engine::Canvas& canvas = *layer.GetComponent<engine::Canvas>();
        EXPECT_EQ(canvas.sortingOrder, c.order);
        EXPECT_FLOAT_EQ(canvas.planeDistance, c.distance);
        EXPECT_EQ(canvas.worldCamera.Get(), ui.UICamera());
        EXPECT_EQ(layer.GetChild(0), &Backdrop(ui, c.type));
        EXPECT_FALSE(Backdrop(ui, c.type).ActiveSelf());
    }
    // The far plane equals the distance of the farthest layer, Normal at 300; a smaller value
    // would cut that layer off.
    EXPECT_FLOAT_EQ(ui.UICamera()->farClipPlane, 300.0f);
    EXPECT_TRUE(ui.UICamera()->orthographic);
}

TEST_F(UITest, WorldCanvasesAreTappableOnlyWhenAskedFor) {
    UI& ui = UI::Instance();
    engine::Node& house = scene.CreateNode("house");
    // Both passes use the same parent, so the second canvas is added beside the first, and each is
    // checked on its own node.
    for (bool needTouch : {false, true}) {
        engine::Canvas& canvas = ui.GenerateWorldCanvas(house, needTouch);
        EXPECT_EQ(canvas.renderMode, engine::RenderMode::WorldSpace);
        EXPECT_EQ(canvas.GetNode().Name(), "Canvas");
        EXPECT_EQ(canvas.GetNode().Parent(), &house);
        EXPECT_EQ(canvas.GetNode().GetComponent<engine::Raycaster>() != nullptr, needTouch);
    }
}

TEST_F(UITest, BackdropSitsBetweenAndBeneathBlockingWindowsAndHidesWithTheLast) {
    UI& ui = BuildAll();
    BlockWindowA& a = *ui.ShowForm<BlockWindowA>();
    BlockWindowB& b = *ui.ShowForm<BlockWindowB>();
    engine::Node& backdrop = Backdrop(ui, WindowType::Normal);
    ASSERT_TRUE(backdrop.ActiveSelf());
    // A sibling drawn later covers earlier ones, so an index just below the newer window dims the
    // older one and leaves the newer one clear.
    EXPECT_EQ(backdrop.GetSiblingIndex(), Index(b) - 1);
    EXPECT_LT(Index(a), backdrop.GetSiblingIndex());

    ui.CloseForm<BlockWindowB>();
    EXPECT_FALSE(b.GetNode().ActiveSelf());
    EXPECT_TRUE(backdrop.ActiveSelf());
    EXPECT_EQ(backdrop.GetSiblingIndex(), Index(a) - 1);

    // A window that does not block leaves the backdrop where the blocking one needs it, shown or closed.
    OpenWindow& open = *ui.ShowForm<OpenWindow>();
    EXPECT_EQ(backdrop.GetSiblingIndex(), Index(a) - 1);
    ui.CloseForm<OpenWindow>();
    EXPECT_FALSE(open.GetNode().ActiveSelf());
    EXPECT_TRUE(backdrop.ActiveSelf());
    EXPECT_EQ(backdrop.GetSiblingIndex(), Index(a) - 1);

    ui.CloseForm<BlockWindowA>();
    // With no blocking window left in the layer, the backdrop has to hide, or it would go on
    // covering the screen.
    EXPECT_FALSE(backdrop.ActiveSelf());
    EXPECT_EQ(ui.GetShowFormCount(), 0);
}

TEST_F(UITest, CloseAllFormClosesAtOnceAndSparesTips) {
    UI& ui = BuildAll();
    BlockWindowA& normal = *ui.ShowForm<BlockWindowA>();
    // A fade is set on purpose: the window can only be inactive straight after CloseAllForm, with
    // no frame run, if the animation was skipped.
    Info(normal).closeAnimType = OpenAnimType::Alpha;
    CoinsWindow& coins = *ui.ShowForm<CoinsWindow>();
    TipsWindow& tips = *ui.ShowForm<TipsWindow>();

    ui.CloseAllForm();
    EXPECT_FALSE(normal.GetNode().ActiveSelf());
    EXPECT_FALSE(coins.GetNode().ActiveSelf());
    EXPECT_EQ(normal.closes, 1);
    EXPECT_EQ(coins.closes, 1);
    EXPECT_FLOAT_EQ(normal.canvasGroup->alpha, 1.0f);
    EXPECT_FALSE(Backdrop(ui, WindowType::Normal).ActiveSelf());
    EXPECT_FALSE(Backdrop(ui, WindowType::Coins).ActiveSelf());

    EXPECT_TRUE(tips.GetNode().ActiveSelf());
    EXPECT_EQ(tips.closes, 0);
    EXPECT_EQ(ui.GetShowForm<TipsWindow>(), &tips);
    EXPECT_EQ(ui.GetShowFormCount(), 1);
}

TEST_F(UITest, TheBackKeyClosesTheLastBlockingWindowAndLeavesTheOpenOnes) {
    UI& ui = BuildAll();
    BlockWindowA& first = *ui.ShowForm<BlockWindowA>();
    BlockWindowB& second = *ui.ShowForm<BlockWindowB>();
    OpenWindow& open = *ui.ShowForm<OpenWindow>();  // shown last, but without a backdrop: part of the screen

    EXPECT_TRUE(ui.CloseTopForm());
    EXPECT_FALSE(second.GetNode().ActiveSelf());
    EXPECT_TRUE(first.GetNode().ActiveSelf());
    EXPECT_TRUE(ui.CloseTopForm());
    EXPECT_FALSE(first.GetNode().ActiveSelf());
    // Only the window without a backdrop is left, so nothing is closed and the result is false.
    EXPECT_FALSE(ui.CloseTopForm());
    EXPECT_TRUE(open.GetNode().ActiveSelf());
}

TEST_F(UITest, ShowingAShownWindowAgainRestartsItWithoutASecondEntry) {
    UI& ui = BuildAll();
    // Sets the frame time to 0.1 s, because a showing takes its first animation step at once with
    // the time of the last frame.
    RunFrames(1, 0.1f);
    BlockWindowA& a = *ui.ShowForm<BlockWindowA>();
    BlockWindowB& b = *ui.ShowForm<BlockWindowB>();
    Info(a).openAnimType = OpenAnimType::Alpha;
    const Message first;
    const Message second;
    ASSERT_EQ(ui.ShowForm<BlockWindowA>(&first), &a);
    RunFrames(1, 0.1f);
    // Two steps have run, one at the showing and one in the frame, each worth a third.
    EXPECT_NEAR(a.canvasGroup->alpha, 2.0f / 3.0f, 1e-4f);

    ASSERT_EQ(ui.ShowForm<BlockWindowA>(&second), &a);
    // Back at one third, not on to 1: the second showing starts the fade over instead of
    // continuing it.
    EXPECT_NEAR(a.canvasGroup->alpha, 1.0f / 3.0f, 1e-4f);
    // The plain showing plus the two with a parameter; each one runs OnShow even though the window
    // was already up.
    EXPECT_EQ(a.shows, 3);
    EXPECT_EQ(a.lastParameter, &second);
    EXPECT_EQ(ui.GetShowFormCount(), 2);
    // Moved to the top of its layer; the backdrop stays beneath both shown windows.
    EXPECT_EQ(Index(a), static_cast<int>(a.GetNode().Parent()->ChildCount()) - 1);
    EXPECT_EQ(Backdrop(ui, WindowType::Normal).GetSiblingIndex(), Index(b) - 1);
    EXPECT_LT(Index(b), Index(a));
}

TEST_F(UITest, LookupsFindTheExactClassAndReportMissingOnes) {
    UI& ui = BuildAll();
    EXPECT_NE(ui.GetForm<BlockWindowA>(), nullptr);
    EXPECT_EQ(ui.GetShowForm<BlockWindowA>(), nullptr);

    SubWindowA& sub = *ui.ShowForm<SubWindowA>();
    EXPECT_EQ(ui.GetShowForm<SubWindowA>(), &sub);
    EXPECT_EQ(ui.GetShowForm<BlockWindowA>(), nullptr);
    // The base class has a window of its own in the registry, distinct from the derived one.
    EXPECT_NE(ui.GetForm<BlockWindowA>(), &sub);

    engine::LogCapture log;
    EXPECT_EQ(ui.ShowForm<NeverRegistered>(), nullptr);
    EXPECT_EQ(ui.GetForm<NeverRegistered>(), nullptr);
    ui.CloseForm<NeverRegistered>();
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    // Three failing calls must leave exactly two errors, in this order. The class appears in them
    // as test.NeverRegistered, without the outer namespace and with a dot in place of the colons.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("not find ui name:test.NeverRegistered"), std::string::npos);
    EXPECT_NE(errors[1].find("界面还没有初始化:test.NeverRegistered"), std::string::npos);
    EXPECT_EQ(ui.GetShowFormCount(), 1);
}

TEST_F(UITest, AWindowInBothListsIsBuiltOnceAndEveryWindowWaitsInactive) {
    UI& ui = Build({"UI/TestTips"}, {"UI/TestBlockA", "UI/TestTips", "UI/TestBlockB"});
    RunFrames(1, 0.1f);
    // Four list entries name three different windows, because the tips window stands in both
    // lists.
    EXPECT_EQ(ui.UIDict.size(), 3u);
    engine::Node& tipsLayer = *ui.hieraarchyDict[WindowType::Tips];
    // The backdrop is the first child of each layer, so one window makes two children here and two
    // windows make three in the normal layer, in list order.
    EXPECT_EQ(tipsLayer.ChildCount(), 2u);
    engine::Node& normalLayer = *ui.hieraarchyDict[WindowType::Normal];
    ASSERT_EQ(normalLayer.ChildCount(), 3u);
    EXPECT_EQ(normalLayer.GetChild(1), &ui.GetForm<BlockWindowA>()->GetNode());
    EXPECT_EQ(normalLayer.GetChild(2), &ui.GetForm<BlockWindowB>()->GetNode());

    TipsWindow& tips = *ui.GetForm<TipsWindow>();
    EXPECT_FALSE(tips.GetNode().ActiveSelf());
    EXPECT_EQ(tips.windowInfo, nullptr);  // its creation step waits for the first showing
    EXPECT_FALSE(tips.IsOpen());
    ui.ShowForm<TipsWindow>();
    EXPECT_NE(tips.windowInfo, nullptr);
    EXPECT_TRUE(tips.IsOpen());
}

TEST_F(UITest, AWindowClosingItselfWhileShownLeavesTheListAndTheBackdropBeneathTheOneBelow) {
    UI& ui = Build({}, {"UI/TestBlockA", "UI/TestSelfClosing"});
    BlockWindowA& below = *ui.ShowForm<BlockWindowA>();
    SelfClosingWindow& window = *ui.GetForm<SelfClosingWindow>();
    // Matters only in the second pass; with rightNow true the fade is skipped.
    Info(window).closeAnimType = OpenAnimType::Alpha;
    for (bool rightNow : {true, false}) {
        SCOPED_TRACE(rightNow ? "at once" : "animated");
        window.rightNow = rightNow;
        // ShowForm still returns the window, even though it has already asked to close by then.
        ASSERT_EQ(ui.ShowForm<SelfClosingWindow>(), &window);
        // Half a second in 0.1 s frames gives the animated pass time to finish; in the pass that
        // closes at once it changes nothing.
        RunFrames(5, 0.1f);
        EXPECT_FALSE(window.GetNode().ActiveSelf());
        EXPECT_EQ(ui.GetShowFormCount(), 1);
        EXPECT_EQ(ui.GetShowForm<SelfClosingWindow>(), nullptr);
        EXPECT_TRUE(Backdrop(ui, WindowType::Normal).ActiveSelf());
        EXPECT_EQ(Backdrop(ui, WindowType::Normal).GetSiblingIndex(), Index(below) - 1);
    }
    // One OnClose per pass: closing from inside OnShow must neither lose the call nor double it.
    EXPECT_EQ(window.closes, 2);
}

class UIAnimationTest : public UITest {
protected:
    // The animated window, set up and shown after one 0.1 s frame so that its first step sees that frame time.
    AnimWindow& Show(OpenAnimType open, OpenAnimType close, float animTime) {
        ui = &BuildAll();
        AnimWindow& window = *ui->GetForm<AnimWindow>();
        // The settings go in before ShowForm, which takes the first animation step itself.
        Info(window).openAnimType = open;
        Info(window).closeAnimType = close;
        Info(window).animTime = animTime;
        RunFrames(1, 0.1f);
        ui->ShowForm<AnimWindow>();
        return window;
    }
    // Null until Show has run, so each test calls Show before it uses this pointer.
    UI* ui = nullptr;
};

TEST_F(UIAnimationTest, FadeInStepsAThirdPerFrameAndEndsOnTheFourth) {
    AnimWindow& window = Show(OpenAnimType::Alpha, OpenAnimType::None, 0.3f);
    EXPECT_NEAR(window.canvasGroup->alpha, 1.0f / 3.0f, 1e-4f);
    RunFrames(1, 0.1f);
    EXPECT_NEAR(window.canvasGroup->alpha, 2.0f / 3.0f, 1e-4f);
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(window.canvasGroup->alpha, 1.0f);
    // A probe for a finished animation: alpha is overwritten by hand, and a fade still running
    // would write over the 0.5 in the next frame.
    window.canvasGroup->alpha = 0.5f;
    RunFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(window.canvasGroup->alpha, 0.5f);
}

TEST_F(UIAnimationTest, ScaleInOvershootsThenSettlesAtOne) {
    AnimWindow& window = Show(OpenAnimType::Scale, OpenAnimType::None, 1.0f);
    EXPECT_GT(window.GetNode().LocalScale().x, 0.4f);
    float peak = window.GetNode().LocalScale().x;
    // Together with the step taken at the showing, nine frames make ten steps of 0.1 s, the whole
    // animation time of 1 s.
    for (int frame = 0; frame < 9; ++frame) {
        RunFrames(1, 0.1f);
        peak = std::max(peak, window.GetNode().LocalScale().x);
    }
    // The scale has to pass 1 on its way, by 0.05 to 0.07, before it comes to rest at exactly 1.
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(peak, 1.07f);
    EXPECT_FLOAT_EQ(window.GetNode().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(window.GetNode().LocalScale().y, 1.0f);
}

TEST_F(UIAnimationTest, ScaleOutHoldsFullSizeForTheFirst63PercentThenShrinks) {
    AnimWindow& window = Show(OpenAnimType::None, OpenAnimType::Scale, 1.0f);
    window.CloseForm(false);
    // CloseForm takes its first step at once, so entry 0 is the scale at 0.1 s and entry i the
    // scale at (i + 1) / 10 s. Entries 0 to 5 reach 0.6 and hold full size, entry 6 at 0.7 is the
    // first to shrink, and entry 9 is the end at 1 s.
    std::vector<float> scales{window.GetNode().LocalScale().x};
    for (int frame = 0; frame < 9; ++frame) {
        RunFrames(1, 0.1f);
        scales.push_back(window.GetNode().LocalScale().x);
    }
    for (int step = 0; step < 6; ++step)
        EXPECT_FLOAT_EQ(scales[step], 1.0f) << "step " << step;
    EXPECT_LT(scales[6], 1.0f);
    EXPECT_LT(scales[7], scales[6]);
    EXPECT_NEAR(scales[9], 0.4f, 1e-5f);
    // Reaching the smallest scale does not yet close the window; the node goes inactive and
    // OnClose runs one frame later.
    EXPECT_TRUE(window.GetNode().ActiveSelf());
    EXPECT_EQ(window.closes, 0);

    RunFrames(1, 0.1f);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    EXPECT_EQ(window.closes, 1);
    // The scale is restored on closing, otherwise the next showing without a scale effect would
    // appear at 0.4.
    EXPECT_FLOAT_EQ(window.GetNode().LocalScale().x, 1.0f);
}

TEST_F(UIAnimationTest, ScaleAndAlphaClosingFinishesOnce) {
    AnimWindow& window = Show(OpenAnimType::ScaleAndAlpha, OpenAnimType::ScaleAndAlpha, 0.3f);
    EXPECT_NEAR(window.canvasGroup->alpha, 1.0f / 3.0f, 1e-4f);
    EXPECT_GT(window.GetNode().LocalScale().x, 0.4f);
    RunFrames(3, 0.1f);
    window.CloseForm(false);
    EXPECT_LT(window.canvasGroup->alpha, 1.0f);
    // More frames than the 0.3 s need, so that a second finish, from the scale or the fade, would
    // show up as an extra OnClose.
    RunFrames(5, 0.1f);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(window.canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(window.GetNode().LocalScale().x, 1.0f);
}

TEST_F(UIAnimationTest, SlidesStartAndEndOneLayerPlusOneWindowAway) {
    AnimWindow& window = Show(OpenAnimType::None, OpenAnimType::None, 0.3f);
    // The first showing ran only to set the window up; it is closed again so that each case starts
    // from a closed window.
    ui->CloseForm<AnimWindow>();
    auto& rect = *window.GetNode().GetComponent<engine::RectTransform>();
    // Stretched over the layer with no size difference, the window is exactly as large as its
    // layer. Moving it by one full layer width or height therefore puts it just outside the edge,
    // which is the distance the cases expect.
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    const engine::Vector2 layer = window.GetNode().Parent()->GetComponent<engine::RectTransform>()->Size();
    ASSERT_GT(layer.x, 0.0f);
    struct Case {
        OpenAnimType type;
        engine::Vector3 edge;
    };
    const Case cases[] = {{OpenAnimType::FromLeft, {-layer.x, 0.0f, 0.0f}},
                          {OpenAnimType::FromRight, {layer.x, 0.0f, 0.0f}},
                          {OpenAnimType::FromTop, {0.0f, layer.y, 0.0f}},
                          {OpenAnimType::FromBottom, {0.0f, -layer.y, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Info(window).openAnimType = c.type;
        Info(window).closeAnimType = c.type;
        ui->ShowForm<AnimWindow>();
        const engine::Vector3 first = window.GetNode().LocalPosition();
        // The showing has already used 0.1 s of 0.3 s, so two thirds of the way from the edge is
        // left.
        EXPECT_NEAR(first.x, c.edge.x * 2.0f / 3.0f, 1e-2f);
        EXPECT_NEAR(first.y, c.edge.y * 2.0f / 3.0f, 1e-2f);
        RunFrames(3, 0.1f);
        EXPECT_EQ(window.GetNode().LocalPosition(), engine::Vector3{});

        ui->CloseForm<AnimWindow>();
        // The step taken at the closing plus two frames make 0.3 s: the window is at the edge but
        // not yet closed, so its last position can still be read.
        RunFrames(2, 0.1f);
        const engine::Vector3 last = window.GetNode().LocalPosition();
        EXPECT_NEAR(last.x, c.edge.x, 1e-2f);
        EXPECT_NEAR(last.y, c.edge.y, 1e-2f);
        RunFrames(1, 0.1f);
        EXPECT_FALSE(window.GetNode().ActiveSelf());
        // The position returns to zero with the closing, so a later showing without a slide does
        // not start off screen.
        EXPECT_EQ(window.GetNode().LocalPosition(), engine::Vector3{});
    }
}

TEST_F(UIAnimationTest, ShowingAgainWhileClosingKeepsTheWindowOpen) {
    AnimWindow& window = Show(OpenAnimType::None, OpenAnimType::Alpha, 0.3f);
    ui->CloseForm<AnimWindow>();
    RunFrames(1, 0.1f);
    ASSERT_LT(window.canvasGroup->alpha, 1.0f);
    ui->ShowForm<AnimWindow>();
    // Longer than the rest of the interrupted fade. If the new showing left that fade running, its
    // end would deactivate the window and run OnClose within these frames.
    RunFrames(5, 0.1f);
    EXPECT_TRUE(window.GetNode().ActiveSelf());
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(ui->GetShowForm<AnimWindow>(), &window);
}

TEST_F(UIAnimationTest, CloseButtonsCloseThroughTheAnimation) {
    AnimWindow& window = Show(OpenAnimType::None, OpenAnimType::Alpha, 0.3f);
    ASSERT_TRUE(window.GetNode().Find("btnClose")->GetComponent<engine::Button>()->Press());
    // The window leaves the shown list at the press, while its node stays active until the fade is
    // over.
    EXPECT_EQ(ui->GetShowFormCount(), 0);
    EXPECT_TRUE(window.GetNode().ActiveSelf());
    RunFrames(3, 0.1f);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    EXPECT_EQ(window.closes, 1);
}

TEST_F(UIAnimationTest, ClosingRightNowReleasesListenersAndResetsTheWindow) {
    AnimWindow& window = Show(OpenAnimType::ScaleAndAlpha, OpenAnimType::Alpha, 0.3f);
    BindableProperty<int> gold(0);
    int heard = 0;
    // Ties the listener to the window: the handle goes into the window's registerList, which
    // closing empties and unregisters.
    UnRegisterWhenCloseForm(gold.Register([&heard](int) { ++heard; }), window);
    gold.SetValue(1);
    ASSERT_EQ(heard, 1);

    // Closes in the middle of the opening, after a single step, so the full alpha and scale
    // checked below can only come from the reset.
    window.CloseForm(true);
    gold.SetValue(2);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(window.registerList.empty());
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(window.GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(window.canvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(window.GetNode().LocalScale().x, 1.0f);

    // Closing a closed window runs no second OnClose.
    window.CloseForm(true);
    window.CloseForm(false);
    EXPECT_EQ(window.closes, 1);
    EXPECT_EQ(ui->GetShowFormCount(), 0);
}

TEST_F(UIAnimationTest, PositionAndCustomOpenAndCloseWithoutAnimation) {
    for (OpenAnimType type : {OpenAnimType::Position, OpenAnimType::Custom}) {
        SCOPED_TRACE(static_cast<int>(type));
        AnimWindow& window = Show(type, type, 0.3f);
        EXPECT_FLOAT_EQ(window.canvasGroup->alpha, 1.0f);
        EXPECT_FLOAT_EQ(window.GetNode().LocalScale().x, 1.0f);
        // Compared as a difference, so the check holds whether or not the second pass gets the
        // same window, whose count would already stand at 1.
        const int closed = window.closes;
        ui->CloseForm<AnimWindow>();
        // No frame has run since CloseForm, so these types close at once in spite of the animation
        // time of 0.3 s.
        EXPECT_FALSE(window.GetNode().ActiveSelf());
        EXPECT_EQ(window.closes, closed + 1);
    }
}

}  // namespace ringmerge::test
