#pragma once

// A modal message box: one call shows it, runs a nested loop until the user answers, and
// returns the answer. Meanwhile every other window still paints, but its input is dropped.
// A box that cannot make the font of its words is not opened at all: it would be waited on
// without saying what it asks.

#include "platform/ui/forward.h"
#include "platform/ui/message_box_icon.h"

#include <cstdint>
#include <string_view>

namespace ui {

class MessageBox {
public:
    enum class Result : std::uint8_t {
        None, // the box could not be shown, or the loop ended first (quit, display gone)
        Ok,
    };
    using Icon = MessageBoxIcon;
    // When the message goes to standard error as well, in one line: only when the box cannot
    // show it (no font, no window), or always (a failure at start, whose box may be unable to
    // show its text for other reasons, or be shown to nobody).
    enum class Echo : std::uint8_t { WhenUnshown, Always };

    // `owner` may be null (before the program has a window); the box is then centred on the
    // screen.
    static Result show(TopLevelWindow* owner, std::string_view caption, std::string_view text,
                       Icon = Icon::None, Echo = Echo::WhenUnshown);
};

} // namespace ui
