/*
 * Adapts the test_support X classes to the bench's XvfbServer and XClient, turning their images
 * and colours into packed integers. Coordinates are relative to the window passed in, and the
 * pointer methods convert them to root coordinates before sending input. An empty image comes back
 * as nullopt from pixel and as an empty vector from pixels.
 */
#include "startup_x11.h"

#include "support/x_display.h"
#include "support/x_input.h"
#include "support/x_server.h"

#include <filesystem>

namespace bench {
namespace {

test_support::ScreenOptions black_screen() {
    test_support::ScreenOptions options;
    options.black_root = true;
    return options;
}

// Red 0x20, green 0x40 and blue 0x60 pack into 0x204060, the form callers compare with.
std::uint32_t rgb_of(test_support::Rgb colour) {
    return std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
}

} // namespace

// The log's name is the server's own, so it lands where the driver says.
XvfbServer::XvfbServer(const std::string& log_path)
    : m_server(std::make_unique<test_support::XServer>(
          std::filesystem::path(log_path).parent_path().string(), black_screen())),
      m_name(m_server->display_name()) {}

XvfbServer::~XvfbServer() = default;

// The input object is built on *m_display, so the display must be created first.
XClient::XClient(const std::string& display_name)
    : m_display(std::make_unique<test_support::XDisplay>(display_name)),
      m_input(std::make_unique<test_support::XInput>(*m_display)) {}

XClient::~XClient() = default;

bool XClient::has_window_manager() const {
    return m_display->window_property(m_display->root(), "_NET_SUPPORTING_WM_CHECK").has_value();
}

std::optional<XClient::WindowId> XClient::find_window(const std::string& title) const {
    return m_display->find_window(title);
}

std::optional<std::uint32_t> XClient::pixel(WindowId window, int x, int y) const {
    const test_support::Image image = m_display->read_back(window, {x, y, 1, 1});
    if (image.empty())
        return std::nullopt;
    return rgb_of(image.at(0, 0));
}

std::vector<std::uint32_t> XClient::pixels(WindowId window, const Rect& area) const {
    // The result is as long as the image read back, so callers that index it must check its size.
    const test_support::Image image = m_display->read_back(window, area);
    std::vector<std::uint32_t> result;
    result.reserve(image.pixels().size());
    for (const test_support::Rgb colour : image.pixels())
        result.push_back(rgb_of(colour));
    return result;
}

void XClient::click(WindowId window, int x, int y) const {
    // When the position cannot be converted no click is sent and nothing is reported, so callers
    // must judge by what appears on the screen.
    if (const auto on_root = m_display->to_root(window, {x, y}))
        m_input->click(*on_root);
}

void XClient::move(WindowId window, int x, int y) const {
    if (const auto on_root = m_display->to_root(window, {x, y}))
        m_input->move_to(*on_root);
}

} // namespace bench
