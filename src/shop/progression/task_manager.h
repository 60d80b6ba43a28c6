#pragma once
// TaskManager: the shop's goals. Exactly one task is active at a time: first the chain `fixedTasks`, in
// order, once per save; when the chain is done, one task after another drawn uniformly from the pool
// `randomTasks` (the one just finished may come again), forever. A finished task pays its experience to
// the save manager. The HUD label currentTaskDescription shows the active task as "{name}：{progress}/
// {target}" (a full-width colon) or "没有任务" when there is none.
//
// Progress hook. UpdateTaskProgress(name, amount) counts only when the active task (the chain task if one
// is active, else the pool task) has exactly that name; a report for any other name is dropped, not kept
// for later. A counted report adds `amount` (a report may overshoot the target), reports the analytics
// event {"name": "任务:" + name, "statu": "阶段:" + progress + "/" + target}, saves, and completes the
// task once progress >= target. Reports of 0 or less are ignored.
//
// Completion: popup "任务完成: {name}，奖励: {reward}经验", event {"name", "statu": "完成"}, experience +=
// reward. A chain task hands over to the next unfinished chain task (event "开始") or, after the last one,
// to a drawn pool task; a pool task hands over to a new draw. Then the label is updated and pulsed (scale
// punched by (1.2, 1.2, 1) over 0.5 s with one vibration and no elasticity, then back to 1 over 0.1 s) and
// the progress saved. Because a completion can draw a pool task in the middle of a run of reports, a
// later report of the same run counts for the task just drawn (ordering goods that finish the chain's
// last 采购1个商品 then counts for a drawn 采购3个商品).
//
// Drawing a pool task (StartRandomTasks): nothing with an empty pool; else its progress becomes 0, event
// "开始", "RandomTaskId" = its id and its "Task_" key = 0 are written and flushed, the label updated.
//
// Saved keys: every task gets the id "fixed_{k}" or "random_{k}" (its position in its list) when the
// manager wakes; "Task_" + id holds its progress (int), "RandomTaskId" the id of the active pool task,
// deleted while there is none. SaveProgress writes them all and flushes; it also runs when the manager is
// destroyed (scene end, application end).
//
// Start-up, when the manager wakes: ids, then the stored progress of every chain task and, when
// "RandomTaskId" names a pool task, that task as the active one with its progress (an id that names no
// pool task is ignored); the active chain task is the first unfinished one; with neither a chain task nor
// a pool task active, a pool task is drawn; the label is updated. A chain task found complete is skipped
// without reward. Negative stored progress counts as 0.
//
// An unfinished tutorial: the save manager then deletes every shop key before the first frame (Guided not
// set), and nothing of that save may come back. So while the store does not say "Guided" (absent or 0),
// start-up reads no stored progress and starts from the lists' own state, exactly as it would after the
// wipe, whichever of the two components wakes first.
//
// One per shop scene, reached through `instance`: a later one destroys its own object and the first
// stays. It does not survive scene changes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/tween/tween_handle.h"
#include "shop/catalogue/shop_enums.h"

namespace shop {

class GameUIManager;
class PlayerPrefsManager;

// One goal: reach targetAmount of taskName for experienceReward experience.
struct Task {
    TaskName taskName = TaskName::收银10次;
    std::int32_t targetAmount = 0;
    std::int32_t currentAmount = 0;
    std::int32_t experienceReward = 0;
    // "fixed_{k}" or "random_{k}", given by the manager when it wakes.
    std::string taskId;

    [[nodiscard]] bool IsComplete() const { return currentAmount >= targetAmount; }
    void CompleteTask() { currentAmount = targetAmount; }
    void ResetProgress() { currentAmount = 0; }
};

class TaskManager : public engine::Component {
    ENGINE_COMPONENT(TaskManager)
public:
    static constexpr std::string_view kRandomTaskIdKey = "RandomTaskId";
    static constexpr std::string_view kTaskKeyPrefix = "Task_";
    static constexpr std::string_view kNoTask = "没有任务";

    inline static engine::Ref<TaskManager> instance;

    // The chain and the pool; the scene may replace them before the manager wakes.
    std::vector<Task> fixedTasks = DefaultFixedTasks();
    std::vector<Task> randomTasks = DefaultRandomTasks();
    // Position of the active chain task; -1 once the chain is done.
    std::int32_t currentFixedTaskIndex = -1;
    // Position of the active pool task; -1 while there is none.
    std::int32_t currentRandomTaskIndex = -1;

    // Found in the scene when the manager wakes (inactive ones included).
    engine::Ref<GameUIManager> gameUIManager;
    engine::Ref<PlayerPrefsManager> playerPrefsManager;

    // The analytics service (DataEmbeddingPointManager.ReportAnalytics with the kind AnalyticType::Task),
    // set by the scene: receives each event's data {"name", "statu"}. Unset, events go nowhere.
    std::function<void(const engine::Json& data)> reportTaskEvent;

    static std::vector<Task> DefaultFixedTasks();
    static std::vector<Task> DefaultRandomTasks();

    void Fields(engine::FieldList& f) override;
    void Awake() override;
    // Shows the task again in case the HUD's label was only found after this manager woke.
    void Start() override;
    void OnDestroy() override;

    void UpdateTaskProgress(TaskName taskName, std::int32_t amount);
    void SaveProgress();
    // Draws a pool task (above).
    void StartRandomTasks();
    void UpdateTaskUI();
    void AnimateTaskUI();

    // The active pool task, or null.
    [[nodiscard]] const Task* currentRandomTask() const;
    // The active chain task, or null once the chain is done.
    [[nodiscard]] const Task* currentFixedTask() const;
    // What the label shows: the chain task if one is active, else the pool task, else null.
    [[nodiscard]] const Task* CurrentTask() const;
    // The label's text for the active task.
    [[nodiscard]] std::string TaskDescription() const;

private:
    Task* FixedTaskAt(std::int32_t index);
    Task* RandomTaskAt(std::int32_t index);
    void AssignTaskIds();
    void LoadProgress();
    std::int32_t FirstUnfinishedFixedTask() const;
    void CompleteFixedTask();
    void CompleteRandomTask();
    void PayReward(const Task& task);
    void Report(const Task& task, std::string statu);
    static std::string KeyOf(const Task& task);

    engine::TweenHandle punch_;
    engine::TweenHandle settle_;
};

}  // namespace shop
