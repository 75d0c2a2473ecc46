// The game's store facade and the hook that commits what a frame wrote at the end of that frame.
#include "engine/prefs/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "PrefsFixture.h"
#include "engine/scene/Scene.h"

namespace engine {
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
    CommitEveryFrame(scene, store);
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

}  // namespace
}  // namespace engine
