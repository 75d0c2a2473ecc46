/*
 * Checks how a ControlView owns its children and the handles tied to it, and what happens to both
 * on destroy. ViewA counts its destroy calls in the shared counter, so a test sets that to zero
 * before the calls it wants to count. Other tests cover child lists, a repeated destroy and the
 * pool for recycled views.
 */
#include "game/core/ControlView.h"

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/scene/Scene.h"
#include "game/core/BindableProperty.h"
#include "game/core/UnRegisterEx.h"

namespace ringmerge::control_view_test {
// Kept outside the unnamed namespace because its full type name is part of the log text compared
// below.
class ItemView : public ControlView {};

namespace {

int destroyed = 0;

class ViewA : public ControlView {
public:
    void OnDestroy() override {
        ++destroyed;
        // The base call passes the destroy on to the children; without it the grandchild would not
        // be counted.
        ControlView::OnDestroy();
    }
};
class ViewB : public ViewA {};

TEST(ControlView, DestroyReleasesChildrenOfEveryTypeAndTheHandles) {
    destroyed = 0;
    ControlView parent;
    ViewA& a1 = parent.AddControlView(std::make_unique<ViewA>());
    parent.AddControlView(std::make_unique<ViewA>());
    parent.AddControlView(std::make_unique<ViewB>());
    ViewA& grandchild = a1.AddControlView(std::make_unique<ViewA>());
    (void)grandchild;

    BindableProperty<int> gold;
    int calls = 0;
    UnRegisterWhenControlViewDestory(gold.Register([&](int) { ++calls; }), parent);
    gold.SetValue(1);
    EXPECT_EQ(calls, 1);

    parent.OnDestroy();
    // Two ViewA children, one ViewB and the grandchild make 4; the parent is a plain ControlView
    // and does not count.
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(parent.GetControlViewList<ViewA>().empty());
    EXPECT_TRUE(parent.GetControlViewList<ViewB>().empty());
    gold.SetValue(2);
    EXPECT_EQ(calls, 1);
}

TEST(ControlView, ChildListsAreSnapshotsAndKeepInsertionPlaces) {
    ControlView parent;
    ViewA& first = parent.AddControlView(std::make_unique<ViewA>());
    ViewA& inserted = parent.InsertControlView(0, std::make_unique<ViewA>());
    std::vector<ViewA*> list = parent.GetControlViewList<ViewA>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], &inserted);
    EXPECT_EQ(list[1], &first);
    list.clear();
    EXPECT_EQ(parent.GetControlViewList<ViewA>().size(), 2u);

    std::unique_ptr<ViewA> removed = parent.RemoveControlView(first);
    EXPECT_EQ(removed.get(), &first);
    // The first removal handed ownership to the caller, so the view is no longer a child and the
    // second yields null.
    EXPECT_EQ(parent.RemoveControlView(*removed), nullptr);
    destroyed = 0;
    parent.DestroyControlView(inserted);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(parent.GetControlViewList<ViewA>().empty());
}

TEST(ControlView, ASecondDestroyIsLoggedAndHarmless) {
    engine::LogCapture capture;
    ItemView view;
    view.OnDestroy();
    EXPECT_TRUE(capture.Entries().empty());
    view.OnDestroy();
    EXPECT_TRUE(view.Destoryed);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[control_view_test.ItemView]:control_view_test.ItemView is already destory"});
}

TEST(ControlView, RecycledControllersComeBackFromThePool) {
    struct Pooled : ControlView {
        // With this flag set, destroying the view puts it in the pool instead of freeing it.
        Pooled() { isNeedRecyle = true; }
    };
    ControlView parent;
    Pooled& child = parent.AddControlView(std::make_unique<Pooled>());
    parent.DestroyControlView(child);
    std::unique_ptr<Pooled> reused = ControlView::GetControlViewFromPool<Pooled>();
    EXPECT_EQ(reused.get(), &child);
    // The pool is empty again and reused still holds the child, so this must be another object at
    // another address.
    EXPECT_NE(ControlView::GetControlViewFromPool<Pooled>().get(), &child);
}

}  // namespace
}  // namespace ringmerge::control_view_test
