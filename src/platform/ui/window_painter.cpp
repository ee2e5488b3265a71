#include "window_painter.h"

#include "paint_context.h"
#include "region.h"
#include "window.h"

namespace ui {
namespace {

class Painter {
public:
    explicit Painter(HDC dc) : m_dc(dc) {}

    // `region` is in framebuffer coordinates and already inside the window's clip.
    void paint(Window& window, const Region& region) {
        const Point origin = window.origin_in_framebuffer();
        const auto& children = window.children();
        Region own = region;
        for (Window* child : children) {
            if (child->is_visible())
                own.subtract(child->rect().translated(origin));
        }
        for (const Rect& piece : own.rects())
            paint_piece(window, origin, piece);

        for (std::size_t i = 0; i < children.size(); ++i) {
            Window& child = *children[i];
            if (!child.is_visible())
                continue;
            Region covered = region.intersected(child.rect().translated(origin));
            for (std::size_t above = i + 1; above < children.size(); ++above) {
                if (children[above]->is_visible())
                    covered.subtract(children[above]->rect().translated(origin));
            }
            if (!covered.is_empty())
                paint(child, covered);
        }
    }

    std::vector<std::exception_ptr> take_errors() { return std::move(m_errors); }

private:
    void paint_piece(Window& window, Point origin, const Rect& piece) {
        const Rect local = piece.translated(-origin);
        const PaintContext context(m_dc, origin, local);
        PaintEvent event(m_dc, local);
        try {
            window.dispatch(event);
        } catch (...) {
            m_errors.push_back(std::current_exception());
        }
    }

    HDC m_dc;
    std::vector<std::exception_ptr> m_errors;
};

} // namespace

std::vector<std::exception_ptr> paint_tree(Window& root, HDC dc, std::span<const Rect> damage) {
    Painter painter(dc);
    painter.paint(root, Region(damage).intersected(root.clip_in_framebuffer()));
    return painter.take_errors();
}

} // namespace ui
