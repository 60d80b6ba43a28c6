/*
 * Shows one promotion at a time and opens the store page of the current one. Start checks the
 * scene data once and launches Carousel, an endless routine that sets the clip and name of an
 * entry and then drives the opacity of both holders frame by frame. The routine and OpenGame share
 * curIndex, which moves on only after the fade-out, so a tap during a fade still opens the entry
 * being shown.
 */
#include "guessing/menu/self_ads_carroussel.h"

#include <algorithm>

#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/video/video_player.h"

namespace guessing {

void selfAdsCarroussel::Fields(engine::FieldList& f) {
    Component::Fields(f);
    f.Add("URLs", URLs);
    f.Add("videos", videos);
    f.Add("names", names);
    f.Add("vPlayer", vPlayer);
    f.Add("iconHolder", iconHolder);
    f.Add("nameHolder", nameHolder);
    f.Add("fadeDuration", fadeDuration);
    f.Add("showDuration", showDuration);
    f.Add("curIndex", curIndex);
    // The setter discards its value, so the field list can read this state but not change it.
    f.AddProperty<bool>(
        "running", [this] { return running_; }, [](bool) {});
}

void selfAdsCarroussel::Start() {
    SetOpacity(0);
    // Equal lengths let Carousel index all three lists after checking curIndex against URLs alone.
    // vPlayer is not required: without it the names still cycle.
    running_ = !URLs.empty() && videos.size() == URLs.size() && names.size() == URLs.size() && iconHolder &&
               nameHolder;
    if (running_) StartRoutine(Carousel());
}

void selfAdsCarroussel::SetOpacity(float alpha) {
    if (engine::Image* icon = iconHolder.get()) {
        engine::Color c = icon->color();
        c.a = alpha;
        icon->SetColor(c);
    }
    if (engine::Text* name = nameHolder.get()) {
        engine::Color c = name->color();
        c.a = alpha;
        name->SetColor(c);
    }
}

engine::Routine selfAdsCarroussel::Carousel() {
    for (;;) {
        // curIndex is also a scene field, so it may hold an out-of-range value here.
        if (curIndex < 0 || static_cast<size_t>(curIndex) >= URLs.size()) curIndex = 0;
        const size_t entry = static_cast<size_t>(curIndex);
        if (engine::VideoPlayer* player = vPlayer.get()) {
            player->SetClip(videos[entry]);
            player->Play();
        }
        if (nameHolder) nameHolder->SetText(names[entry]);
        // One copy serves both fades of this entry. At zero or below both loops are skipped, so
        // nothing divides by zero.
        const float fade = fadeDuration;
        for (float t = 0; t < fade;) {
            t += world().time().deltaTime;
            SetOpacity(std::clamp(t / fade, 0.0f, 1.0f));
            co_await engine::Wait::NextFrame();
        }
        SetOpacity(1);
        co_await engine::Wait::Seconds(showDuration);
        for (float t = 0; t < fade;) {
            t += world().time().deltaTime;
            SetOpacity(1 - std::clamp(t / fade, 0.0f, 1.0f));
            co_await engine::Wait::NextFrame();
        }
        SetOpacity(0);
        curIndex = curIndex + 1 >= static_cast<int>(URLs.size()) ? 0 : curIndex + 1;
    }
}

void selfAdsCarroussel::OpenGame() {
    // Only an entry that is on show has a page; a box that never ran is invisible and opens nothing.
    if (!running_ || curIndex < 0 || static_cast<size_t>(curIndex) >= URLs.size()) return;
    world().storeLinks().Open(std::string(kStoreLink) + URLs[static_cast<size_t>(curIndex)]);
}

}  // namespace guessing
