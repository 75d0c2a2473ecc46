// Picking materials up and unloading them into the build sites, through a world built from the main scene: the load
// limit, batch sizes fixed on entering the station, the 0.02 s batches while the finger is held, the delayed
// payment, completing a site, and the last site.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/Input.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Drawn.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/services/Sound.h"
#include "game/core/App.h"
#include "game/economy/GoldModule.h"
#include "game/pool/NodePoolManager.h"
#include "game/storage/SystemData.h"
#include "game/ui/UI.h"
#include "game/ui/Win_FlashTxtWindow.h"
#include "game/ui/Win_NewFloorWindow.h"
#include "game/world/BoardQueries.h"
#include "game/world/BuildView.h"
#include "game/world/CollectBuildView.h"
#include "game/world/HouseComponent.h"
#include "game/world/MaterialComponent.h"
#include "game/world/MaterialView.h"
#include "game/world/TouchBuildMaterialComponent.h"
#include "game/world/TouchCollectMaterialComponent.h"
#include "game/world/TouchScreen.h"
#include "game/world/WorldComponent.h"
#include "tests/game/world/WorldFixture.h"

namespace ringmerge::test {

class CollectBuildTest : public WorldFixture {
protected:
    static constexpr double MaterialGold = 4.0;

    // The world with its collector out of physics, so that the test alone says when it is at the station and what
    // it sweeps over.
    WorldView& LoadStillWorld() {
        WorldView& world = LoadWorld();
        world.touchCollectMaterialComponent->GetNode().GetComponent<engine::Collider>()->SetEnabled(false);
        return world;
    }

    // A material dropped by a producer out on the first ring, landed on the track.
    MaterialView& Drop() {
        World().GeneratMaterial(1, {0.0f, 0.0f, 20.0f}, MaterialGold);
        MaterialView& material = World().MaterialAt(World().MaterialCount() - 1);
        RunFrames(30, Frame);
        EXPECT_FALSE(material.isMove());
        return material;
    }
    // Picks `count` dropped materials up into the pile.
    void Carry(int count) {
        std::vector<MaterialView*> dropped;
        for (int i = 0; i < count; ++i) {
            World().GeneratMaterial(1, {0.0f, 0.0f, 20.0f}, MaterialGold);
            dropped.push_back(&World().MaterialAt(World().MaterialCount() - 1));
        }
        RunFrames(30, Frame);
        for (MaterialView* material : dropped)
            Collect().CollectMaterial(*material);
    }
    CollectBuildView& Collect() const { return *World().CollectBuildView; }
    int Load() const { return Board().CurrentLoadMaterialCountData.Value(); }
    int Delivered() const { return Board().CurrentBuildCountData.Value(); }
    static size_t FloatingTexts() {
        return BufferPool::NodePoolManager::Instance().GetPool(BufferPool::PoolType::TextAnimation)->GetList.size();
    }
    static double Gold() { return Model<PlayerInfo::GoldModule>().Gold.Value(); }
    void Hold(bool held) {
        Game().SendEvent(TouchEvent{held ? ScreenTouchType::TouchStartWithOutUI : ScreenTouchType::TouchEnd, {}});
    }
    // The collector sweeping over a material, as its trigger reports it.
    void Sweep(MaterialView& material) {
        World().touchCollectMaterialComponent->OnTriggerEnter(
            *material.component->GetNode().GetComponentInChildren<engine::Collider>());
    }
};

TEST_F(CollectBuildTest, TheSceneHasOneSiteForEachLevelAStationAndACollectorRidingWithTheConvoy) {
    LoadStillWorld();
    std::vector<int> ids;
    for (size_t i = 0; i < World().BuildCount(); ++i)
        ids.push_back(World().BuildAt(i).Index);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_NE(World().touchCollectMaterialComponent, nullptr);
    const engine::Node& head = *World().component->FirstItemList.front();
    EXPECT_EQ(World().touchCollectMaterialComponent->GetNode().Parent(), &head);
    const TouchBuildMaterialComponent* station = root->GetComponentInChildren<TouchBuildMaterialComponent>(true);
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->img_progress);
    EXPECT_TRUE(station->BuildTag);
    EXPECT_FLOAT_EQ(station->img_progress->FillAmount(), 0.0f);
}

TEST_F(CollectBuildTest, DroppedMaterialsLandOnTheTrackNearTheirProducersDirection) {
    LoadStillWorld();
    const float radius = World().pathComponent->radius;
    std::vector<MaterialView*> dropped;
    for (int i = 0; i < 12; ++i) {
        const float angle = 30.0f * static_cast<float>(i) * engine::Mathf::Deg2Rad;
        World().GeneratMaterial(1, {20.0f * std::sin(angle), 2.0f, 20.0f * std::cos(angle)}, MaterialGold);
        dropped.push_back(&World().MaterialAt(World().MaterialCount() - 1));
        EXPECT_TRUE(dropped.back()->isMove());
    }
    RunFrames(25, Frame);
    for (size_t i = 0; i < dropped.size(); ++i) {
        const engine::Vector3 p = dropped[i]->component->GetNode().Position();
        EXPECT_FALSE(dropped[i]->isMove());
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_NEAR(std::hypot(p.x, p.z), radius, 0.5f + 1e-4f);
        const float off =
            std::remainder(std::atan2(p.x, p.z) * engine::Mathf::Rad2Deg - 30.0f * static_cast<float>(i), 360.0f);
        EXPECT_LE(std::abs(off), 5.0f + 1e-3f) << "material " << i;
    }
}

TEST_F(CollectBuildTest, AtTheLoadLimitAMaterialStaysOnTheTrackAndIsPickedUpOnceABatchHasUnloaded) {
    LoadStillWorld();
    Carry(50);
    ASSERT_EQ(Load(), 50);
    MaterialView& extra = Drop();
    Sweep(extra);
    EXPECT_FALSE(extra.isBeCollect());
    EXPECT_EQ(Collect().CollectMaterialViewList().size(), 50u);

    Collect().SetBuildStart(true);
    Hold(true);
    RunFrames(2, Frame);  // one batch of two
    Hold(false);
    EXPECT_EQ(Load(), 48);
    Sweep(extra);
    EXPECT_TRUE(extra.isBeCollect());
    EXPECT_EQ(Load(), 49);
    EXPECT_EQ(Collect().CollectMaterialViewList().back(), &extra);
}

// The box of every piece drawn under `node`, in the space of `frame` (the world when null).
std::vector<engine::Bounds> BoxesUnder(const engine::Node& node, const engine::Node* frame = nullptr) {
    std::vector<engine::MeshRenderer*> renderers;
    node.GetComponentsInChildren(renderers);
    std::vector<engine::Bounds> boxes;
    for (const engine::MeshRenderer* renderer : renderers)
        for (const engine::Matrix4x4& placement : renderer->PartPlacements()) {
            engine::Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 world = renderer->GetNode().TransformPoint(placement.MultiplyPoint(
                    {corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f}));
                const engine::Vector3 at = frame ? frame->InverseTransformPoint(world) : world;
                low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
                high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
            }
            boxes.push_back({low, high});
        }
    return boxes;
}

TEST_F(CollectBuildTest, AFullPileAtCapacity320StaysAboutTheTrainsHeightAndNoTwoOfItsMaterialsOverlap) {
    LoadStillWorld();
    RunFrames(1, Frame);
    Board().CurrentCapacityData.SetValue(6);
    ASSERT_EQ(Game().SendQueryFromPool<Query_CapacityMaxValue>(), 320);
    Carry(320);
    RunFrames(30, Frame);  // every jump into the pile has landed
    ASSERT_EQ(Load(), 320);

    float train = 0.0f;
    for (const engine::Ref<engine::Node>& head : World().component->FirstItemList)
        for (const engine::Bounds& box : BoxesUnder(*head))
            train = std::max(train, box.max.y);
    // Heights in the world; overlaps in the pile's own space, where its slots line up with the axes.
    float top = 0.0f;
    std::vector<engine::Bounds> pile;
    for (const MaterialView* material : Collect().CollectMaterialViewList()) {
        const engine::Node& model = material->component->GetNode();
        for (const engine::Bounds& box : BoxesUnder(model))
            top = std::max(top, box.max.y);
        const std::vector<engine::Bounds> boxes = BoxesUnder(model, model.Parent());
        ASSERT_EQ(boxes.size(), 1u);
        pile.push_back(boxes.front());
    }
    EXPECT_LE(top, train * 1.25f) << "the train stands " << train << " tall";
    // Overlapping pieces fight over the same depth: neighbours may only touch.
    constexpr float kTouch = 1e-4f;
    int overlaps = 0;
    for (size_t a = 0; a < pile.size(); ++a)
        for (size_t b = a + 1; b < pile.size(); ++b) {
            const auto apart = [&](float lowA, float highA, float lowB, float highB) {
                return std::min(highA, highB) - std::max(lowA, lowB) <= kTouch;
            };
            if (!apart(pile[a].min.x, pile[a].max.x, pile[b].min.x, pile[b].max.x) &&
                !apart(pile[a].min.y, pile[a].max.y, pile[b].min.y, pile[b].max.y) &&
                !apart(pile[a].min.z, pile[a].max.z, pile[b].min.z, pile[b].max.z))
                ++overlaps;
        }
    EXPECT_EQ(overlaps, 0);

    // Unloaded, a material flies into the site at the size it was dropped with.
    const engine::Vector3 dropped = Drop().component->GetNode().LossyScale();
    const MaterialView* leaving = Collect().CollectMaterialViewList().back();
    Collect().SetBuildStart(true);
    Hold(true);
    RunFrames(2, Frame);
    Hold(false);
    ASSERT_EQ(Load(), 320 - 12);  // one batch of twelve
    EXPECT_LT((leaving->component->GetNode().LossyScale() - dropped).Magnitude(), 1e-4f);
}

TEST_F(CollectBuildTest, PickingUpTwiceOrAJumpingMaterialIsRefused) {
    LoadStillWorld();
    engine::LogCapture log;
    MaterialView& material = Drop();
    Collect().CollectMaterial(material);
    Collect().CollectMaterial(material);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[CollectBuildView]:materialView is isBeCollect"));
    EXPECT_EQ(Load(), 1);
    // A material whose table row is missing has no model to mark as picked up; the pile still refuses it twice.
    World().GeneratMaterial(99, {0.0f, 0.0f, 20.0f}, MaterialGold);
    MaterialView& unmodelled = World().MaterialAt(World().MaterialCount() - 1);
    Collect().CollectMaterial(unmodelled);
    Collect().CollectMaterial(unmodelled);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[CollectBuildView]:materialView is already in collectMaterialViewList"));
    EXPECT_EQ(Load(), 2);
    // Unloaded, it arrives at once instead of staying in the world.
    const size_t materials = World().MaterialCount();
    Collect().SetBuildStart(true);
    Hold(true);
    RunFrames(2, Frame);
    Hold(false);
    EXPECT_EQ(World().MaterialCount(), materials - 1);
    EXPECT_EQ(Load(), 1);

    World().GeneratMaterial(1, {0.0f, 0.0f, 20.0f}, MaterialGold);
    MaterialView& falling = World().MaterialAt(World().MaterialCount() - 1);
    ASSERT_TRUE(falling.isMove());
    Sweep(falling);
    EXPECT_FALSE(falling.isBeCollect());
    // The pile lays out three columns, four rows, then the next layer.
    EXPECT_EQ(CollectBuildView::PileSlotPosition(13), (engine::Vector3{0.2f, 0.2f, 0.0f}));
}

TEST_F(CollectBuildTest, HoldingAtTheStationDeliversABatchEvery50thOfASecondAndPaysItsGoldOnce0Point6sLater) {
    const engine::Drawn::Scope drawn;  // for the floating text of the payment
    Board().CurrentCapacityData.SetValue(1);
    Board().CurrentBuildCountData.SetValue(10);
    LoadStillWorld();
    Carry(60);
    ASSERT_EQ(Load(), 60);
    Collect().SetBuildStart(true);
    EXPECT_EQ(Collect().EvertCount(), 2);
    const double goldBefore = Gold();
    const size_t textsBefore = FloatingTexts();
    const engine::Ref<MaterialComponent> top = Collect().CollectMaterialViewList().back()->component;

    Hold(true);
    RunFrames(1, Frame);
    EXPECT_EQ(Delivered(), 10);
    RunFrames(1, Frame);  // 1/30 s > 0.02 s: one batch
    Hold(false);
    EXPECT_EQ(Delivered(), 12);
    EXPECT_EQ(Load(), 58);
    EXPECT_EQ(Collect().CollectMaterialViewList().size(), 58u);
    EXPECT_TRUE(Board().IsBuilded.Value());
    EXPECT_FLOAT_EQ(World().CollectBuildView->GetCurrentBuildView()->CurrentBuildCount, 12);

    engine::Haptics::ClearRecord();
    RunFrames(33, Frame);
    EXPECT_EQ(Gold(), goldBefore);
    EXPECT_TRUE(engine::Haptics::Played().empty());
    RunFrames(4, Frame);
    const double ratio = Game().SendQueryFromPool<Query_GoldRatio>();
    EXPECT_DOUBLE_EQ(Gold(), goldBefore + ratio * 2 * MaterialGold);
    EXPECT_EQ(FloatingTexts(), textsBefore + 1);
    // The payment is felt: one soft impact.
    EXPECT_EQ(engine::Haptics::Played(), std::vector<engine::HapticPreset>{engine::HapticPreset::SoftImpact});
    // The two materials reached the site and went back to their pool, their models cleared.
    EXPECT_EQ(World().MaterialCount(), 58u);
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->GetNode().ActiveSelf());
    EXPECT_EQ(top->materialView, nullptr);
    EXPECT_FALSE(top->isCollect);
    EXPECT_FALSE(top->isMove);
}

// The payment is heard: the coin's clip is what the mixer mixes next, with sound on; with it off, silence.
TEST_F(CollectBuildTest, APaymentAtTheSitePlaysTheCoinUnlessSoundIsOff) {
    Board().CurrentCapacityData.SetValue(1);
    LoadStillWorld();
    Carry(10);
    Collect().SetBuildStart(true);
    engine::AudioMixer& mixer = engine::Sound::Mixer();
    const int coin = mixer.FindClip(NameOf(SoundEffect::Coin));
    ASSERT_GE(coin, 0);
    const std::vector<int16_t>& clip = mixer.Samples(coin);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "sound on" : "sound off");
        Model<SystemData>().isSound.SetValue(on);
        mixer.StopAll();
        Hold(true);
        RunFrames(2, Frame);
        Hold(false);
        RunFrames(40, Frame);
        std::vector<int16_t> mixed(clip.size());
        mixer.Mix(mixed.data(), mixed.size());
        EXPECT_EQ(mixed, on ? clip : std::vector<int16_t>(clip.size()));
    }
}

// Until the first unloading ever, a convoy at the station with a pile slows to three tenths of its speed and the
// hint window shows its text; the first unloading ends both for good.
TEST_F(CollectBuildTest, BeforeTheFirstUnloadingTheStationSlowsTheConvoyAndShowsTheHoldHint) {
    UI::Instance().InitAllUI();
    Win_FlashTxtWindow& hint = *UI::Instance().ShowForm<Win_FlashTxtWindow>();
    const engine::Node& text = *hint.UIart->mTxtParent;
    LoadStillWorld();
    const float speed = Game().SendQueryFromPool<Query_MoveSpeed>();
    Carry(10);
    RunFrames(2, Frame);
    EXPECT_FLOAT_EQ(World().Speed, speed);  // away from the station
    EXPECT_FALSE(text.ActiveSelf());

    Collect().SetBuildStart(true);
    RunFrames(2, Frame);
    EXPECT_FLOAT_EQ(World().Speed, 0.3f * speed);
    EXPECT_TRUE(World().IsBuildHint);
    EXPECT_TRUE(text.ActiveSelf());

    Hold(true);
    RunFrames(2, Frame);
    Hold(false);
    ASSERT_TRUE(Board().IsBuilded.Value());
    RunFrames(2, Frame);
    EXPECT_FLOAT_EQ(World().Speed, speed);  // still at the station, pile left, but unloaded once
    EXPECT_FALSE(World().IsBuildHint);
    EXPECT_FALSE(text.ActiveSelf());
}

// The station's fill is the current site's delivered share, after every delivery and for the next site; the badge
// stands over the current site.
TEST_F(CollectBuildTest, TheStationShowsTheCurrentSitesFillAndItsBadgeStandsOverTheSite) {
    Board().CurrentCapacityData.SetValue(1);
    Board().CurrentBuildCountData.SetValue(490);
    LoadStillWorld();
    const TouchBuildMaterialComponent& station = *root->GetComponentInChildren<TouchBuildMaterialComponent>(true);
    ASSERT_TRUE(station.img_progress);
    ASSERT_TRUE(station.BuildTag);
    const auto need = [](int level) { return Game().SendQueryFromPool<Query_ExpandNeedCount>(level); };
    const auto badgeOver = [&](const BuildView& site) {
        const engine::Vector3 expected = site.GetBuildProgressPos();
        EXPECT_GT(expected.Magnitude(), 1.0f);
        EXPECT_LT((station.BuildTag->Position() - expected).Magnitude(), 1e-4f);
    };
    EXPECT_FLOAT_EQ(station.img_progress->FillAmount(), 490.0f / static_cast<float>(need(0)));
    badgeOver(*Collect().GetCurrentBuildView());

    Carry(20);
    Collect().SetBuildStart(true);
    Hold(true);
    RunFrames(2, Frame);
    Hold(false);
    ASSERT_GT(Delivered(), 490);
    EXPECT_FLOAT_EQ(station.img_progress->FillAmount(), static_cast<float>(Delivered()) / static_cast<float>(need(0)));

    Collect().SetBuildStart(true);
    Hold(true);
    for (int frames = 0; Board().ExpandLevelData.Value() == 0 && frames < 30; ++frames)
        RunFrames(1, Frame);
    Hold(false);
    ASSERT_EQ(Board().ExpandLevelData.Value(), 1);
    EXPECT_FLOAT_EQ(station.img_progress->FillAmount(), static_cast<float>(Delivered()) / static_cast<float>(need(1)));
    EXPECT_LT(station.img_progress->FillAmount(), 0.01f);
    badgeOver(*Collect().GetCurrentBuildView());
}

// What a player does: a finger (a phone) or the left button (a desktop) held on the world, through the input and the
// screen input, unloads at the station and lets go at the release.
TEST_F(CollectBuildTest, AFingerOrTheMouseHeldOnTheWorldUnloadsAtTheStation) {
    engine::Input::Reset();
    engine::Input::LinkToCurrentScene();
    TouchScreen::Instance();
    Board().CurrentCapacityData.SetValue(1);
    LoadStillWorld();
    Carry(60);
    const engine::Vector2 onWorld{100.0f, 300.0f};
    for (const bool finger : {true, false}) {
        SCOPED_TRACE(finger ? "a finger" : "the mouse");
        const auto hold = [&](bool down) {
            if (finger) {
                engine::Input::QueueTouch(1, down ? engine::Input::TouchEvent::Down : engine::Input::TouchEvent::Up,
                                          onWorld);
            } else {
                engine::Input::QueueMousePosition(onWorld);
                engine::Input::QueueMouseButton(engine::MouseButton::Left, down);
            }
        };
        Collect().SetBuildStart(true);
        const int before = Load();
        hold(true);
        RunFrames(10, Frame);
        EXPECT_LE(Load(), before - 6) << "a batch of two every 0.02 s held";
        hold(false);
        RunFrames(1, Frame);
        const int released = Load();
        RunFrames(10, Frame);
        EXPECT_EQ(Load(), released);
        Collect().SetBuildStart(false);
    }
    engine::Input::Reset();
}

TEST_F(CollectBuildTest, TheBatchSizeIsFixedOnEnteringTheStationAndReleasingTheFingerStopsAtOnce) {
    Board().CurrentCapacityData.SetValue(1);
    LoadStillWorld();
    Carry(60);
    Collect().SetBuildStart(true);
    Hold(true);
    for (int frames = 0; Load() > 30 && frames < 60; ++frames)
        RunFrames(1, Frame);
    Hold(false);
    const int left = Load();
    ASSERT_EQ(left, 30);            // fifteen batches of two
    Collect().SetBuildStart(true);  // staying inside
    EXPECT_EQ(Collect().EvertCount(), 2);

    RunFrames(10, Frame);
    EXPECT_EQ(Load(), left);  // the convoy runs again: no batch, even inside the station

    Collect().SetBuildStart(false);
    Collect().SetBuildStart(true);
    EXPECT_EQ(Collect().EvertCount(), 1);
}

TEST_F(CollectBuildTest, TheLastMaterialsOfASiteCompleteItRaiseTheLevelAndMoveTheStation) {
    Board().CurrentCapacityData.SetValue(1);
    Board().CurrentBuildCountData.SetValue(499);
    UI::Instance().InitAllUI();
    LoadStillWorld();
    Carry(60);
    const engine::Node& station = root->GetComponentInChildren<TouchBuildMaterialComponent>(true)->GetNode();
    const BuildView& site = *Collect().GetCurrentBuildView();
    HouseComponent* house = dynamic_cast<HouseComponent*>(site.component());
    ASSERT_NE(house, nullptr);
    Collect().SetBuildStart(true);
    Hold(true);
    RunFrames(2, Frame);
    Hold(false);
    EXPECT_EQ(Board().ExpandLevelData.Value(), 1);
    EXPECT_EQ(Delivered(), 0);
    EXPECT_EQ(Load(), 59);
    EXPECT_EQ(site.CurrentBuildCount, 500);
    EXPECT_TRUE(house->isBuildingEffect);
    const BuildView& next = *Collect().GetCurrentBuildView();
    EXPECT_EQ(next.Index, 1);
    const engine::Vector3 placed = next.GetBuildPos()->Position().Normalized() *
                                   (World().pathComponent->radius + CollectBuildView::StationDistance);
    EXPECT_LT((station.Position() - placed).Magnitude(), 1e-4f);

    RunFrames(80, Frame);
    EXPECT_EQ(UI::Instance().GetShowForm<Win_NewFloorWindow>(), nullptr);
    RunFrames(11, Frame);
    EXPECT_FALSE(house->isBuildingEffect);
    EXPECT_TRUE(house->BuildEndNode->ActiveSelf());
    // The window shows a copy of the house in its finished look.
    const Win_NewFloorWindow* window = UI::Instance().GetShowForm<Win_NewFloorWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->houseTransform);
    const HouseComponent& copy = *window->houseTransform->GetComponent<HouseComponent>();
    EXPECT_TRUE(copy.BuildEndNode->ActiveSelf());
    EXPECT_FALSE(copy.kuang->ActiveSelf());
}

TEST_F(CollectBuildTest, AtTheLastSiteWithItsNeedMetEachBatchStillSendsOneMaterialAndPaysItButCountsNoMore) {
    Board().ExpandLevelData.SetValue(9);
    Board().CurrentBuildCountData.SetValue(6000);
    LoadStillWorld();
    Carry(3);
    const double goldBefore = Gold();
    Collect().SetBuildStart(true);
    Hold(true);
    RunFrames(2, Frame);
    EXPECT_EQ(Delivered(), 6000);
    EXPECT_EQ(Load(), 3);
    EXPECT_EQ(Collect().CollectMaterialViewList().size(), 2u);
    RunFrames(40, Frame);
    EXPECT_GT(Gold(), goldBefore);
    // With the pile gone the load drains one per batch and stops once it is empty; the delivered count stays at the
    // need, inside the range the next start accepts.
    EXPECT_TRUE(Collect().CollectMaterialViewList().empty());
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(Delivered(), 6000);
    EXPECT_EQ(Collect().GetCurrentBuildView()->CurrentBuildCount, 6000);
    EXPECT_EQ(Board().ExpandLevelData.Value(), 9);
    Hold(false);
}

TEST_F(CollectBuildTest, TheConvoysCollectorPicksUpWhatItRunsOverAndReportsTheStationWhileItOverlapsIt) {
    LoadWorld();
    // Ahead of the convoy, which starts at the track's first point and runs towards +x.
    const float ahead = 60.0f * engine::Mathf::Deg2Rad;
    World().GeneratMaterial(1, {20.0f * std::sin(ahead), 0.0f, 20.0f * std::cos(ahead)}, MaterialGold);
    MaterialView& material = World().MaterialAt(World().MaterialCount() - 1);
    RunFrames(90, Frame);
    EXPECT_TRUE(material.isBeCollect());
    EXPECT_EQ(Load(), 1);

    int frames = 0;
    while (!Collect().IsBuilding() && frames++ < 600)
        RunFrames(1, Frame);
    ASSERT_TRUE(Collect().IsBuilding());
    EXPECT_EQ(Collect().EvertCount(), 1);
    RunFrames(1, Frame);
    EXPECT_TRUE(World().IsBuildHint);  // slowed down: nothing was ever unloaded
    while (Collect().IsBuilding() && frames++ < 900)
        RunFrames(1, Frame);
    EXPECT_FALSE(Collect().IsBuilding());
    EXPECT_GE(Load(), 1);  // and whatever the producers dropped meanwhile
}

TEST_F(CollectBuildTest, PlayingTheLoopCollectsWhatTheUnitsShootDownAndUnloadsItByHoldingAtTheStation) {
    SetBoard({{3, 3}, {1, 3}});
    LoadWorld();
    const double goldBefore = Gold();
    int unloads = 0;
    // What a player does: hold while the convoy stands at the station with a pile, let go once it is empty.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const bool atStation = Collect().IsBuilding() && !Collect().CollectMaterialViewList().empty();
        if (atStation != World().IsTouch) {
            Hold(atStation);
            unloads += atStation;
        }
        RunFrames(1, Frame);
    }
    EXPECT_GT(unloads, 0);
    EXPECT_TRUE(Board().IsBuilded.Value());
    EXPECT_GT(Delivered() + 500 * Board().ExpandLevelData.Value(), 0);
    EXPECT_GT(Gold(), goldBefore);
}

}  // namespace ringmerge::test
