/*
 * Writes events and rectangles as the short strings the tests compare, and sets up and checks the
 * fixture they share. A probe puts its name before the text made here, so tests match this wording
 * letter for letter, as in "child resize 30x20". The fixture counts graphics objects before its
 * display and window system exist, and compares that count at the end.
 */
#include "ui_test.h"

#include "support/key_name.h"

namespace ui::test {
namespace {

std::string modifiers_of(Modifiers modifiers) {
    std::string text;
    if (modifiers.contains(Modifier::Shift))
        text += "+shift";
    if (modifiers.contains(Modifier::Control))
        text += "+ctrl";
    if (modifiers.contains(Modifier::Alt))
        text += "+alt";
    return text;
}

std::string point(Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

} // namespace

std::string describe(const Rect& r) {
    return point(r.origin()) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

std::string describe(const Event& event) {
    using Type = Event::Type;
    // These casts are unchecked, so a case may only use the one that fits its event type.
    const auto mouse = [&] { return static_cast<const MouseEvent&>(event); };
    const auto key = [&] { return static_cast<const KeyEvent&>(event); };
    switch (event.type()) {
    case Type::Paint:
        return "paint " + describe(static_cast<const PaintEvent&>(event).rect());
    case Type::MouseDown:
        // Modifiers are written for mouse down and key down only: with Shift held, a click at 5,5
        // gives "down 5,5+shift", then "up 5,5".
        return "down " + point(mouse().position()) + modifiers_of(mouse().modifiers());
    case Type::MouseUp:
        return "up " + point(mouse().position());
    case Type::MouseMove:
        return "move " + point(mouse().position());
    case Type::DoubleClick:
        return "double " + point(mouse().position());
    case Type::Wheel:
        return "wheel " + point(static_cast<const WheelEvent&>(event).delta());
    case Type::KeyDown:
        return "keydown " + test_support::key_name(key().key()) + modifiers_of(key().modifiers());
    case Type::KeyUp:
        return "keyup " + test_support::key_name(key().key());
    case Type::FocusIn:
        return "focusin";
    case Type::FocusOut:
        return "focusout";
    case Type::Resize: {
        const Size size = static_cast<const ResizeEvent&>(event).size();
        return "resize " + std::to_string(size.width) + "x" + std::to_string(size.height);
    }
    case Type::Close:
        return "close";
    case Type::Activate:
        return "activate";
    case Type::Deactivate:
        return "deactivate";
    }
    return "?";
}

UiTest::UiTest() : m_system(m_display) {
    m_system.add_message_box_observer(m_display);
}

// Windows held by a derived fixture are already destroyed here, but m_system and m_display are
// not, so graphics objects those two still hold count as well.
UiTest::~UiTest() {
    EXPECT_EQ(gdi::live_objects(), m_live_objects) << "graphics objects leaked";
}

// With the 4-pixel border and 19-pixel caption, a client of 120x80 gives an outer rectangle of
// 128x107 at (96, 77).
Rect outer_for(Size client) {
    return standard_frame.outer_of(Rect::at({100, 100}, client));
}

} // namespace ui::test
