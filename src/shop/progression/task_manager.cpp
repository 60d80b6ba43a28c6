/*
 * Leads the player through a fixed list of tasks from the top and, once that is finished, through
 * tasks drawn at random from a pool, one at a time. Progress enters at UpdateTaskProgress, which
 * counts it on the current task, saves it and, on completion, passes to CompleteFixedTask or
 * CompleteRandomTask to pay experience, choose the next task and refresh the label. The two
 * indices are the shared state: -1 means none, and a valid fixed index takes precedence over the
 * random one. Amounts are stored under keys built from the task ids, so ids must be assigned
 * before anything is loaded or saved.
 */
#include "shop/progression/task_manager.h"

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/random/random.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/player_prefs_manager.h"
#include "shop/progression/game_ui_manager.h"
#include "shop/stock/popup_text_manager.h"

namespace shop {

namespace {
constexpr std::string_view kGuidedKey = "Guided";
constexpr engine::Vec3 kPunch{1.2f, 1.2f, 1};
constexpr float kPunchSeconds = 0.5f;
constexpr float kSettleSeconds = 0.1f;

// No id is given here; AssignTaskIds derives it from the place in the list.
Task Make(TaskName name, std::int32_t target) {
    return Task{name, target, 0, 10, {}};
}

std::string NameOf(const Task& task) {
    return std::string(IdentifierOf(task.taskName));
}
}  // namespace

// The order is the order of play. Names repeat (positions 3 and 6 are both 采购3个商品), so only the
// position tells such tasks apart.
std::vector<Task> TaskManager::DefaultFixedTasks() {
    return {
        Make(TaskName::收银10次, 10),   Make(TaskName::采购1个商品, 1),   Make(TaskName::采购1个货架, 1),
        Make(TaskName::采购3个商品, 3), Make(TaskName::采购1个大货架, 1), Make(TaskName::扩张超市一次, 1),
        Make(TaskName::采购3个商品, 3), Make(TaskName::采购1个冰柜, 1),   Make(TaskName::采购1个冰箱, 1),
        Make(TaskName::采购1个商品, 1),
    };
}

std::vector<Task> TaskManager::DefaultRandomTasks() {
    return {
        Make(TaskName::收银10次, 10),
        Make(TaskName::采购3个商品, 3),
        Make(TaskName::收银5次, 5),
        Make(TaskName::采购5个商品, 5),
    };
}

namespace {

// A task list as readers see it; written only by the manager itself.
void AddTaskList(engine::FieldList& f, std::string_view name, const std::vector<Task>& tasks) {
    // The reader keeps a reference to the manager's own vector, so it must not be called after the
    // manager is gone.
    f.AddProperty(
        name, "list",
        [&tasks] {
            engine::Json out = engine::Json::array();
            for (const Task& t : tasks)
                out.push_back({{"taskName", std::string(IdentifierOf(t.taskName))},
                               {"targetAmount", t.targetAmount},
                               {"currentAmount", t.currentAmount},
                               {"experienceReward", t.experienceReward},
                               {"taskId", t.taskId}});
            return out;
        },
        [](const engine::Json&, std::string& err) {
            err = "the task lists are read-only";
            return false;
        });
}

}  // namespace

void TaskManager::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("currentFixedTaskIndex", currentFixedTaskIndex);
    f.Add("currentRandomTaskIndex", currentRandomTaskIndex);
    AddTaskList(f, "fixedTasks", fixedTasks);
    AddTaskList(f, "randomTasks", randomTasks);
    f.Add("gameUIManager", gameUIManager);
    f.Add("playerPrefsManager", playerPrefsManager);
}

void TaskManager::Awake() {
    if (TaskManager* first = instance.get(); first && first != this && &first->world() == &world()) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
    if (!playerPrefsManager) playerPrefsManager = world().FindObjectOfType<PlayerPrefsManager>(true);

    // Ids come first because LoadProgress builds its keys from them.
    AssignTaskIds();
    currentRandomTaskIndex = -1;
    // While "Guided" is 0 or absent, stored progress is ignored and the amounts stay as the lists
    // hold them.
    if (world().prefs().GetInt(kGuidedKey, 0) != 0) LoadProgress();
    currentFixedTaskIndex = FirstUnfinishedFixedTask();
    // A task is drawn only when the fixed list is finished and no drawn task was restored, so a
    // restart keeps a half-done one.
    if (currentFixedTaskIndex < 0 && currentRandomTaskIndex < 0) StartRandomTasks();
    UpdateTaskUI();
}

void TaskManager::Start() {
    if (instance.get() != this) return;
    // A second lookup, for a UI manager that Awake did not find; the label is then filled below.
    if (!gameUIManager) gameUIManager = world().FindObjectOfType<GameUIManager>(true);
    if (!gameUIManager || !gameUIManager->currentTaskDescription)
        world().log().Warning("TaskManager: no task label (currentTaskDescription)");
    UpdateTaskUI();
}

void TaskManager::OnDestroy() {
    // A duplicate left Awake before it loaded anything, so it must neither save its amounts nor
    // clear the registration.
    if (instance.get() != this) return;
    SaveProgress();
    instance.Reset();
}

// Saved progress follows the position: a task inserted at the front would take over the amount
// stored for "fixed_0".
void TaskManager::AssignTaskIds() {
    for (size_t k = 0; k < fixedTasks.size(); ++k) fixedTasks[k].taskId = "fixed_" + std::to_string(k);
    for (size_t k = 0; k < randomTasks.size(); ++k) randomTasks[k].taskId = "random_" + std::to_string(k);
}

std::string TaskManager::KeyOf(const Task& task) {
    return std::string(kTaskKeyPrefix) + task.taskId;
}

void TaskManager::LoadProgress() {
    engine::PrefStore& prefs = world().prefs();
    // Missing and negative amounts both read as 0.
    const auto stored = [&](const Task& task) {
        const std::int32_t amount = prefs.GetInt(KeyOf(task), 0);
        return amount < 0 ? 0 : amount;
    };
    for (Task& task : fixedTasks) task.currentAmount = stored(task);
    const std::string randomId = prefs.GetString(kRandomTaskIdKey, "");
    // Without a stored id, or with one that matches no pool task, the random index stays at -1 and
    // Awake decides whether to draw.
    if (randomId.empty()) return;
    for (size_t k = 0; k < randomTasks.size(); ++k) {
        if (randomTasks[k].taskId != randomId) continue;
        currentRandomTaskIndex = std::int32_t(k);
        randomTasks[k].currentAmount = stored(randomTasks[k]);
        return;
    }
}

// Scans from the top, so tasks behind an unfinished one wait even if their own amounts are full;
// -1 means the list is done.
std::int32_t TaskManager::FirstUnfinishedFixedTask() const {
    for (size_t k = 0; k < fixedTasks.size(); ++k)
        if (!fixedTasks[k].IsComplete()) return std::int32_t(k);
    return -1;
}

Task* TaskManager::FixedTaskAt(std::int32_t index) {
    return index >= 0 && size_t(index) < fixedTasks.size() ? &fixedTasks[size_t(index)] : nullptr;
}

Task* TaskManager::RandomTaskAt(std::int32_t index) {
    return index >= 0 && size_t(index) < randomTasks.size() ? &randomTasks[size_t(index)] : nullptr;
}

// The cast only reuses the bounds check of FixedTaskAt; nothing is written through it, and index
// -1 gives null.
const Task* TaskManager::currentFixedTask() const {
    return const_cast<TaskManager*>(this)->FixedTaskAt(currentFixedTaskIndex);
}

const Task* TaskManager::currentRandomTask() const {
    return const_cast<TaskManager*>(this)->RandomTaskAt(currentRandomTaskIndex);
}

const Task* TaskManager::CurrentTask() const {
    if (const Task* fixed = currentFixedTask()) return fixed;
    return currentRandomTask();
}

// Only the current task counts, and only under its exact name; a report that matches a later task
// is dropped, not kept for it. Surplus is not passed on either: with 2 of 3 done, an amount of 2
// is reported as "阶段:4/3" and the next task gains nothing.
void TaskManager::UpdateTaskProgress(TaskName taskName, std::int32_t amount) {
    if (amount <= 0) return;
    if (Task* task = FixedTaskAt(currentFixedTaskIndex)) {
        if (task->taskName != taskName) return;
        task->currentAmount += amount;
        Report(*task, fmt::format("阶段:{}/{}", task->currentAmount, task->targetAmount));
        SaveProgress();
        if (task->IsComplete()) CompleteFixedTask();
    } else if (Task* pooled = RandomTaskAt(currentRandomTaskIndex)) {
        if (pooled->taskName != taskName) return;
        pooled->currentAmount += amount;
        Report(*pooled, fmt::format("阶段:{}/{}", pooled->currentAmount, pooled->targetAmount));
        SaveProgress();
        if (pooled->IsComplete()) CompleteRandomTask();
    } else {
        return;
    }
    UpdateTaskUI();
}

// Has no guard against paying twice, so both completion methods call it once, before they move to
// another task.
void TaskManager::PayReward(const Task& task) {
    if (PopupTextManager* popups = PopupTextManager::instance.get())
        popups->ShowPopup(fmt::format("任务完成: {}，奖励: {}经验", NameOf(task), task.experienceReward));
    Report(task, "完成");
    PlayerPrefsManager* save =
        playerPrefsManager ? playerPrefsManager.get() : PlayerPrefsManager::instance.get();
    if (save)
        save->SetExperience(save->experience() + float(task.experienceReward));
    else
        world().log().Warning("TaskManager: no save manager, the reward is lost");
}

void TaskManager::CompleteFixedTask() {
    const Task* done = FixedTaskAt(currentFixedTaskIndex);
    if (!done) return;
    PayReward(*done);
    // Relies on the task just paid still reading as complete; otherwise this scan would choose it
    // again. After the last fixed task it gives -1, and the pool takes over.
    currentFixedTaskIndex = FirstUnfinishedFixedTask();
    if (const Task* next = FixedTaskAt(currentFixedTaskIndex))
        Report(*next, "开始");
    else
        StartRandomTasks();
    UpdateTaskUI();
    AnimateTaskUI();
    SaveProgress();
}

void TaskManager::CompleteRandomTask() {
    const Task* done = RandomTaskAt(currentRandomTaskIndex);
    if (!done) return;
    PayReward(*done);
    currentRandomTaskIndex = -1;
    StartRandomTasks();
    UpdateTaskUI();
    AnimateTaskUI();
    SaveProgress();
}

void TaskManager::StartRandomTasks() {
    if (randomTasks.empty()) return;
    // The result is used as an index without a check, so it must lie in 0 to size - 1, which is 0
    // to 3 for the default pool.
    const std::int32_t index = world().random().Range(0, std::int32_t(randomTasks.size()));
    Task& task = randomTasks[size_t(index)];
    // The same task may be drawn again with its old full amount, so its count has to start afresh.
    task.ResetProgress();
    currentRandomTaskIndex = index;
    Report(task, "开始");
    engine::PrefStore& prefs = world().prefs();
    // Stored here because Awake calls this method without a SaveProgress after it. The 0
    // overwrites the amount left from an earlier round of the same task.
    prefs.SetString(kRandomTaskIdKey, task.taskId);
    prefs.SetInt(KeyOf(task), 0);
    prefs.Save();
    UpdateTaskUI();
}

void TaskManager::SaveProgress() {
    engine::PrefStore& prefs = world().prefs();
    for (const Task& task : fixedTasks) prefs.SetInt(KeyOf(task), task.currentAmount);
    if (const Task* pooled = currentRandomTask()) {
        prefs.SetString(kRandomTaskIdKey, pooled->taskId);
        prefs.SetInt(KeyOf(*pooled), pooled->currentAmount);
    } else {
        // Removes a leftover id, so the next LoadProgress does not restore a pool task when none
        // was current.
        prefs.DeleteKey(kRandomTaskIdKey);
    }
    prefs.Save();
}

std::string TaskManager::TaskDescription() const {
    const Task* task = CurrentTask();
    if (!task) return std::string(kNoTask);
    return fmt::format("{}：{}/{}", NameOf(*task), task->currentAmount, task->targetAmount);
}

void TaskManager::UpdateTaskUI() {
    if (!gameUIManager) return;
    if (engine::Text* label = gameUIManager->currentTaskDescription.get()) label->SetText(TaskDescription());
}

void TaskManager::AnimateTaskUI() {
    if (!gameUIManager) return;
    engine::Text* label = gameUIManager->currentTaskDescription.get();
    if (!label) return;
    engine::Transform& t = label->transform();
    // A completion while the last pulse still runs starts from the resting scale, not from mid-swing.
    punch_.Kill();
    settle_.Kill();
    t.SetLocalScale({1, 1, 1});
    // The pulse lasts 0.5 s, then a 0.1 s tween brings the scale back to 1. The callback looks the
    // label up again because it may have gone in the meantime.
    punch_ = engine::tween::PunchScale(t, kPunch, kPunchSeconds, 1, 0)
                 .OnComplete(
                     [this] {
                         if (!gameUIManager) return;
                         if (engine::Text* l = gameUIManager->currentTaskDescription.get())
                             settle_ = engine::tween::Scale(l->transform(), 1, kSettleSeconds);
                     },
                     this);
}

// Finishing a task with a successor sends, in order, its last stage such as "阶段:3/3", then "完成",
// then "开始" for the next task. With no reporter set, nothing is sent and play goes on.
void TaskManager::Report(const Task& task, std::string statu) {
    if (!reportTaskEvent) return;
    reportTaskEvent(engine::Json{{"name", "任务:" + NameOf(task)}, {"statu", std::move(statu)}});
}

}  // namespace shop
