#pragma once
// selfAdsCarroussel: the promotion box of the menu. It cycles through a list of other games: for each it
// plays the game's clip into the box and shows its name, fading both in over `fadeDuration` seconds,
// holding them `showDuration` seconds and fading them out, then moves on to the next entry (back to the
// first after the last). A tap on the box opens that game's page in the store ("market://details?id=" and
// its identifier). The lists are scene data, one entry per promoted game in the same order.
//
// The box stays invisible (both holders at opacity 0) and does not run when the lists are empty or of
// unequal lengths, or a holder is missing; a tap on it then opens nothing.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class FieldList;
class Image;
class Text;
class VideoPlayer;
}  // namespace engine

namespace guessing {

class selfAdsCarroussel : public engine::Component {
    ENGINE_COMPONENT(selfAdsCarroussel)
public:
    static constexpr std::string_view kStoreLink = "market://details?id=";

    std::vector<std::string> URLs;    // store package identifiers
    std::vector<std::string> videos;  // clip resource paths
    std::vector<std::string> names;   // display names
    engine::Ref<engine::VideoPlayer> vPlayer;
    engine::Ref<engine::Image> iconHolder;
    engine::Ref<engine::Text> nameHolder;
    float fadeDuration = 0.5f;
    float showDuration = 5;
    int curIndex = 0;

    // Opens the store page of the entry on show.
    void OpenGame();
    // The carousel runs (its lists and holders were usable at start).
    bool running() const { return running_; }

    void Fields(engine::FieldList& f) override;
    void Start() override;

private:
    void SetOpacity(float alpha);
    engine::Routine Carousel();

    bool running_ = false;
};

}  // namespace guessing
