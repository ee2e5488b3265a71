#pragma once

// The application: it owns the program's forms, carries the title and icon they show, runs
// the message loop for the main form (the first form made), and shows in a box every error
// that escapes the handling of a message, after which the loop goes on.
//
// There is one at a time, reached through the global Application while it lives; run_program
// makes it.

#include "TComponent.h"
#include "TForm.h"
#include "platform/ui/message_box/message_box.h"
#include "platform/vcl/graphics/TIcon.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

// Resources found before those built into the program, by name.
using ResourceTable = std::map<std::string, std::vector<std::uint8_t>, std::less<>>;

class TApplication : public TComponent {
public:
    // Needs the window system. Takes the title from the program file's name and the icon from
    // the resource MAINICON, if there is one; throws EInvalidGraphic if it cannot be read.
    explicit TApplication(std::string_view program_path, ResourceTable = {});
    ~TApplication() override;

    [[nodiscard]] const std::string& Title() const { return m_title; }
    void set_Title(std::string title) { m_title = std::move(title); }
    [[nodiscard]] const TIcon& Icon() const { return m_icon; }
    [[nodiscard]] TForm* MainForm() const { return m_main_form; }

    // No start-up hook is installed, so there is nothing to do.
    void Initialize() {}

    // Makes a form owned by the application, Reference pointing at it from the start, and
    // builds it from its stored description; the first form made is the main form. If the
    // building fails, Reference is reset, the half-built form destroyed and the error thrown
    // on.
    template <std::derived_from<TForm> T>
    void CreateForm(T*& Reference) {
        Reference = new T(this);
        try {
            Reference->load_stored_description();
        } catch (...) {
            delete std::exchange(Reference, nullptr);
            throw;
        }
        if (!m_main_form)
            m_main_form = Reference;
    }

    // Shows the main form at its stored place and size and activates it, then handles
    // messages until the quit request; returns the exit code it carries.
    int Run();
    // Posts the quit request, exit code 0.
    void Terminate();
    [[nodiscard]] bool Terminated() const { return m_terminated; }

    // A modal box with the exception's message, the title as caption, an OK button and the
    // stop icon.
    void ShowException(const std::exception&);
    // ShowException for anything thrown.
    void HandleException(std::exception_ptr);

    [[nodiscard]] std::optional<std::span<const std::uint8_t>>
    find_resource(std::string_view name) const;
    // Once a resource read once has been read: a built-in one's pages go back to the system
    // (release_resource_pages); one of the table given at start stays as it is, its owner's.
    void release_resource(std::string_view name) const;

private:
    ResourceTable m_resources;
    std::string m_title;
    TIcon m_icon;
    TForm* m_main_form = nullptr;
    bool m_terminated = false;
    std::uint64_t m_release_hook = 0;
};

extern TApplication* Application;

// The title a program gets from its file: the name without its folder, cut at its first
// full stop, every letter after the first in lower case.
[[nodiscard]] std::string title_from_program_path(std::string_view path);

// What an error box says of anything thrown: the message of an Exception, what() of another.
[[nodiscard]] std::string exception_message(std::exception_ptr);

// The one error box of the class library, over the application's main form if it shows.
void show_error_box(std::string_view caption, std::string_view text,
                    ui::MessageBox::Echo = ui::MessageBox::Echo::WhenUnshown);

} // namespace vcl
