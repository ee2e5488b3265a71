#pragma once

// Watching the message boxes the window system runs, for whoever answers them itself: the
// scripted display does, and tests read what the boxes said. An observer registers with the
// window system (WindowSystem::add_message_box_observer); a display on a desktop has no use
// for it.

#include "message_box_icon.h"
#include "platform/ui/backend.h"

#include <string>

namespace ui {

// A message box about to run.
struct MessageBoxRecord {
    BackendWindowId window = 0;
    std::string caption;
    std::string text;
    MessageBoxIcon icon = MessageBoxIcon::None;
    Rect button; // the OK button, in the box's client coordinates
};

class MessageBoxObserver {
public:
    virtual void message_box_shown(const MessageBoxRecord&) = 0;

protected:
    ~MessageBoxObserver() = default;
};

} // namespace ui
