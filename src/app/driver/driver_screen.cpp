// The driver's look at the device: the screen resolution and the quality settings.

#include "app/driver/driver.h"
#include "app/driver/driver_args.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"
#include "platform/screen/screen_system.h"

namespace app {

// The optional resize is applied first, so every value in the answer is read after it. Without
// "size" the command only reports.
OrderedJson Driver::CmdScreen(const OrderedJson& r) {
    engine::ScreenSystem& screen = engine::ScreenSystem::Of(*world_);
    if (const OrderedJson* size = Member(r, "size")) {
        if (!size->is_array() || size->size() != 2) Fail("argument \"size\" must be [width, height]");
        // The pair is given member names so that IntArg can check each number like an ordinary
        // argument: [540, 960] becomes width 540 and height 960, each held to 1 through 16384.
        const OrderedJson wh = {{"width", (*size)[0]}, {"height", (*size)[1]}};
        const int64_t w = IntArg(wh, "width", {}, 1, 16384), h = IntArg(wh, "height", {}, 1, 16384);
        // The device's own screen, as the phone reports it (not a request of the game's).
        world_->SetScreenSize({float(w), float(h)});
    }
    // The enumerator's value is the index into its name list, so this needs enums numbered from 0
    // without gaps, in the order of their names.
    auto name = [](auto e) { return std::string(engine::EnumNames(e)[size_t(e)]); };
    OrderedJson requests = OrderedJson::array();
    for (const engine::ResolutionRequest& q : screen.resolutionRequests())
        requests.push_back({{"width", q.width}, {"height", q.height}, {"mode", name(q.mode)},
                            {"refreshRate", q.refreshRate}});
    // The quality settings list their own fields, so one added to Fields() appears in the answer
    // with no change here.
    engine::FieldList fields;
    screen.quality().Fields(fields);
    OrderedJson quality = OrderedJson::object();
    for (std::string_view field : fields.Names()) {
        engine::Json v;
        fields.Get(field, v);
        quality[std::string(field)] = ToOrdered(v);
    }
    return {{"width", screen.width()},
            {"height", screen.height()},
            {"mode", name(screen.fullScreenMode())},
            {"refreshRate", screen.refreshRate()},
            {"webBuild", screen.IsWebBuild()},
            {"requests", requests},
            {"quality", quality}};
}

}  // namespace app
