#pragma once

// A display in memory that a test keeps while the program owns the window system: everything
// goes to a HeadlessBackend that outlives the program, and every presented pixel is mirrored
// in a plain array per window, so that whole areas can be compared without a call per pixel.

#include "platform/ui/headless/headless_backend.h"

#include <cstdint>
#include <map>
#include <vector>

namespace reliability {

class ObservedDisplay final : public ui::Backend, public ui::MessageBoxObserver {
public:
    explicit ObservedDisplay(ui::HeadlessBackend& display) : m_display(display) {}

    struct Screen {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels; // 0x00RRGGBB, as last presented
        std::uint64_t presents = 0;

        [[nodiscard]] std::uint32_t at(int x, int y) const {
            return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        }
    };
    // The mirror of a window's client area; an empty one for an unknown window.
    [[nodiscard]] const Screen& screen(ui::BackendWindowId) const;

    std::optional<ui::BackendWindowId> create_window(const ui::WindowRequest&) override;
    void destroy_window(ui::BackendWindowId) override;
    void set_title(ui::BackendWindowId id, std::string_view title) override {
        m_display.set_title(id, title);
    }
    void set_icon(ui::BackendWindowId id, std::span<const ui::IconImage> icons) override {
        m_display.set_icon(id, icons);
    }
    void set_outer_rect(ui::BackendWindowId, const ui::Rect&) override;
    [[nodiscard]] ui::WindowGeometry geometry(ui::BackendWindowId id) const override {
        return m_display.geometry(id);
    }
    void show(ui::BackendWindowId id) override { m_display.show(id); }
    void hide(ui::BackendWindowId id) override { m_display.hide(id); }
    void activate(ui::BackendWindowId id) override { m_display.activate(id); }
    [[nodiscard]] std::optional<ui::Surface> surface(ui::BackendWindowId id) override {
        return m_display.surface(id);
    }
    void present(ui::BackendWindowId, const gdi::PixelView&, std::span<const ui::Rect>) override;
    [[nodiscard]] bool has_pending_event() override { return m_display.has_pending_event(); }
    [[nodiscard]] std::optional<ui::BackendEvent> wait_event() override;
    void wake() override { m_display.wake(); }
    [[nodiscard]] std::chrono::steady_clock::time_point now() const override {
        return m_display.now();
    }
    [[nodiscard]] std::optional<ui::BackendEvent>
    wait_event_until(std::chrono::steady_clock::time_point deadline) override;
    [[nodiscard]] int dpi() const override { return m_display.dpi(); }
    [[nodiscard]] ui::Rect screen_rect() const override { return m_display.screen_rect(); }
    void message_box_shown(const ui::MessageBoxRecord& box) override {
        m_display.message_box_shown(box);
    }

private:
    std::optional<ui::BackendEvent> observed(std::optional<ui::BackendEvent>);
    // The mirror follows the client size, as the display's own pixels do.
    void fit(ui::BackendWindowId);

    ui::HeadlessBackend& m_display;
    std::map<ui::BackendWindowId, Screen> m_screens;
};

} // namespace reliability
