#pragma once
// A game played by a person: a scripted driver that the window feeds, frame by
// frame, with the touches and keys of the mouse and keyboard (PointerMapping),
// so that everything done to the world is a driver request, and the recording
// (PlayRecorder) of those requests replays the same play under `duopack drive`.
//
// The world advances only by Frame(), one driver frame at a time (the
// driver's fixed frame length); the window calls it 60 times per second of
// real time. Nothing here needs a display.
//
// The recording starts with "boot" (seed, clock, screen, host) and "load". A
// play on a store file is recorded as a play on an in-memory store that starts
// with the file's keys (a "setpref" per key), so that a replay neither needs
// nor changes the player's store. Finish() ends it with "prefs" and "texts",
// whose response lines a replay must reproduce byte for byte.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/play/play_options.h"
#include "app/play/play_recorder.h"
#include "app/play/pointer_mapping.h"
#include "platform/math/vec.h"

namespace app::play {

class PlaySession {
public:
    // `record`, when given, receives the recording as it is made.
    explicit PlaySession(PlayOptions options, std::ostream* record = nullptr);

    // Boots and loads the scene; the error message when that fails.
    std::optional<std::string> Start();

    // One driver request, recorded; the parsed response.
    OrderedJson Send(const OrderedJson& request);
    // One request line as a script holds it, recorded; the response line.
    std::string SendLine(const std::string& line);
    // Delivers `events` and runs one frame.
    void Frame(const std::vector<MappedEvent>& events);

    struct Answers {
        std::string prefs;  // the response line of "prefs"
        std::string texts;  // the response line of "texts"
    };
    // Ends the recording with "prefs" and "texts" and returns their answers.
    Answers Finish();

    engine::World& world() { return driver_.world(); }
    engine::Vec2 screen() const { return screen_; }
    const PlayOptions& options() const { return options_; }

    // The driver request that delivers one mapped event.
    static OrderedJson EventRequest(const MappedEvent& e);
    // True when the loaded scene's screen-space interface is laid out for a
    // landscape screen.
    static bool WantsLandscape(engine::World& world);

private:
    OrderedJson Run(const OrderedJson& request);
    OrderedJson BootRequest(engine::Vec2 screen, bool forRecording) const;

    PlayOptions options_;
    Driver driver_;
    std::optional<PlayRecorder> recorder_;
    engine::Vec2 screen_;
};

}  // namespace app::play
