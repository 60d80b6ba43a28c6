/*
 * Turns a play into script lines, holding stepped frames back as a count until the next request,
 * flush or destruction writes them.
 */
#include "app/play/play_recorder.h"

#include <ostream>

namespace app::play {

void PlayRecorder::Request(const OrderedJson& request) {
    Flush();
    // Invalid UTF-8 is written as replacement characters, where the default handler would throw.
    out_ << request.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
    out_.flush();
}

void PlayRecorder::Steps(int64_t frames) {
    pendingFrames_ += frames;
}

void PlayRecorder::Flush() {
    if (pendingFrames_ == 0) return;
    OrderedJson step = {{"cmd", "step"}, {"frames", pendingFrames_}};
    pendingFrames_ = 0;
    out_ << step.dump() << '\n';
    out_.flush();
}

}  // namespace app::play
