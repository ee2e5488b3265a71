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
    const gdi::OwnedObject font = create_message_font(system.dpi());
    // Without its font the box shows an icon and a button with no word on either: the message
    // goes to standard error, and the box still opens to be answered.
    if (!font)
        std::cerr << caption << ": " << text << " (no font could be made to show this message)\n";
    else if (echo == Echo::Always)
        std::cerr << caption << ": " << text << '\n';
    const bool echoed = !font || echo == Echo::Always;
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
