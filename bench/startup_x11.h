#pragma once

// The X side of the desktop figures: an Xvfb server of the driver's own and a connection to
// it that finds a program's window by its caption, reads back what the window shows and
// clicks in it through XTest, with or without a window manager. Both are the tests' own X
// client (tests/support), in the terms the driver counts in.

#include "support/image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test_support {
class XDisplay;
class XInput;
class XServer;
} // namespace test_support

namespace bench {

using Rect = test_support::Rect;

class XvfbServer {
public:
    // Writes its log to `log_path`. Throws std::runtime_error when Xvfb cannot be started.
    explicit XvfbServer(const std::string& log_path);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    [[nodiscard]] const std::string& display_name() const { return m_name; }

private:
    std::unique_ptr<test_support::XServer> m_server;
    std::string m_name;
};

class XClient {
public:
    using WindowId = unsigned long;

    // Throws std::runtime_error when it cannot connect.
    explicit XClient(const std::string& display_name);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // Whether a window manager has said it runs (_NET_SUPPORTING_WM_CHECK on the root).
    [[nodiscard]] bool has_window_manager() const;
    // The viewable top-level window with this caption, if there is one now: a child of the
    // root, or of a window manager's frame.
    [[nodiscard]] std::optional<WindowId> find_window(const std::string& title) const;
    // The pixel as 0xRRGGBB, in the window's coordinates; nullopt while it cannot be read.
    [[nodiscard]] std::optional<std::uint32_t> pixel(WindowId, int x, int y) const;
    // The pixels of a rectangle, rows top first; empty while they cannot be read.
    [[nodiscard]] std::vector<std::uint32_t> pixels(WindowId, const Rect&) const;
    // Moves the pointer there and clicks the left button.
    void click(WindowId, int x, int y) const;
    // Moves the pointer there only.
    void move(WindowId, int x, int y) const;

private:
    std::unique_ptr<test_support::XDisplay> m_display;
    std::unique_ptr<test_support::XInput> m_input;
};

} // namespace bench
