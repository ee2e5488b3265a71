/*
 * Flattens the usable pictures into one stream of items and sends it to the X server in pieces,
 * the first replacing the property and the later ones appending to it.
 */
#include "x11_window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <vector>

namespace ui {

namespace {

constexpr std::size_t items_a_request = 16 * 1024;

// Xlib takes the items of a 32-bit property as longs, whatever their width.
class PropertyWriter {
public:
    PropertyWriter(Display* display, Window window)
        : m_display(display), m_window(window),
          m_property(XInternAtom(display, "_NET_WM_ICON", False)) {
        m_items.reserve(items_a_request);
    }

    // A full buffer goes out at once: a picture of 256 × 256 makes 65538 items, so four requests
    // of 16384 and a last one of 2 from finish().
    void put(std::uint32_t item) {
        m_items.push_back(static_cast<long>(item));
        if (m_items.size() == items_a_request)
            send();
    }

    void finish() {
        // While the mode is still Replace nothing has been sent, so even an empty list goes out to
        // clear the old value.
        if (!m_items.empty() || m_mode == PropModeReplace)
            send();
    }

private:
    void send() {
        XChangeProperty(m_display, m_window, m_property, XA_CARDINAL, 32, m_mode,
                        reinterpret_cast<const unsigned char*>(m_items.data()),
                        static_cast<int>(m_items.size()));
        m_mode = PropModeAppend;
        m_items.clear();
    }

    Display* m_display;
    Window m_window;
    Atom m_property;
    int m_mode = PropModeReplace;
    std::vector<long> m_items;
};

bool is_whole(const IconImage& icon) {
    // Both sides are checked to be positive first, since a negative one would become a huge number
    // when cast to size_t.
    return icon.size.width > 0 && icon.size.height > 0 &&
           icon.argb.size() == std::size_t(icon.size.width) * std::size_t(icon.size.height);
}

} // namespace

void set_x11_window_icon(Display* display, unsigned long window, std::span<const IconImage> icons) {
    bool any = false;
    for (const IconImage& icon : icons)
        any = any || is_whole(icon);
    if (!any) {
        XDeleteProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False));
        return;
    }
    PropertyWriter writer(display, window);
    for (const IconImage& icon : icons) {
        if (!is_whole(icon))
            continue;
        writer.put(static_cast<std::uint32_t>(icon.size.width));
        writer.put(static_cast<std::uint32_t>(icon.size.height));
        for (std::uint32_t pixel : icon.argb)
            writer.put(pixel);
    }
    writer.finish();
}

} // namespace ui
