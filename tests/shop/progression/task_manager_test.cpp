// TaskManager in a shop scene of its own: the chain in order, only the active task counting, rewards,
// the hand-over to the pool, the HUD label, the analytics events, and the saved progress read back at
// start (including the ids that name nothing and the unfinished tutorial whose save is wiped).

#include "shop/progression/task_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(TaskNameTexts, AreTheShownAndStoredNames) {
    const std::vector<std::string_view> expected{
        "收银10次",         "采购1个商品", "采购1个货架", "采购3个商品", "采购1个大货架", "扩张超市一次",
        "解锁新的采购清单", "采购1个冰柜", "采购1个冰箱", "收银5次",     "采购5个商品",
    };
    const auto names = EnumNames(TaskName{});
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), expected);
    EXPECT_EQ(FromIdentifier<TaskName>("收银5次"), TaskName::收银5次);
    EXPECT_EQ(FromIdentifier<TaskName>("收银5"), std::nullopt);
    EXPECT_EQ(static_cast<int>(TaskName::采购5个商品), 10);
}

// A shop scene with the HUD's task label, the save manager, a popup service without templates (each popup
// then leaves an error line naming its text) and, once Start() is called, the task manager.
class TaskFixture : public ::testing::Test {
protected:
    TaskFixture() {
        world.SetRandom(std::make_unique<engine::Random>(3));
        engine::GameObject& canvas = world.CreateObjectWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        ui = &world.CreateObject("GameUIManager").AddComponent<GameUIManager>();
        engine::GameObject& label =
            world.CreateObjectWith<engine::RectTransform>("currentTaskDescription", &canvas.transform());
        ui->currentTaskDescription = &label.AddComponent<engine::Text>();
        prefs = &world.CreateObject("PlayerPrefsManager").AddComponent<PlayerPrefsManager>();
        world.CreateObject("PopupTextManager").AddComponent<PopupTextManager>();
    }

    // A guided save, so that stored progress counts.
    void Guided() { world.prefs().SetInt("Guided", 1); }

    TaskManager& Start(const std::function<void(TaskManager&)>& configure = {}) {
        engine::GameObject& go = world.CreateObject("TaskManager");
        go.SetActive(false);
        manager = &go.AddComponent<TaskManager>();
        manager->reportTaskEvent = [this](const engine::Json& data) {
            events.push_back(data["name"].get<std::string>() + " " + data["statu"].get<std::string>());
        };
        if (configure) configure(*manager);
        go.SetActive(true);
        world.Step(kFrame);
        return *manager;
    }

    std::string Label() const { return ui->currentTaskDescription->text(); }

    // The popup texts shown since the last call.
    std::vector<std::string> Popups() {
        std::vector<std::string> out;
        const std::string prefix = "PopupTextManager: no screen popup for \"";
        for (const engine::LogLine& line : world.log().Drain())
            if (line.text.starts_with(prefix)) {
                const std::string rest = line.text.substr(prefix.size());
                out.push_back(rest.substr(0, rest.find('"')));
            }
        return out;
    }

    // Completes the chain up to (not including) position `index` through the hook itself.
    void CompleteChainUpTo(size_t index) {
        for (size_t k = 0; k < index; ++k) {
            const Task& task = manager->fixedTasks[k];
            manager->UpdateTaskProgress(task.taskName, task.targetAmount);
        }
        events.clear();
        Popups();
    }

    engine::World world;
    GameUIManager* ui = nullptr;
    PlayerPrefsManager* prefs = nullptr;
    TaskManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(TaskFixture, NewSaveStartsWithTheFirstChainTask) {
    TaskManager& tasks = Start();
    EXPECT_EQ(tasks.currentFixedTaskIndex, 0);
    EXPECT_EQ(tasks.currentRandomTask(), nullptr);
    EXPECT_EQ(Label(), "收银10次：0/10");
    EXPECT_EQ(tasks.fixedTasks[9].taskId, "fixed_9");
    EXPECT_EQ(tasks.randomTasks[3].taskId, "random_3");
    EXPECT_FALSE(world.prefs().HasKey("RandomTaskId"));
    EXPECT_TRUE(events.empty());
}

TEST_F(TaskFixture, ChainHasItsDefaultOrderTargetsAndRewards) {
    TaskManager& tasks = Start();
    const struct {
        TaskName name;
        int target;
    } chain[] = {
        {TaskName::收银10次, 10},   {TaskName::采购1个商品, 1},   {TaskName::采购1个货架, 1},
        {TaskName::采购3个商品, 3}, {TaskName::采购1个大货架, 1}, {TaskName::扩张超市一次, 1},
        {TaskName::采购3个商品, 3}, {TaskName::采购1个冰柜, 1},   {TaskName::采购1个冰箱, 1},
        {TaskName::采购1个商品, 1},
    };
    ASSERT_EQ(tasks.fixedTasks.size(), std::size(chain));
    for (size_t k = 0; k < std::size(chain); ++k) {
        EXPECT_EQ(tasks.fixedTasks[k].taskName, chain[k].name) << k;
        EXPECT_EQ(tasks.fixedTasks[k].targetAmount, chain[k].target) << k;
        EXPECT_EQ(tasks.fixedTasks[k].experienceReward, 10) << k;
    }
    const struct {
        TaskName name;
        int target;
    } pool[] = {{TaskName::收银10次, 10},
                {TaskName::采购3个商品, 3},
                {TaskName::收银5次, 5},
                {TaskName::采购5个商品, 5}};
    ASSERT_EQ(tasks.randomTasks.size(), std::size(pool));
    for (size_t k = 0; k < std::size(pool); ++k) {
        EXPECT_EQ(tasks.randomTasks[k].taskName, pool[k].name) << k;
        EXPECT_EQ(tasks.randomTasks[k].targetAmount, pool[k].target) << k;
    }
}

TEST_F(TaskFixture, OnlyTheActiveTaskCounts) {
    TaskManager& tasks = Start();
    CompleteChainUpTo(2);  // 采购1个货架 is active
    ASSERT_EQ(Label(), "采购1个货架：0/1");
    // Ordering goods and checking out customers while a shelf is wanted change nothing, and nothing is kept.
    for (TaskName other : {TaskName::采购1个商品, TaskName::采购3个商品, TaskName::采购5个商品,
                           TaskName::收银10次, TaskName::收银5次, TaskName::采购1个大货架})
        tasks.UpdateTaskProgress(other, 3);
    EXPECT_EQ(tasks.currentFixedTaskIndex, 2);
    EXPECT_EQ(Label(), "采购1个货架：0/1");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tasks.fixedTasks[3].currentAmount, 0);
    // Reports of nothing (or less) are no progress either.
    tasks.UpdateTaskProgress(TaskName::采购1个货架, 0);
    tasks.UpdateTaskProgress(TaskName::采购1个货架, -2);
    EXPECT_EQ(Label(), "采购1个货架：0/1");
}

TEST_F(TaskFixture, ProgressReportsAndSavesThenCompletionPaysAndMovesOn) {
    TaskManager& tasks = Start();
    tasks.UpdateTaskProgress(TaskName::收银10次, 1);
    EXPECT_EQ(Label(), "收银10次：1/10");
    EXPECT_EQ(world.prefs().GetInt("Task_fixed_0", -1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"任务:收银10次 阶段:1/10"}));
    EXPECT_TRUE(Popups().empty());

    const float experience = prefs->experience();
    tasks.UpdateTaskProgress(TaskName::收银10次, 9);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"任务完成: 收银10次，奖励: 10经验"}));
    EXPECT_EQ(prefs->experience(), experience + 10);
    EXPECT_EQ(tasks.currentFixedTaskIndex, 1);
    EXPECT_EQ(Label(), "采购1个商品：0/1");
    EXPECT_EQ(events, (std::vector<std::string>{"任务:收银10次 阶段:1/10", "任务:收银10次 阶段:10/10",
                                                "任务:收银10次 完成", "任务:采购1个商品 开始"}));
    EXPECT_EQ(world.prefs().GetInt("Task_fixed_0", -1), 10);

    // One report may overshoot: five boxes complete 采购1个商品 at once and stay recorded as 5.
    tasks.UpdateTaskProgress(TaskName::采购1个商品, 5);
    EXPECT_EQ(tasks.currentFixedTaskIndex, 2);
    EXPECT_EQ(world.prefs().GetInt("Task_fixed_1", -1), 5);
}

TEST_F(TaskFixture, CompletionPulsesTheLabelAndItSettlesAtItsScale) {
    TaskManager& tasks = Start();
    engine::Transform& label = ui->currentTaskDescription->transform();
    tasks.UpdateTaskProgress(TaskName::收银10次, 10);
    world.Step(0.25f);
    EXPECT_NE(label.localScale().x, 1.0f);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(label.localScale().y, 1.0f);
}

TEST_F(TaskFixture, LastChainTaskDrawsAPoolTaskAtOnce) {
    TaskManager& tasks = Start();
    CompleteChainUpTo(9);
    ASSERT_EQ(Label(), "采购1个商品：0/1");
    tasks.UpdateTaskProgress(TaskName::采购1个商品, 1);
    EXPECT_EQ(tasks.currentFixedTaskIndex, -1);
    const Task* pooled = tasks.currentRandomTask();
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(Label(),
              std::string(IdentifierOf(pooled->taskName)) + "：0/" + std::to_string(pooled->targetAmount));
    EXPECT_EQ(world.prefs().GetString("RandomTaskId"), pooled->taskId);
    EXPECT_EQ(world.prefs().GetInt("Task_" + pooled->taskId, -1), 0);
    EXPECT_EQ(events.back(), "任务:" + std::string(IdentifierOf(pooled->taskName)) + " 开始");
}

TEST_F(TaskFixture, PoolTaskCompletesIntoANewDrawAndOneRunOfReportsCanCountTwice) {
    // The pool holds only 采购3个商品, so each draw is known. An order of 5 boxes reports 采购1个商品 +5,
    // 采购3个商品 +5, 采购5个商品 +5: the first finishes the chain, the draw makes 采购3个商品 active, and
    // the second report of the same order counts for it at once.
    TaskManager& tasks = Start([](TaskManager& t) {
        t.randomTasks = {Task{TaskName::采购3个商品, 3, 0, 7, {}}};
    });
    CompleteChainUpTo(9);
    const float experience = prefs->experience();
    tasks.UpdateTaskProgress(TaskName::采购1个商品, 5);
    tasks.UpdateTaskProgress(TaskName::采购3个商品, 5);
    tasks.UpdateTaskProgress(TaskName::采购5个商品, 5);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"任务完成: 采购1个商品，奖励: 10经验",
                                                  "任务完成: 采购3个商品，奖励: 7经验"}));
    EXPECT_EQ(prefs->experience(), experience + 17);
    // Completed, the pool task was drawn again from 0.
    EXPECT_EQ(tasks.currentRandomTaskIndex, 0);
    EXPECT_EQ(Label(), "采购3个商品：0/3");
    EXPECT_EQ(world.prefs().GetString("RandomTaskId"), "random_0");
    EXPECT_EQ(world.prefs().GetInt("Task_random_0", -1), 0);
}

TEST_F(TaskFixture, EmptyPoolAfterTheChainShowsNoTaskAndIgnoresReports) {
    TaskManager& tasks = Start([](TaskManager& t) {
        t.fixedTasks = {Task{TaskName::收银5次, 1, 0, 10, {}}};
        t.randomTasks.clear();
    });
    tasks.UpdateTaskProgress(TaskName::收银5次, 1);
    EXPECT_EQ(Label(), "没有任务");
    EXPECT_EQ(tasks.CurrentTask(), nullptr);
    events.clear();
    tasks.UpdateTaskProgress(TaskName::收银5次, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(world.prefs().HasKey("RandomTaskId"));
}

// --- start-up from a stored save ----------------------------------------------------------------------

TEST_F(TaskFixture, StoredProgressResumesTheChain) {
    Guided();
    world.prefs().SetInt("Task_fixed_0", 10);
    world.prefs().SetInt("Task_fixed_1", 3);
    world.prefs().SetInt("Task_fixed_2", 0);
    world.prefs().SetInt("Task_fixed_3", 2);
    TaskManager& tasks = Start();
    EXPECT_EQ(tasks.currentFixedTaskIndex, 2);
    EXPECT_EQ(Label(), "采购1个货架：0/1");
    EXPECT_EQ(tasks.fixedTasks[3].currentAmount, 2);
    // Finished tasks found at start are passed without a second reward.
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(TaskFixture, StoredPoolTaskComesBackWithItsProgress) {
    Guided();
    for (int k = 0; k < 10; ++k) world.prefs().SetInt("Task_fixed_" + std::to_string(k), 10);
    world.prefs().SetString("RandomTaskId", "random_2");
    world.prefs().SetInt("Task_random_2", 3);
    TaskManager& tasks = Start();
    EXPECT_EQ(tasks.currentFixedTaskIndex, -1);
    EXPECT_EQ(tasks.currentRandomTaskIndex, 2);
    EXPECT_EQ(Label(), "收银5次：3/5");
    EXPECT_TRUE(events.empty());  // nothing was drawn
}

TEST_F(TaskFixture, StoredIdThatNamesNoPoolTaskIsIgnored) {
    const struct { const char* storedId; } cases[] = {{"random_9"}, {"fixed_0"}, {"random_"}, {"Random_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedId);
        engine::World fresh;
        fresh.prefs().SetInt("Guided", 1);
        for (int k = 0; k < 10; ++k) fresh.prefs().SetInt("Task_fixed_" + std::to_string(k), 10);
        fresh.prefs().SetString("RandomTaskId", c.storedId);
        engine::GameObject& go = fresh.CreateObject("TaskManager");
        TaskManager& tasks = go.AddComponent<TaskManager>();
        fresh.Step(kFrame);
        // The chain is done, so a new pool task was drawn and its id replaced the stale one.
        ASSERT_NE(tasks.currentRandomTask(), nullptr);
        EXPECT_EQ(fresh.prefs().GetString("RandomTaskId"), tasks.currentRandomTask()->taskId);
        EXPECT_EQ(tasks.currentRandomTask()->currentAmount, 0);
    }
}

TEST_F(TaskFixture, UnfinishedTutorialSaveIsNotReadBack) {
    // "Guided" absent: the save manager wipes the shop's keys before the first frame, so the task progress
    // of the abandoned tutorial must not survive in memory and be written back.
    world.prefs().SetInt("Task_fixed_0", 4);
    world.prefs().SetString("RandomTaskId", "random_1");
    TaskManager& tasks = Start();
    EXPECT_EQ(Label(), "收银10次：0/10");
    EXPECT_EQ(tasks.currentRandomTask(), nullptr);
    tasks.SaveProgress();
    EXPECT_EQ(world.prefs().GetInt("Task_fixed_0", -1), 0);
    EXPECT_FALSE(world.prefs().HasKey("RandomTaskId"));
}

TEST_F(TaskFixture, NegativeStoredProgressCountsAsNothing) {
    Guided();
    world.prefs().SetInt("Task_fixed_0", -7);
    TaskManager& tasks = Start();
    EXPECT_EQ(Label(), "收银10次：0/10");
    tasks.UpdateTaskProgress(TaskName::收银10次, 1);
    EXPECT_EQ(Label(), "收银10次：1/10");
}

TEST_F(TaskFixture, SecondManagerRemovesItselfAndTheFirstKeepsCounting) {
    TaskManager& first = Start();
    engine::GameObject& other = world.CreateObject("TaskManager2");
    other.AddComponent<TaskManager>();
    world.Step(kFrame);
    EXPECT_EQ(TaskManager::instance.get(), &first);
    EXPECT_EQ(world.Find("TaskManager2"), nullptr);
    first.UpdateTaskProgress(TaskName::收银10次, 2);
    EXPECT_EQ(Label(), "收银10次：2/10");
}

TEST_F(TaskFixture, DestroyingTheManagerSavesAndFreesTheInstance) {
    TaskManager& tasks = Start();
    tasks.fixedTasks[0].currentAmount = 6;  // progress not yet written
    world.Destroy(&tasks.gameObject());
    world.Step(kFrame);
    EXPECT_EQ(world.prefs().GetInt("Task_fixed_0", -1), 6);
    EXPECT_EQ(TaskManager::instance.get(), nullptr);
}

}  // namespace
}  // namespace shop
