#include "window_painter.h"

#include "paint_context.h"
#include "paint_layers.h"
#include "region.h"
#include "window.h"

namespace ui {
namespace {

class Painter {
public:
    explicit Painter(HDC dc) : m_dc(dc) {}

    // `region` is in framebuffer coordinates and already inside the window's clip. The
    // window's children lie over it, each over the ones before it.
    void paint(Window& window, const Region& region) {
        const Point origin = window.origin_in_framebuffer();
        std::vector<Window*> children;
        std::vector<Layer> layers;
        for (Window* child : window.children()) {
            if (!child->is_visible())
                continue;
            children.push_back(child);
            layers.push_back({child->rect().translated(origin), true});
        }
        const StackedLayers stacked = stack_layers<Layer>(region, layers);
        if (!stacked.base.is_empty()) {
            const std::vector<PaintPart> parts = window.paint_parts();
            for (const Rect& piece : stacked.base.rects())
                paint_piece(window, origin, piece, parts);
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (!stacked.shown[i].is_empty())
                paint(*children[i], stacked.shown[i]);
        }
    }

    std::vector<std::exception_ptr> take_errors() { return std::move(m_errors); }

private:
    // The window's parts lie over its own paint of the piece, each over the ones before it.
    void paint_piece(Window& window, Point origin, const Rect& piece,
                     const std::vector<PaintPart>& parts) {
        const Rect local = piece.translated(-origin);
        const StackedLayers stacked = stack_layers<PaintPart>(Region(local), parts);
        const PaintContext context(m_dc, origin, local);
        PaintEvent event(m_dc, origin, local, stacked.base, parts, stacked.shown);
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
