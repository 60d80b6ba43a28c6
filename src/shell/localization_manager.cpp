#include "shell/localization_manager.h"

#include "platform/core/world.h"
#include "platform/core/world_system.h"
#include "platform/prefs/pref_store.h"
#include "platform/resources/resources.h"
#include "shell/host/constant.h"

namespace shell {

namespace {

// Keeps the run's manager with its world.
class LocalizationHolder final : public engine::WorldSystem {
public:
    explicit LocalizationHolder(engine::World& world) : WorldSystem(world, 0), manager(world) {}
    LocalizationManager manager;
    bool initialized = false;
};

}  // namespace

LocalizationManager& LocalizationManager::GetInstance(engine::World& world) {
    LocalizationHolder& holder = world.GetSystem<LocalizationHolder>();
    if (!holder.initialized) {
        holder.initialized = true;
        holder.manager.Init();
    }
    return holder.manager;
}

LocalizationManager LocalizationManager::Parse(std::string_view text, engine::World& world) {
    LocalizationManager m(world);
    m.Read(text);
    return m;
}

void LocalizationManager::Init() {
    engine::World& w = *world_;
    if (std::optional<std::string> text = w.resources().LoadText(kResource))
        Read(*text);
    else
        w.log().Warningf("LocalizationManager: no text resource \"{}\"; every shell label is empty", kResource);
    engine::PrefStore& prefs = w.prefs();
    if (!prefs.HasKey(kLangKey))
        prefs.SetString(kLangKey, Constant::Instance(w).getChannel() == "overseas" ? "en" : "zh");
    setLang(prefs.GetString(kLangKey));
}

void LocalizationManager::Read(std::string_view text) {
    int lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::string_view fields[3];
        size_t count = 0;
        for (std::string_view rest = line; count < 3;) {
            size_t eq = rest.find('=');
            fields[count++] = rest.substr(0, eq);
            if (eq == std::string_view::npos) break;
            rest = rest.substr(eq + 1);
        }
        if (count < 3) {
            world_->log().Warningf("{} line {}: not \"key=Chinese=English\"; skipped", kResource, lineNumber);
            continue;
        }
        if (dic1.contains(fields[0])) {
            world_->log().Warningf("{} line {}: key \"{}\" again; the first is kept", kResource, lineNumber,
                                   fields[0]);
            continue;
        }
        dic1.emplace(std::string(fields[0]), std::string(fields[1]));
        dic2.emplace(std::string(fields[0]), std::string(fields[2]));
    }
}

void LocalizationManager::setLang(std::string lan) {
    world_->prefs().SetString(kLangKey, lan);
    language = std::move(lan);
}

std::optional<std::string> LocalizationManager::GetValue(std::string_view key) const {
    if (const std::string* value = Lookup(key)) return *value;
    return std::nullopt;
}

const std::string* LocalizationManager::Lookup(std::string_view key) const {
    const auto& dic = language == "zh" ? dic1 : dic2;
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : &it->second;
}

}  // namespace shell
