// duopack shot: one frame of a scene, after a script and some frames, as a PNG.

#include <time.h>

#include <chrono>
#include <fstream>
#include <ostream>

#include "app/play/play_session.h"
#include "app/play/window/gl_window.h"
#include "app/play/window/offscreen_render.h"
#include "app/play/window/window_commands.h"
#include "platform/render/gl/gl_api.h"
#include "platform/ui/font.h"

namespace app::play {

namespace {

// Seconds and nanoseconds are joined into milliseconds: 1 s and 500000 ns give 1000.5.
double ProcessCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

}  // namespace

// Runs the world first and opens the window only for drawing, so a play that cannot start needs no
// display. Returns 2 for a session or script that cannot be opened, 3 for no window or
// framebuffer, 4 for a picture that cannot be written and 0 otherwise.
int RunShot(const ShotOptions& options, std::ostream& err) {
    PlaySession session(options.play);
    if (auto error = session.Start()) {
        err << "duopack shot: " << *error << "\n";
        return 2;
    }
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            err << "duopack shot: cannot open " << options.script << "\n";
            return 2;
        }
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Counted before blank lines are skipped, so the number in a message matches the
            // script file.
            ++number;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            std::string answer = session.SendLine(line);
            OrderedJson a = OrderedJson::parse(answer, nullptr, false);
            // An answer that is not JSON or lacks ok counts as failed. The failure is reported,
            // the script goes on and the exit code is unaffected.
            if (a.is_discarded() || !a.value("ok", false))
                err << "duopack shot: " << options.script << ":" << number << ": " << answer << "\n";
        }
    }
    // Frames without input let the scene settle after the script's last command.
    for (int i = 0; i < options.frames; ++i) session.Frame({});

    int w = int(session.screen().x), h = int(session.screen().y);
    std::string error;
    // The window only supplies the contexts, so its size does not matter; the picture's size is
    // that of the target.
    auto window = GlWindow::Open(64, 64, "duopack shot", false, error);
    if (!window) {
        err << "duopack shot: cannot open a window: " << error << "\n";
        return 3;
    }
    int status = 0;
    {
        // Frame and target hold GL objects and must go before the window, which this block ensures
        // on the early return too.
        engine::gl::WorldFrame frame{std::string(engine::FontService::kDefaultFont)};
        engine::gl::OffscreenTarget target(w, h);
        if (!target.complete()) {
            err << "duopack shot: no offscreen framebuffer of " << w << "x" << h << "\n";
            return 3;
        }
        // Drawn before the timing, so the cost of the very first draw stays out of the average.
        engine::gl::Picture picture = RenderPicture(session.world(), frame, target);
        // With a repeat of 0 the averages below, which divide by it, are skipped.
        if (options.repeat > 0) {
            // The cost of drawing this frame, averaged (GPU work included: glFinish). The processor
            // time counts every thread of the process, the software rasteriser's too, and unlike
            // the wall time it does not grow when other programs share the machine.
            auto start = std::chrono::steady_clock::now();
            double cpuStart = ProcessCpuMilliseconds();
            for (int i = 0; i < options.repeat; ++i) {
                DrawOffscreen(session.world(), frame, target);
                glFinish();
            }
            double cpu = ProcessCpuMilliseconds() - cpuStart;
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            err << "duopack shot: " << w << "x" << h << ", " << frame.scene().drawnObjects() << " objects ("
                << frame.scene().culledObjects() << " outside the view), " << frame.interface().drawnElements()
                << " interface elements: " << ms / options.repeat << " ms per frame drawn, "
                << cpu / options.repeat << " ms of processor time (" << options.repeat << " frames)\n";
        }
        if (!engine::gl::WritePng(picture, options.out)) {
            err << "duopack shot: cannot write " << options.out << "\n";
            status = 4;
        }
    }
    return status;
}

}  // namespace app::play
