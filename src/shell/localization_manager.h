#pragma once
// LocalizationManager: the shell's texts in Chinese and English, and the shell language.
//
// One per run (per world), created by the first GetInstance: `language` starts as "zh"; the text
// resource "My/lang" is read, one entry per line, each line "key=Chinese text=English text", into `dic1`
// (key -> Chinese) and `dic2` (key -> English). The reader survives any text: a trailing "\r" is
// stripped, a line with fewer than three fields is skipped, fields past the third are ignored, the first
// of duplicate keys is kept, and a missing resource leaves both dictionaries empty (each case but the
// blank line is reported with a warning). Then, if "lang" is not stored, it stores "en" when the host's
// channel is "overseas" and "zh" otherwise, and setLang applies the stored "lang".
//
// GetValue(key) is the text of the current language: `dic1` when `language` is "zh", `dic2` otherwise;
// nothing for a missing key.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace shell {

class LocalizationManager {
public:
    static constexpr std::string_view kLangKey = "lang";
    static constexpr std::string_view kResource = "My/lang";

    static LocalizationManager& GetInstance(engine::World& world);
    // A manager whose dictionaries hold `text` read as the resource is (for the reader's own use and
    // tests); it touches neither the store nor the host.
    static LocalizationManager Parse(std::string_view text, engine::World& world);

    explicit LocalizationManager(engine::World& world) : world_(&world) {}

    std::string language = "zh";
    std::map<std::string, std::string, std::less<>> dic1;
    std::map<std::string, std::string, std::less<>> dic2;

    // `language` = lan, stored as "lang".
    void setLang(std::string lan);
    std::optional<std::string> GetValue(std::string_view key) const;
    // The same without a copy (for labels that compare every frame); null for a missing key.
    const std::string* Lookup(std::string_view key) const;

private:
    void Read(std::string_view text);
    void Init();

    engine::World* world_;
};

}  // namespace shell
