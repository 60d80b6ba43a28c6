// The match scene "room1" through the scripted driver: a whole one-player match pressed as a person would,
// from the scene load to the result and the rematch; and the scene's own contract (objects named after the
// fields that refer to them, buttons of one panel that do not cover each other).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "guessing/match/control_interfaz.h"
#include "guessing/match/control_partida.h"
#include "guessing/match/ficha_atributos.h"
#include "guessing/match/preguntas.h"
#include "guessing/match/tablero.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/scene_catalogue.h"

namespace {

using nlohmann::json;

const char* CategoryButton(guessing::CategoriaPregunta c) {
    switch (c) {
        case guessing::CategoriaPregunta::Hair:
            return "hair";
        case guessing::CategoriaPregunta::Eyes:
            return "eyes";
        case guessing::CategoriaPregunta::Accessories:
            return "accessories";
        case guessing::CategoriaPregunta::Other:
            break;
    }
    return "other";
}

const char* QuestionPanel(guessing::CategoriaPregunta c) {
    switch (c) {
        case guessing::CategoriaPregunta::Hair:
            return "panelHair";
        case guessing::CategoriaPregunta::Eyes:
            return "panelEyes";
        case guessing::CategoriaPregunta::Accessories:
            return "panelAccessories";
        case guessing::CategoriaPregunta::Other:
            break;
    }
    return "panelOther";
}

class Room1Driver : public ::testing::Test {
protected:
    app::Driver driver{app::DriverOptions{scenes::RegisterAll}};

    json Cmd(json request) {
        json response = json::parse(driver.HandleLine(request.dump()));
        EXPECT_TRUE(response.value("ok", false)) << request.dump() << " -> " << response.dump();
        return response;
    }
    bool Active(const std::string& path) {
        json r =
            json::parse(driver.HandleLine(json{{"cmd", "get"}, {"path", path}, {"what", "active"}}.dump()));
        return r.value("active", false);
    }
    json Field(const std::string& path, const std::string& component, const std::string& field) {
        return Cmd({{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    int TurnoDe() { return Field("GameController", "ControlPartida", "turnoDe").get<int>(); }
    void Click(const std::string& path) {
        json r = Cmd({{"cmd", "click"}, {"path", path}});
        EXPECT_EQ(r["received"], path) << "something covers " << path;
    }
    // Steps a few frames at a time until one of `paths` is active; the index of the first found, or -1.
    int WaitForAny(const std::vector<std::string>& paths, float timeout) {
        for (float t = 0; t < timeout; t += 0.1f) {
            for (size_t i = 0; i < paths.size(); ++i)
                if (Active(paths[i])) return static_cast<int>(i);
            Cmd({{"cmd", "step"}, {"frames", 6}});
        }
        return -1;
    }
    int Pref(const std::string& key) {
        json v = Cmd({{"cmd", "getpref"}, {"key", key}})["value"];
        return v.is_null() ? 0 : v["int"].get<int>();
    }
    std::vector<int> HostStates() {
        std::vector<int> codes;
        const json calls = Cmd({{"cmd", "host"}})["calls"];
        for (const json& c : calls)
            if (c["call"] == "changeState") codes.push_back(c["args"][0].get<int>());
        return codes;
    }

    // Asks like a person who looks at the faces still standing: the question that splits them most evenly,
    // among those not yet asked.
    const guessing::Pregunta* MejorPregunta(const std::set<std::string_view>& asked) {
        auto* partida = driver.world().FindObjectOfType<guessing::ControlPartida>();
        std::vector<const guessing::fichaAtributos*> standing;
        for (int n = 1; n <= 24; ++n) {
            engine::Transform* t =
                partida->tableroJugador->transform().Find("fichas/" + guessing::TileName(n));
            auto* ficha = t ? t->gameObject().GetComponent<guessing::fichaAtributos>() : nullptr;
            if (ficha && !ficha->descartadaPorPlayer) standing.push_back(ficha);
        }
        const guessing::Pregunta* best = nullptr;
        size_t bestSide = 0;
        for (const guessing::Pregunta& q : guessing::kPreguntas) {
            if (asked.contains(q.clave)) continue;
            const size_t yes =
                static_cast<size_t>(std::count_if(standing.begin(), standing.end(), [&](auto* f) {
                    return guessing::RespondePregunta(q.clave, *f);
                }));
            const size_t side = std::min(yes, standing.size() - yes);
            if (!best || side > bestSide) best = &q, bestSide = side;
        }
        return best;
    }

    // Player 1 asks, and lowers exactly the tiles the assistant marks; with one tile left standing it solves
    // with it. The computer plays its own turns. Ends with the result panel shown; `won` tells who won.
    void PlayMatch(int seed, bool& won) {
        Cmd({{"cmd", "boot"}, {"seed", seed}});
        Cmd({{"cmd", "setpref"}, {"key", "PLAYERS"}, {"int", 1}});
        Cmd({{"cmd", "setpref"}, {"key", "LANGUAGE"}, {"string", "ES"}});
        Cmd({{"cmd", "load"}, {"scene", "room1"}});

        Cmd({{"cmd", "until"}, {"path", "Canvas/panelElegirFicha"}, {"active", true}, {"timeout", 5}});
        EXPECT_FALSE(Active("Canvas/panelElegirFicha/close")) << "confirming needs a pick";
        Click("Canvas/panelElegirFicha/7");
        Click("Canvas/panelElegirFicha/close");
        Click("Canvas/panelCoin/cara");
        ASSERT_EQ(WaitForAny({"Canvas/panelJuego"}, 10), 0) << "the game panel opens at the seat";

        std::set<std::string_view> asked;
        int standing = 24;
        bool result = false;
        // Each pass acts once or steps 0.1 s; a match ends well within 3000 passes.
        for (int pass = 0; pass < 3000 && !result; ++pass) {
            const int who = WaitForAny({"Canvas/panelGameResult", "Canvas/panelCPUResolved",
                                        "Canvas/panelRespuesta", "Canvas/panelJuego"},
                                       10);
            ASSERT_GE(who, 0) << "the match stalled";
            if (who == 0) {
                result = true;
            } else if (who == 1) {
                Click("Canvas/panelCPUResolved/ok");
            } else if (who == 2) {
                ASSERT_EQ(TurnoDe(), 2) << "only the computer's answer waits here";
                Click("Canvas/panelRespuesta");
            } else if (TurnoDe() != 1) {
                Cmd({{"cmd", "step"}, {"frames", 6}});
            } else if (standing == 1) {
                Click("Canvas/panelJuego/resolver");
                int last = 0;
                for (int n = 1; n <= 24; ++n) {
                    // The driver reports no component's enabled flag; the cross is read in the world.
                    engine::GameObject* cross =
                        driver.world().FindByPath("Canvas/panelFichas/" + std::to_string(n) + "/cross");
                    ASSERT_NE(cross, nullptr);
                    if (!cross->GetComponent<engine::Image>()->enabled()) last = n;
                }
                ASSERT_NE(last, 0);
                Click("Canvas/panelFichas/" + std::to_string(last));
                Click("Canvas/panelConfirmResolver/ventana/confirm");
            } else {
                const guessing::Pregunta* q = MejorPregunta(asked);
                ASSERT_NE(q, nullptr) << "characters left that no question tells apart";
                asked.insert(q->clave);
                Click("Canvas/panelJuego/newQuestion");
                Click(std::string("Canvas/panelPreguntas/") + CategoryButton(q->categoria));
                Click(std::string("Canvas/") + QuestionPanel(q->categoria) + "/" + std::string(q->clave));
                Click("Canvas/panelConfirm/ventana/ask");
                ASSERT_TRUE(Active("Canvas/panelRespuesta"));
                Click("Canvas/panelRespuesta");
                ASSERT_TRUE(Active("Canvas/panelFichas")) << "a human's answer opens the tile panel";
                for (int n = 1; n <= 24; ++n)
                    if (Active("Canvas/panelFichas/" + std::to_string(n) + "/assistant"))
                        Click("Canvas/panelFichas/" + std::to_string(n));
                Click("Canvas/panelFichas/close");
                standing = Field("GameController", "ControlPartida", "restantesPlayer1").get<int>();
                json remaining =
                    Cmd({{"cmd", "get"}, {"path", "Canvas/panelPlayer/remaining"}, {"what", "text"}});
                EXPECT_EQ(remaining["text"], std::to_string(standing) + " / 24");
            }
        }
        ASSERT_TRUE(result) << "no result";
        won = Pref("WHOSTARTS") == 1;
    }
};

// Whoever wins, a match ends in the result panel with the coins and counters of that result, and the
// repeat button starts a rematch with the winner and without a toss. The seeds give both outcomes.
TEST_F(Room1Driver, OnePlayerMatchesFromLoadToResultAndRematch) {
    std::set<bool> outcomes;
    for (int seed : {11, 12, 13, 14}) {
        SCOPED_TRACE(seed);
        bool won = false;
        PlayMatch(seed, won);
        if (HasFatalFailure()) return;
        outcomes.insert(won);
        EXPECT_EQ(Pref("COINS"), won ? 4 : 2);
        EXPECT_EQ(Pref("HISTORY_COINS"), won ? 4 : 2);
        EXPECT_EQ(Pref("GAMES_DONE"), 1);
        EXPECT_EQ(Pref("GAMES_WON"), won ? 1 : 0);
        json qty =
            Cmd({{"cmd", "get"}, {"path", "Canvas/panelGameResult/rewardPanel/qty"}, {"what", "text"}});
        EXPECT_EQ(qty["text"], won ? "+4" : "+2");
        EXPECT_EQ(Active("Canvas/panelGameResult/loseLogo"), !won);
        EXPECT_EQ(Active("Canvas/panelGameResult/star1"), won);
        json title =
            Cmd({{"cmd", "get"}, {"path", "Canvas/panelGameResult/player2/title"}, {"what", "text"}});
        EXPECT_EQ(title["text"], "CPU");
        std::vector<int> codes = HostStates();
        EXPECT_NE(std::find(codes.begin(), codes.end(), 3), codes.end()) << "the host hears of the result";

        Click("Canvas/panelGameResult/repeat");
        Cmd({{"cmd", "step"}, {"frames", 1}});
        Cmd({{"cmd", "until"}, {"path", "Canvas/panelElegirFicha"}, {"active", true}, {"timeout", 5}});
        Click("Canvas/panelElegirFicha/3");
        Click("Canvas/panelElegirFicha/close");
        EXPECT_FALSE(Active("Canvas/panelCoin")) << "a rematch starts with the last winner, without a toss";
        EXPECT_EQ(WaitForAny({"Canvas/panelJuego"}, 10), 0);
        EXPECT_EQ(TurnoDe(), won ? 1 : 2);
        EXPECT_EQ(Pref("COINS"), won ? 4 : 2) << "nothing is paid twice across the reload";
    }
    EXPECT_EQ(outcomes.size(), 2u) << "the seeds should cover a win and a loss";
}

// --- The scene's contract ---------------------------------------------------------------------------------

class Room1Scene : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::RegisterAll(world.sceneRegistry());
        world.prefs().SetInt("PLAYERS", 1);
        ASSERT_TRUE(world.LoadSceneNow("room1"));
        ui = world.FindObjectOfType<guessing::ControlInterfaz>();
        ASSERT_NE(ui, nullptr);
    }
    engine::World world;
    guessing::ControlInterfaz* ui = nullptr;
};

TEST_F(Room1Scene, EveryInterfaceReferenceIsAnObjectNamedAfterItsField) {
    engine::FieldList fields = engine::FieldsOf(*ui);
    int references = 0;
    for (const auto& entry : fields.entries()) {
        if (std::string_view(fields.KindOf(entry)) != "reference" || entry.name == "CtrlPartida") continue;
        ++references;
        nlohmann::json path;
        ASSERT_TRUE(fields.Get(entry.name, path));
        ASSERT_TRUE(path.is_string()) << entry.name << " is not wired";
        const std::string p = path.get<std::string>();
        EXPECT_EQ(p.substr(p.rfind('/') + 1), entry.name);
    }
    EXPECT_EQ(references, 30 + 41) << "30 panels and elements, 41 labels";
}

TEST_F(Room1Scene, PanelEntriesCarryTheirNamedChildren) {
    for (int n = 1; n <= 24; ++n) {
        const std::string e = std::to_string(n);
        for (const char* child : {"name", "pic", "pic/Text", "cross", "assistant"})
            EXPECT_NE(world.FindByPath("Canvas/panelFichas/" + e + "/" + child), nullptr)
                << e << "/" << child;
        for (const char* child : {"name", "pic"})
            EXPECT_NE(world.FindByPath("Canvas/panelElegirFicha/" + e + "/" + child), nullptr)
                << e << "/" << child;
    }
    for (int k = 1; k <= 34; ++k)
        EXPECT_NE(world.FindByPath("Canvas/panelHistorial/Historial/Viewport/Content/" + std::to_string(k)),
                  nullptr);
    for (const char* path : {"GameController", "UIController", "Main Camera", "coin", "spot1", "spot2",
                             "lookAt1", "lookAt2", "Canvas/mensaje"})
        EXPECT_NE(world.FindByPath(path), nullptr) << path;
    EXPECT_EQ(world.FindWithTag("mensaje"), world.FindByPath("Canvas/mensaje"));
    for (const char* tag : {"MainCamera", "GameController", "UIController", "spot1", "spot2"})
        EXPECT_NE(world.FindWithTag(tag), nullptr) << tag;
}

// Buttons under the same panel never overlap, so a tap always reaches the one aimed at. Buttons that are a
// whole panel (the answer, the hand-over, the help) are the overlay they mean to be and are left out.
TEST_F(Room1Scene, ButtonsOfOnePanelDoNotOverlap) {
    engine::GameObject* canvas = world.FindByPath("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (engine::Transform* panelT : canvas->transform().children()) {
        engine::GameObject& panel = panelT->gameObject();
        struct Box {
            std::string path;
            float x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (engine::Button* b : panel.GetComponentsInChildren<engine::Button>(true)) {
            if (&b->gameObject() == &panel) continue;
            auto* rt = engine::AsRect(b->gameObject());
            ASSERT_NE(rt, nullptr);
            auto c = rt->worldCorners();
            boxes.push_back({b->gameObject().Path(), c[0].x, c[0].y, c[2].x, c[2].y});
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlap) << a.path << " overlaps " << b.path;
            }
    }
}

}  // namespace
