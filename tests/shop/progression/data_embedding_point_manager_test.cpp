// DataEmbeddingPointManager: one service per run that survives scene changes (a later copy goes, the
// first keeps its start flags), and every event reaches the platform's record and the debug log in
// call order with its kind's identifier; without a service an event is dropped quietly. (The record's
// bound is the records' own.)

#include "shop/progression/data_embedding_point_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/log/records.h"

namespace shop {
namespace {

struct Analytics : ::testing::Test {
    std::unique_ptr<engine::World> w = std::make_unique<engine::World>();
    Analytics() {
        // Both scenes carry their own copy of the service, as the title and shop scenes do.
        for (const char* scene : {"Main", "Game"})
            w->sceneRegistry().Register(scene, [](engine::World& world) {
                world.CreateObject("DataEmbeddingPointManager").AddComponent<DataEmbeddingPointManager>();
            });
    }
};

TEST_F(Analytics, TheFirstServiceSurvivesSceneChangesWithItsFlags) {
    ASSERT_TRUE(w->LoadSceneNow("Main"));
    DataEmbeddingPointManager* first = DataEmbeddingPointManager::instance.get();
    ASSERT_NE(first, nullptr);
    first->firstLoad = true;
    ASSERT_TRUE(w->LoadSceneNow("Game"));
    w->Step(0.02f);
    EXPECT_EQ(DataEmbeddingPointManager::instance.get(), first);
    EXPECT_TRUE(DataEmbeddingPointManager::instance->firstLoad);
    EXPECT_EQ(w->FindObjectsOfType<DataEmbeddingPointManager>(true).size(), 1u);

    w.reset();
    EXPECT_EQ(DataEmbeddingPointManager::instance.get(), nullptr);
}

TEST_F(Analytics, EventsAreRecordedAndLoggedInOrder) {
    ASSERT_TRUE(w->LoadSceneNow("Game"));
    w->log().Drain();
    DataEmbeddingPointManager::Report(*w, AnalyticType::Video, {{"id", 30001}, {"statu", "点击"}});
    DataEmbeddingPointManager::Reporter(*w, AnalyticType::Task)({{"name", "任务:收银10次"}, {"statu", "开始"}});
    DataEmbeddingPointManager::Report(*w, AnalyticType::Level, {{"id", 20001}, {"statu", 2}});

    const auto events = engine::Records::Of(*w).Drain(DataEmbeddingPointManager::kEventsRecord);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["kind"], "Video");
    EXPECT_EQ(events[0]["data"], (engine::Json{{"id", 30001}, {"statu", "点击"}}));
    EXPECT_EQ(events[1]["kind"], "Task");
    EXPECT_EQ(events[2]["kind"], "Level");
    EXPECT_EQ(events[2]["data"]["statu"], 2);

    const auto lines = w->log().Drain();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, R"(DataEmbeddingPointManager: Video {"id":30001,"statu":"点击"})");
    EXPECT_EQ(lines[1].text, R"(DataEmbeddingPointManager: Task {"name":"任务:收银10次","statu":"开始"})");
}

TEST_F(Analytics, WithoutAServiceEventsGoNowhere) {
    DataEmbeddingPointManager::Report(*w, AnalyticType::Click, {{"id", 40001}});
    EXPECT_TRUE(engine::Records::Of(*w).Drain(DataEmbeddingPointManager::kEventsRecord).empty());
    EXPECT_TRUE(w->log().Pending().empty());
}

}  // namespace
}  // namespace shop
