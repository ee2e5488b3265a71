#include "message_box.h"

#include "message_box_window.h"
#include "message_font.h"
#include "platform/ui/message_box_observer.h"
#include "platform/ui/window_system.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace ui {

MessageBox::Result MessageBox::show(TopLevelWindow* owner, std::string_view caption,
                                    std::string_view text, Icon icon, Echo echo) {
    WindowSystem& system = WindowSystem::the();
    // Tried once more, as its window is below: a shortage may be passing.
    gdi::OwnedObject font = create_message_font(system.dpi());
    if (!font)
        font = create_message_font(system.dpi());
    // Without its font the box would show an icon and a button with no word on either, and be
    // waited on by a user who cannot know what it asks: it is not opened, and its message goes
    // to standard error with the reason.
    if (!font) {
        std::cerr << caption << ": " << text << " (no font could be made to show this message)\n";
        return Result::None;
    }
    const bool echoed = echo == Echo::Always;
    if (echoed)
        std::cerr << caption << ": " << text << '\n';
    const MessageBoxLayout layout =
        lay_out_message_box(font.get(), caption, text, icon, system.dpi());
    bool answered = false;
    {
        // A box whose window cannot get its pixels is tried once more (a passing shortage);
        // failing again, its message goes to standard error rather than nowhere.
        std::optional<MessageBoxWindow> box;
        for (int attempt = 0; attempt < 2 && !(box && box->is_open()); ++attempt)
            box.emplace(owner, caption, icon, font.get(), layout);
        if (!box->is_open()) {
            if (!echoed)
                std::cerr << caption << ": " << text << '\n';
            return Result::None;
        }
        box->show();
        system.tell_message_box_shown(
            {box->id(), std::string(caption), std::string(text), icon, box->button().rect()});
        answered = system.run_modal(*box, [&box] { return box->is_done(); });
    }
    // Without a window manager nobody else gives the keyboard back to the owner, if it is
    // still there: the nested loop may have closed it.
    const auto& windows = system.top_levels();
    if (owner && std::find(windows.begin(), windows.end(), owner) != windows.end() &&
        owner->is_visible())
        owner->activate();
    return answered ? Result::Ok : Result::None;
}

} // namespace ui
