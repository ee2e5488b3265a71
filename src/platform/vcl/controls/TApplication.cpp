/*
 * Ties the application object to the window system: its constructor installs an error reporter and
 * an after-message hook, and its destructor takes both out again. Errors from message handling
 * arrive at HandleException, become text in exception_message and end in show_error_box, which
 * shows one box at a time. Resources are looked up in the table given at start before the built-in
 * ones.
 */
#include "TApplication.h"

#include "platform/ui/message_box/message_box.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/graphics/TBitmapCanvas.h"
#include "platform/vcl/graphics/exceptions.h"
#include "platform/vcl/readers/resource.h"

#include <cassert>
#include <iostream>
#include <new>

namespace vcl {

TApplication* Application = nullptr;

// Rethrows the error to find its type, so the order of the handlers matters: the specific ones
// must stand before std::exception, which would otherwise catch bad_alloc first.
std::string exception_message(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        // The library's own name for it ("std::bad_alloc") tells a user nothing.
        return std::string(SOutOfResources);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Exception inconnue";
    }
}

TApplication::TApplication(std::string_view program_path, ResourceTable resources)
    : TComponent(nullptr), m_resources(std::move(resources)),
      m_title(title_from_program_path(program_path)) {
    assert(!Application);
    // If the icon cannot be read this throws before the reporter, which captures this, and the
    // global pointer are set, so neither is left pointing at a dead object.
    if (auto icon = find_resource("MAINICON"))
        m_icon.load_from_bytes(*icon);
    auto& system = ui::WindowSystem::the();
    system.set_error_reporter([this](std::exception_ptr error) { HandleException(error); });
    m_release_hook = system.add_after_message_hook(release_bitmap_contexts);
    Application = this;
}

TApplication::~TApplication() {
    // The forms go first, while the title, the icon and the global Application still exist; left
    // to the base destructor, they would go after this class's members.
    DestroyComponents();
    auto& system = ui::WindowSystem::the();
    system.remove_after_message_hook(m_release_hook);
    system.set_error_reporter({});
    Application = nullptr;
}

int TApplication::Run() {
    if (!m_main_form)
        return 0;
    m_main_form->Show();
    return ui::WindowSystem::the().run();
}

void TApplication::Terminate() {
    // Further calls do nothing, so the quit request is posted once.
    if (m_terminated)
        return;
    m_terminated = true;
    ui::WindowSystem::the().post_quit(0);
}

void TApplication::ShowException(const std::exception& error) {
    auto* exception = dynamic_cast<const Exception*>(&error);
    show_error_box(m_title, exception ? exception->Message() : error.what());
}

void TApplication::HandleException(std::exception_ptr error) {
    // The message is taken inside the catch, the box shown outside it: the box runs a loop.
    show_error_box(m_title, exception_message(error));
}

std::optional<std::span<const std::uint8_t>>
TApplication::find_resource(std::string_view name) const {
    if (auto it = m_resources.find(name); it != m_resources.end())
        return std::span<const std::uint8_t>(it->second);
    return vcl::find_resource(name);
}

void TApplication::release_resource(std::string_view name) const {
    // Follows the order of find_resource: a table entry hides a built-in resource of the same
    // name, so that one's pages were not read through here.
    if (!m_resources.contains(name))
        release_resource_pages(name);
}

std::string title_from_program_path(std::string_view path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // path. "/opt/MyTool.v2.bin" gives "MyTool" and, after the loop, "Mytool"; only A to Z are
    // changed.
    std::string_view name = path.substr(path.find_last_of('/') + 1);
    std::string title(name.substr(0, name.find('.')));
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = char(title[i] - 'A' + 'a');
    }
    return title;
}

void show_error_box(std::string_view caption, std::string_view text, ui::MessageBox::Echo echo) {
    // A failure while a box is already up (a repaint behind it, under a lasting shortage)
    // would stack box upon box: the user is reading one already, so the rest go to the log.
    static bool s_box_open = false;
    if (s_box_open) {
        std::cerr << caption << ": " << text << '\n';
        return;
    }
    s_box_open = true;
    TForm* main_form = Application ? Application->MainForm() : nullptr;
    // A hidden or missing main form gives the box no owner, as happens for an error before Run()
    // shows the form.
    ui::TopLevelWindow* owner =
        main_form && main_form->Visible() ? main_form->top_level() : nullptr;
    (void)ui::MessageBox::show(owner, caption, text, ui::MessageBox::Icon::Stop, echo);
    s_box_open = false;
}

} // namespace vcl
