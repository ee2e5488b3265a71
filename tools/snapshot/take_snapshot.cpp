#include "take_snapshot.h"

#include "Unit1.h"
#include "platform/gdi/pixel_view.h"
#include "platform/gdi/system_colours.h"
#include "platform/ui/headless/headless_backend.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window.h"
#include "platform/vcl/controls/run_program.h"
#include "program.h"

#include <algorithm>

namespace snapshot {

namespace {

// The name the program has on the desktop; its error boxes take their caption from it.
constexpr const char* program_path = "transparent-bitmap";

SnapshotError refused(std::string message) {
    return {SnapshotError::Kind::Refused, std::move(message)};
}

SnapshotError failed(std::string message) {
    return {SnapshotError::Kind::Failed, std::move(message)};
}

std::string one_line(std::string text) {
    std::ranges::replace(text, '\n', ' ');
    return text;
}

// Plays the scene on the display, one action each time the program has handled and painted
// everything before and waits for input. Stopping leaves the program without input, which
// ends it with exit code 1.
class ScenePlayer {
public:
    ScenePlayer(const Scene& scene, ui::HeadlessBackend& display)
        : m_scene(scene), m_display(display) {}

    void on_idle();

    [[nodiscard]] bool saw_window() const { return m_saw_window; }
    [[nodiscard]] std::optional<Picture>& picture() { return m_picture; }
    [[nodiscard]] const std::optional<SnapshotError>& error() const { return m_error; }

private:
    [[nodiscard]] bool last_click_chose_its_item();
    void click_item(ui::BackendWindowId, int number);
    [[nodiscard]] Picture client_area(ui::BackendWindowId) const;

    const Scene& m_scene;
    ui::HeadlessBackend& m_display;
    std::size_t m_clicked = 0;
    bool m_saw_window = false;
    std::optional<Picture> m_picture;
    std::optional<SnapshotError> m_error;
};

void ScenePlayer::on_idle() {
    // A box means start-up or a handler failed; the picture would not be the program's.
    if (m_picture || m_error || !m_display.message_boxes().empty() || !Form1)
        return;
    const ui::BackendWindowId window = Form1->top_level()->id();
    if (!m_display.is_shown(window))
        return;
    m_saw_window = true;
    if (!last_click_chose_its_item())
        return;
    if (m_clicked < m_scene.steps.size())
        return click_item(window, m_scene.steps[m_clicked++]);
    m_picture = client_area(window);
    m_display.request_close(window);
}

// A click the selector did not take as a choice would make a picture of the wrong step.
bool ScenePlayer::last_click_chose_its_item() {
    if (m_clicked == 0)
        return true;
    const int number = m_scene.steps[m_clicked - 1];
    const int index = Form1->RadioGroup1->ItemIndex();
    if (index == number - 1)
        return true;
    m_error = failed("clicking item " + std::to_string(number) +
                     " did not choose it: the selector's ItemIndex is " + std::to_string(index));
    return false;
}

void ScenePlayer::click_item(ui::BackendWindowId window, int number) {
    const auto items = Form1->RadioGroup1->Buttons();
    if (std::size_t(number) > items.size()) {
        m_error = refused("there is no item " + std::to_string(number) + ": the selector has " +
                          std::to_string(items.size()));
        return;
    }
    const ui::Window* item = items[std::size_t(number - 1)]->window();
    // The middle of what is in view of it: at high densities the scroll bar covers its right.
    const ui::Rect seen = ui::Rect::at(item->origin_in_framebuffer(), item->size())
                              .intersected(item->clip_in_framebuffer());
    const ui::Point centre = seen.center();
    if (!item->is_visible_in_tree() || seen.is_empty()) {
        m_error = refused("item " + std::to_string(number) + " is out of sight in the window");
        return;
    }
    m_display.press(window, centre);
    m_display.release(window, centre);
}

Picture ScenePlayer::client_area(ui::BackendWindowId window) const {
    Picture picture(m_display.geometry(window).client.size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.set({x, y}, gdi::pixel_from_colorref(m_display.pixel(window, {x, y})));
    }
    return picture;
}

} // namespace

Snapshot take_snapshot(const Scene& scene) {
    ui::HeadlessBackend display;
    display.set_dpi(scene.dpi);
    gdi::reset_system_colours();
    if (scene.text_colour)
        gdi::set_system_colour(COLOR_WINDOWTEXT, *scene.text_colour);
    ScenePlayer player(scene, display);
    display.set_idle_handler([&] { player.on_idle(); });

    const int exit_code = vcl::run_program(
        display, {.program_path = program_path, .message_box_observer = &display}, app::program);
    gdi::reset_system_colours();

    if (!display.message_boxes().empty()) {
        const std::string text = one_line(display.message_boxes().front().text);
        return {.error = failed(player.saw_window() ? "the program showed an error: " + text
                                                    : "the program did not start: " + text)};
    }
    if (player.error())
        return {.error = player.error()};
    if (!player.picture() || exit_code != 0)
        return {.error = failed("the program ended with exit code " + std::to_string(exit_code) +
                                (player.picture() ? "" : " before its window was taken"))};
    return {.picture = std::move(player.picture())};
}

} // namespace snapshot
