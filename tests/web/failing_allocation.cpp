// What the test build of the browser program adds to it: the page can make the graphics
// layer's next allocation of bitmap pixels fail, through the layer's own fault injection, so
// that the step which needs them raises as on a machine out of memory, and the test sees the
// program's message box drawn on the canvas and answered.

#include "platform/gdi/fault_injection.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void tb_fail_next_bitmap_allocation() {
    gdi::fail_allocation(gdi::Resource::BitmapPixels);
}
