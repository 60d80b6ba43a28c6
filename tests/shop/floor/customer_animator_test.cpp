// The customer's animation controller against the code that drives it: every trigger, bool and float the
// customer's code sets by name exists in the controller with that kind, so no gesture is silently lost (an
// unknown name only logs a warning at run time).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/animation/animator_controller.h"

namespace {

using engine::AnimatorParameterType;

struct Driven {
    const char* controller;  // below assets/
    const char* filePrefix;  // the code that drives it: files of src/shop/floor/ with this prefix
};

constexpr Driven kDriven[] = {
    {"M62/Animator/Customer.json", "npc_"},
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CustomerAnimator, EveryParameterTheCodeSetsExistsWithItsKind) {
    const std::filesystem::path root = DUOPACK_SOURCE_DIR;
    // Trigger("X") is the customer's own shorthand for SetTrigger.
    const std::regex call(R"re(\b(SetTrigger|Trigger|SetFloat|SetBool)\("([^"]+)")re");
    for (const Driven& d : kDriven) {
        SCOPED_TRACE(d.controller);
        std::string error;
        auto controller = engine::AnimatorController::FromJson(
            nlohmann::json::parse(ReadFile(root / "assets" / d.controller)), d.controller, error);
        ASSERT_TRUE(controller) << error;
        std::set<std::string> seen;
        for (const auto& entry : std::filesystem::directory_iterator(root / "src/shop/floor")) {
            const std::string file = entry.path().filename().string();
            if (file.rfind(d.filePrefix, 0) != 0 || entry.path().extension() != ".cpp") continue;
            const std::string code = ReadFile(entry.path());
            for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
                const std::string kind = (*m)[1], name = (*m)[2];
                seen.insert(name);
                const AnimatorParameterType want = kind == "SetFloat" ? AnimatorParameterType::Float
                                                   : kind == "SetBool" ? AnimatorParameterType::Bool
                                                                       : AnimatorParameterType::Trigger;
                const int index = controller->FindParameter(name);
                ASSERT_GE(index, 0) << file << " sets \"" << name << "\", which the controller lacks";
                EXPECT_EQ(controller->parameters()[size_t(index)].type, want) << name;
            }
        }
        EXPECT_TRUE(seen.contains("HandMoney") && seen.contains("Speed")) << "the scan found the code";
    }
}

}  // namespace
