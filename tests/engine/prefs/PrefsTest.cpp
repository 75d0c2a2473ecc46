// The game's store facade and the hook that commits what frames wrote at their end, as often as its pace allows.
#include "engine/prefs/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "PrefsFixture.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using Rows = std::vector<std::string>;

class PrefsTest : public PrefsFixture {
protected:
    void TearDown() override {
        Prefs::Close();
        PrefsFixture::TearDown();
    }
};

TEST_F(PrefsTest, TheFacadeHoldsOneStoreAndClosingCommitsIt) {
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_THROW(Prefs::Store(), std::logic_error);
    const std::filesystem::path nested = dir / "saves" / "slot" / "prefs.sqlite3";
    Prefs::Open(nested).SetInt("coins", 5);
    try {
        Prefs::Open(path);
        ADD_FAILURE() << "a second store opened";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(nested.string()));
    }
    EXPECT_EQ(Prefs::Store().GetInt("coins"), 5);
    EXPECT_TRUE(FileRows(nested).empty());
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(FileRows(nested), Rows{"coins|0|5"});
    EXPECT_EQ(Prefs::Open(nested).GetInt("coins"), 5);
}

// Writes the frame's number in Update and in LateUpdate while `writing` is set.
class FrameWriter : public Component {
public:
    explicit FrameWriter(PreferenceStore& store) : store(store) {}
    void Update() override {
        if (writing) store.SetInt("update", ++frame);
    }
    void LateUpdate() override {
        if (writing) store.SetInt("late", frame);
    }
    PreferenceStore& store;
    bool writing = true;
    int frame = 0;
};

TEST_F(PrefsTest, AFrameCommitsWhatItWroteAtItsEnd) {
    PreferenceStore store(path);
    Scene scene;
    CommitFrames(scene, store);
    FrameWriter& writer = scene.CreateNode("writer").AddComponent<FrameWriter>(store);
    for (int frame = 1; frame <= 3; ++frame) {
        scene.Tick(1.0f / 60.0f);
        EXPECT_FALSE(store.HasUncommittedChanges());
        EXPECT_EQ(FileRows(path), (Rows{"late|0|" + std::to_string(frame), "update|0|" + std::to_string(frame)}));
    }
    writer.writing = false;
    scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(FileRows(path), (Rows{"late|0|3", "update|0|3"}));
}

TEST_F(PrefsTest, PacedWritesWaitForTheIntervalDueOnesGoAtTheFrameEndAndTheCloseTakesTheRest) {
    auto store = std::make_unique<PreferenceStore>(path);
    store->PaceKey("update");
    store->PaceKey("late");
    Scene scene;
    std::chrono::steady_clock::time_point now{};
    CommitPace pace;
    pace.interval = std::chrono::milliseconds(10);
    pace.now = [&now] { return now; };
    CommitFrames(scene, *store, std::move(pace));
    FrameWriter& writer = scene.CreateNode("writer").AddComponent<FrameWriter>(*store);
    // Frames 4 ms apart: the first commits, the next two wait, the fourth is 12 ms after the first and commits. In
    // frame 6 a key that is not paced is written: it is due, and takes the paced writes along.
    const struct {
        int frame;
        bool dueWrite;
        bool committed;
        std::string fileUpdate;
    } frames[] = {{1, false, true, "1"}, {2, false, false, "1"}, {3, false, false, "1"},
                  {4, false, true, "4"}, {5, false, false, "4"}, {6, true, true, "6"}};
    for (const auto& expected : frames) {
        if (expected.dueWrite) store->SetInt("bought", expected.frame);
        scene.Tick(1.0f / 60.0f);
        EXPECT_EQ(store->HasUncommittedChanges(), !expected.committed) << "frame " << expected.frame;
        EXPECT_EQ(FileRows(path).back(), "update|0|" + expected.fileUpdate) << "frame " << expected.frame;
        now += std::chrono::milliseconds(4);
    }
    // MarkDue makes paced writes due too (a reward paid in a paced currency).
    scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(store->HasUncommittedChanges());
    store->MarkDue();
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(store->HasUncommittedChanges());
    EXPECT_EQ(FileRows(path).back(), "update|0|8");
    // A frame without writes still commits what earlier frames held back once the interval is over.
    scene.Tick(1.0f / 60.0f);
    writer.writing = false;
    now += std::chrono::milliseconds(10);
    scene.Tick(1.0f / 60.0f);
    EXPECT_FALSE(store->HasUncommittedChanges());
    EXPECT_EQ(FileRows(path).back(), "update|0|9");
    writer.writing = true;
    scene.Tick(1.0f / 60.0f);
    store.reset();
    EXPECT_EQ(FileRows(path).back(), "update|0|10");
}

}  // namespace
}  // namespace engine::test
