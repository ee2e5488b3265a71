#pragma once

// A modal message box: one call shows it, runs a nested loop until the user answers, and
// returns the answer. Meanwhile every other window still paints, but its input is dropped.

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

    // `owner` may be null (before the program has a window); the box is then centred on the
    // screen.
    static Result show(TopLevelWindow* owner, std::string_view caption, std::string_view text,
                       Icon = Icon::None);
};

} // namespace ui
