#pragma once

// An Xvfb server of the test's own, on the first free display number from :90 up, with a
// 1280x1024 screen (24-bit true colour unless asked otherwise) and no TCP listener. Each test
// process has its own, so tests run in parallel without sharing a screen, a pointer or a keyboard
// focus.

#include "support/child_process.h"

#include <memory>
#include <optional>
#include <string>

namespace test_support {

struct ScreenOptions {
    // Published as the Xft.dpi resource before any client starts; unset leaves none.
    std::optional<int> dpi;
    // Bits a pixel of the root window holds (8 is a palette, the rest true colour).
    int depth = 24;
    // Screens of the same size and depth, as one server may drive several (":N.1" names the
    // second).
    int screens = 1;
    // The screen's size in millimetres, as the server reports it, at this density.
    int physical_dpi = 96;
    // A black root window instead of the server's grey weave, so that nothing on the screen
    // before a program draws looks like a picture of its own.
    bool black_root = false;
    // The screen's size in pixels; 0 for the usual 1280 by 1024.
    int width = 0;
    int height = 0;
};

class XServer {
public:
    static constexpr int screen_width = 1280;
    static constexpr int screen_height = 1024;

    // Writes its log and resources into `folder`. Throws std::runtime_error when no server
    // could be started.
    XServer(const std::string& folder, const ScreenOptions& = {});
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    int number() const { return m_number; }
    std::string display_name() const { return ":" + std::to_string(m_number); }
    pid_t pid() const { return m_process->pid(); }
    std::string log() const { return m_process->read_stderr(); }

private:
    void publish_dpi(const std::string& folder, int dpi);

    std::unique_ptr<ChildProcess> m_process;
    int m_number = -1;
};

} // namespace test_support
