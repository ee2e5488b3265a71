#pragma once

// A display that the program's window system takes as its own while the snapshot keeps it:
// the window system destroys its backend when the program ends, and the snapshot still reads
// what the display recorded afterwards.

#include "platform/ui/backend.h"

namespace snapshot {

class LentDisplay final : public ui::Backend {
public:
    explicit LentDisplay(ui::Backend& display) : m_display(display) {}

    std::optional<ui::BackendWindowId> create_window(const ui::WindowRequest& request) override {
        return m_display.create_window(request);
    }
    void destroy_window(ui::BackendWindowId id) override { m_display.destroy_window(id); }
    void set_title(ui::BackendWindowId id, std::string_view title) override {
        m_display.set_title(id, title);
    }
    void set_icon(ui::BackendWindowId id, const ui::IconImage& icon) override {
        m_display.set_icon(id, icon);
    }
    void set_outer_rect(ui::BackendWindowId id, const ui::Rect& outer) override {
        m_display.set_outer_rect(id, outer);
    }
    ui::WindowGeometry geometry(ui::BackendWindowId id) const override {
        return m_display.geometry(id);
    }
    void show(ui::BackendWindowId id) override { m_display.show(id); }
    void hide(ui::BackendWindowId id) override { m_display.hide(id); }
    void activate(ui::BackendWindowId id) override { m_display.activate(id); }
    void present(ui::BackendWindowId id, const gdi::PixelView& pixels,
                 std::span<const ui::Rect> rects) override {
        m_display.present(id, pixels, rects);
    }
    bool has_pending_event() override { return m_display.has_pending_event(); }
    std::optional<ui::BackendEvent> wait_event() override { return m_display.wait_event(); }
    void wake() override { m_display.wake(); }
    int dpi() const override { return m_display.dpi(); }
    ui::Rect screen_rect() const override { return m_display.screen_rect(); }
    void message_box_shown(const ui::MessageBoxRecord& box) override {
        m_display.message_box_shown(box);
    }

private:
    ui::Backend& m_display;
};

} // namespace snapshot
