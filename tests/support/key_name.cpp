/*
 * Names the listed special keys through a switch, then turns codes in the ten-digit and 26-letter
 * ranges into one character by their distance from Digit0 or A, which relies on those codes being
 * consecutive; any other key prints as its number.
 */
#include "support/key_name.h"

namespace test_support {

std::string key_name(ui::Key key) {
    using ui::Key;
    switch (key) {
    case Key::Tab:
        return "Tab";
    case Key::Enter:
        return "Enter";
    case Key::Escape:
        return "Escape";
    case Key::Space:
        return "Space";
    case Key::Left:
        return "Left";
    case Key::Up:
        return "Up";
    case Key::Right:
        return "Right";
    case Key::Down:
        return "Down";
    default:
        break;
    }
    const int code = int(key);
    if (code >= int(Key::Digit0) && code <= int(Key::Digit0) + 9)
        return std::string(1, char('0' + code - int(Key::Digit0)));
    if (code >= int(Key::A) && code < int(Key::A) + 26)
        return std::string(1, char('A' + code - int(Key::A)));
    return "key " + std::to_string(code);
}

} // namespace test_support
