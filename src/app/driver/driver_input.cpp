// The driver's input commands: click, tap, touch, drag, key.

#include "app/driver/driver.h"
#include "app/driver/driver_args.h"
#include "platform/core/world.h"

namespace app {

OrderedJson Driver::CmdClick(const OrderedJson& r) {
    Address(r);
    Fail("click: the interface layer is not available in this build");
}
OrderedJson Driver::CmdTap(const OrderedJson& r) {
    Address(r);
    Fail("tap: the interface layer is not available in this build");
}
OrderedJson Driver::CmdTouch(const OrderedJson&) { Fail("touch: input is not available in this build"); }
OrderedJson Driver::CmdDrag(const OrderedJson&) { Fail("drag: input is not available in this build"); }
OrderedJson Driver::CmdKey(const OrderedJson&) { Fail("key: input is not available in this build"); }

}  // namespace app
