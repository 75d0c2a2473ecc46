// Task slots: starting a task, adding progress, claiming the reward once, storage across restarts and recycling, and
// a slot that is used again.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "game/core/ChildModulePool.h"
#include "game/core/EnumName.h"
#include "game/core/IModel.h"
#include "game/economy/GoldModule.h"
#include "game/features/task/TaskInfo.h"
#include "game/features/task/TaskSystem.h"
#include "game/storage/LocalSave.h"
#include "support/GameFixture.h"

namespace ringmerge::test {
namespace {

// A feature's model holding one task slot, bound to "Quest" and recycled when the model goes.
class QuestModel : public AbstractModel {
public:
    // The destructor calls through slot without a check, so OnInit must have run first. A test
    // that takes the slot out of the pool again has to put the new pointer here, because this is
    // what gets recycled.
    ~QuestModel() override { slot->RecycleSelf(); }
    TaskInfo* slot = nullptr;

protected:
    void OnInit() override {
        slot = &ChildModulePool::Instance().GetChildPool<TaskInfo>();
        // Reset binds the slot to a key prefix: each field is stored under "Quest_" plus its own
        // name, and values already stored under that prefix are loaded.
        slot->Reset(*this, "Quest");
    }
};

class TaskTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Launch();
    }
    // Kept apart from SetUp because Restart leaves the game without these registrations. A test
    // that restarts calls Launch again to get the system, the model and the three recorders back,
    // or registers just the parts it wants.
    void Launch() {
        Game().RegisterSystem(std::make_unique<TaskSystem>());
        Game().RegisterModel(std::make_unique<QuestModel>());
        Game().RegisterEvent<TaskProgressChange>(
            [this](const TaskProgressChange& change) { states.push_back(change.type); });
        // The address of the slot is recorded, so a test can check that the announcement refers to
        // the very slot that was claimed.
        Game().RegisterEvent<TaskRewardStruct>(
            [this](const TaskRewardStruct& reward) { rewards.push_back(&reward.taskInfo); });
        Game().RegisterEvent<PrizeStruct>([this](const PrizeStruct& change) { payments.push_back(change); });
    }
    static TaskInfo& Quest() { return *Model<QuestModel>().slot; }
    static void Add(double value) { Game().SendParameterCommand<AddTaskValueCommand>({Quest(), value}, true); }
    static void Claim() { Game().SendParameterCommand<GetTaskRewardCommand>({Quest()}, true); }
    static void Start(double target, double current, TaskRewardType rewardType = TaskRewardType::Gold,
                      float rewardCount = 25.0f) {
        Quest().SetNewTaskInfo(TaskType::EarnGold, target, current, rewardType, rewardCount);
    }

    std::vector<TaskProgressType> states;
    std::vector<const TaskInfo*> rewards;
    std::vector<PrizeStruct> payments;
};

// Binding to an unused key must not store the defaults. HasKey tells a missing entry from one that
// holds a default value.
TEST_F(TaskTest, AnEmptySlotLoadsTheDefaultsAndWritesNothing) {
    EXPECT_EQ(Quest().TaskTypeData.Value(), TaskType::None);
    EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::Init);
    EXPECT_EQ(Quest().CompleteValueData.Value(), 0.0);
    EXPECT_FALSE(LocalSave::HasKey("Quest_taskType"));
    EXPECT_FALSE(LocalSave::HasKey("Quest_taskProgressTypeData"));
}

TEST_F(TaskTest, ANewTaskStartsPlayingUnlessItsTargetIsAlreadyReached) {
    struct Case {
        double target;
        double current;
        TaskProgressType state;
    };
    // The starting value is compared with the target but not clamped to it: 60 of 50 waits for its
    // reward and CurrentValueData stays 60. The trace prints target minus current, so the three
    // cases read 0, -10 and 10.
    for (const Case c :
         {Case{50.0, 50.0, TaskProgressType::WaitRewardGet}, Case{50.0, 60.0, TaskProgressType::WaitRewardGet},
          Case{100.0, 90.0, TaskProgressType::Playing}}) {
        SCOPED_TRACE(c.target - c.current);
        // The first two cases both end in WaitRewardGet, so the slot goes back to Init to give
        // each case the same starting state. Clearing states comes after this assignment, which
        // drops anything the assignment itself announced.
        Quest().TaskProgressTypeData.SetValue(TaskProgressType::Init);
        states.clear();
        Start(c.target, c.current, TaskRewardType::Diamond, 3.5f);
        EXPECT_EQ(Quest().TaskProgressTypeData.Value(), c.state);
        EXPECT_EQ(states, std::vector<TaskProgressType>{c.state});
        EXPECT_EQ(LocalSave::GetString("Quest_taskProgressTypeData"), EnumName(c.state));
        EXPECT_EQ(LocalSave::GetString("Quest_taskType"), "EarnGold");
        EXPECT_EQ(LocalSave::GetString("Quest_taskRewardTypeData"), "Diamond");
        EXPECT_EQ(LocalSave::GetFloat("Quest_rewardCountData"), 3.5f);
        EXPECT_EQ(Quest().CurrentValueData.Value(), c.current);
        EXPECT_EQ(Quest().CompleteValueData.Value(), c.target);
    }
}

TEST_F(TaskTest, ProgressIsClampedToTheTargetAndStopsOnceReached) {
    Start(100.0, 90.0);
    // 90 + 30 would be 120, so the value stops at 100, and reaching the target moves the state on
    // within the same call.
    Add(30.0);
    EXPECT_EQ(Quest().CurrentValueData.Value(), 100.0);
    EXPECT_EQ(LocalSave::GetString("Quest_currentValueData"), "100");
    EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::WaitRewardGet);

    // Taken as progress, these two would leave 100 - 40 + 5 = 65. The negative one matters most: a
    // task that has reached its target cannot be pulled back to Playing.
    Add(-40.0);
    Add(5.0);
    EXPECT_EQ(Quest().CurrentValueData.Value(), 100.0) << "a task waiting for its reward takes no progress";
    EXPECT_EQ(states, (std::vector<TaskProgressType>{TaskProgressType::Playing, TaskProgressType::WaitRewardGet}));

    // After the restart a new model binds a slot to the same "Quest" prefix, so the values checked
    // below come from storage.
    Restart();
    Launch();
    EXPECT_EQ(Quest().CurrentValueData.Value(), 100.0);
    EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::WaitRewardGet);
}

TEST_F(TaskTest, ProgressFallsBackToZeroButNeverBelow) {
    Start(100.0, 20.0);
    // 20 - 50 gives -30, which is stored as 0. The next addition therefore counts from 0 and
    // yields 35.5, where an unclamped value would yield 5.5.
    Add(-50.0);
    EXPECT_EQ(Quest().CurrentValueData.Value(), 0.0);
    Add(35.5);
    EXPECT_EQ(Quest().CurrentValueData.Value(), 35.5);
    EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::Playing);
}

TEST_F(TaskTest, ATaskOfNoTypeTakesNoProgress) {
    // The state is Playing because 10 is below 100, even without a type. The 200 added next would
    // be enough to reach the target, so an unchanged 10 shows that the type alone blocks progress.
    Quest().SetNewTaskInfo(TaskType::None, 100.0, 10.0, TaskRewardType::Gold, 5.0f);
    Add(200.0);
    Claim();
    EXPECT_EQ(Quest().CurrentValueData.Value(), 10.0);
    EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::Playing);
    EXPECT_TRUE(payments.empty());
}

TEST_F(TaskTest, ANegativeTargetIsRefusedAndChangesNothing) {
    // -10 is below -5, so the task starts as Playing and the call below gets as far as looking at
    // the target. Clearing states removes the announcement made by this start.
    Start(-5.0, -10.0);
    states.clear();
    // The exception has to come before any field is written: the value stays at -10, not -7, and
    // no state change is announced.
    EXPECT_THROW(System<TaskSystem>().AddTaskValue(Quest(), 3.0), std::invalid_argument);
    EXPECT_EQ(Quest().CurrentValueData.Value(), -10.0);
    EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::Playing);
    EXPECT_TRUE(states.empty());
}

TEST_F(TaskTest, WithoutATaskSystemAddingProgressIsLoggedAndDoesNothing) {
    Restart();
    // Only the model is registered after the restart, which leaves the command with no TaskSystem
    // to find. The log capture opens after Start, so the one expected message belongs to Add.
    Game().RegisterModel(std::make_unique<QuestModel>());
    Start(100.0, 10.0);
    engine::LogCapture capture;
    Add(20.0);
    EXPECT_EQ(Quest().CurrentValueData.Value(), 10.0);
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[AddTaskValueCommand]:TaskSystem is not registered"});
}

TEST_F(TaskTest, AClaimPaysItsRewardOnceAndEndsTheTask) {
    struct Case {
        TaskRewardType rewardType;
        std::vector<PrizeStruct> paid;
        bool announced;
    };
    PlayerInfo::GoldModule& wallet = Model<PlayerInfo::GoldModule>();
    // Gold and Diamond each pay 25 to their own balance. None still ends the task, but with no
    // payment and no reward announcement.
    for (const Case& c :
         {Case{TaskRewardType::Gold, {{25.0, PrizeType::Gold}}, true},
          Case{TaskRewardType::Diamond, {{25.0, PrizeType::Diamond}}, true}, Case{TaskRewardType::None, {}, false}}) {
        SCOPED_TRACE(EnumName(c.rewardType));
        wallet.Gold.SetValue(0.0);
        wallet.Diamond.SetValue(0.0);
        payments.clear();
        rewards.clear();
        // A target of 10 with 10 already reached goes straight to WaitRewardGet. From the second
        // case on, this also shows that a slot left in End can take a new task.
        Start(10.0, 10.0, c.rewardType);
        Claim();
        // The first claim moved the state to End, so this one finds nothing waiting. A second
        // payment would show up twice, as an extra entry in payments and as a balance of 50.
        Claim();
        EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::End);
        EXPECT_EQ(LocalSave::GetString("Quest_taskProgressTypeData"), "End");
        EXPECT_EQ(payments, c.paid);
        // The two balances are added because the kind of prize is already checked through
        // payments. The sum shows that 25 arrived in total, or nothing for None.
        EXPECT_EQ(wallet.Gold.Value() + wallet.Diamond.Value(), c.paid.empty() ? 0.0 : 25.0);
        EXPECT_EQ(rewards, c.announced ? std::vector<const TaskInfo*>{&Quest()} : std::vector<const TaskInfo*>{});
    }
}

TEST_F(TaskTest, ATaskStillPlayingCannotBeClaimed) {
    Start(100.0, 10.0);
    Claim();
    EXPECT_EQ(Quest().TaskProgressTypeData.Value(), TaskProgressType::Playing);
    EXPECT_TRUE(payments.empty());
    EXPECT_TRUE(rewards.empty());
}

// The slot goes back to the pool and comes out again for another key: its old key keeps the old task and hears
// nothing more, and each change is announced once.
TEST_F(TaskTest, AReusedSlotNeverWritesToItsPreviousTasksKeys) {
    QuestModel& model = Model<QuestModel>();
    Start(100.0, 40.0);
    TaskInfo& old = Quest();
    old.RecycleSelf();
    // The slot is written to while it lies in the pool. The stored "40" must survive, because
    // RecycleSelf has cut the link between the fields and the "Quest" keys.
    old.CurrentValueData.SetValue(70.0);
    old.TaskProgressTypeData.SetValue(TaskProgressType::End);
    EXPECT_EQ(LocalSave::GetString("Quest_currentValueData"), "40") << "a recycled slot is unbound";

    TaskInfo& reused = ChildModulePool::Instance().GetChildPool<TaskInfo>();
    // The rest of the test means something only if the pool returns the same object. With a
    // different one, no leftover binding could be noticed.
    ASSERT_EQ(&reused, &old);
    model.slot = &reused;
    reused.Reset(model, "Quest2");
    EXPECT_EQ(reused.TaskTypeData.Value(), TaskType::None) << "the new key's defaults replace the old fields";
    EXPECT_EQ(reused.CurrentValueData.Value(), 0.0);
    states.clear();
    reused.SetNewTaskInfo(TaskType::TakeItem, 8.0, 2.0, TaskRewardType::Diamond, 1.0f);
    // This reset has no RecycleSelf before it, so Reset has to drop the "Quest2" binding by
    // itself. Otherwise the values of the next task would also land under "Quest2".
    reused.Reset(model, "Quest3");
    reused.SetNewTaskInfo(TaskType::CostGold, 5.0, 5.0, TaskRewardType::Gold, 2.0f);

    EXPECT_EQ(LocalSave::GetString("Quest_taskType"), "EarnGold");
    EXPECT_EQ(LocalSave::GetString("Quest_currentValueData"), "40");
    EXPECT_EQ(LocalSave::GetString("Quest_taskProgressTypeData"), "Playing");
    EXPECT_EQ(LocalSave::GetString("Quest2_taskType"), "TakeItem") << "a second reset unbinds the first key";
    EXPECT_EQ(LocalSave::GetString("Quest2_currentValueData"), "2");
    EXPECT_EQ(LocalSave::GetString("Quest3_taskType"), "CostGold");
    EXPECT_EQ(LocalSave::GetString("Quest3_taskProgressTypeData"), "WaitRewardGet");
    // 2 of 8 gives Playing and 5 of 5 gives WaitRewardGet. A handler left over from an earlier
    // binding would repeat an entry, and loading the defaults of "Quest3" in between adds none.
    EXPECT_EQ(states, (std::vector<TaskProgressType>{TaskProgressType::Playing, TaskProgressType::WaitRewardGet}));
}

}  // namespace
}  // namespace ringmerge::test
