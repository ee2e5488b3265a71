// The SDL backend in a build without X11, such as the browser's: SDL is all there is, and the
// X server's answers are those of a session without one.

#include "sdl_on_x11.h"

namespace ui {

struct SdlOnX11::Connection {};

SdlOnX11::SdlOnX11() : m_x(std::make_unique<Connection>()) {}
SdlOnX11::~SdlOnX11() = default;
SdlOnX11::SdlOnX11(SdlOnX11&&) noexcept = default;
SdlOnX11& SdlOnX11::operator=(SdlOnX11&&) noexcept = default;

bool SdlOnX11::has_desktop() const {
    return false;
}
void SdlOnX11::close_desktop() {}
int SdlOnX11::dpi() const {
    return 96;
}
std::optional<int> SdlOnX11::published_dpi() const {
    return std::nullopt;
}
int SdlOnX11::default_screen() const {
    return 0;
}
bool SdlOnX11::has_window_manager() const {
    return false;
}
std::optional<FrameInsets> SdlOnX11::frame_extents(unsigned long) const {
    return std::nullopt;
}
std::optional<FrameInsets> SdlOnX11::announced_frame_extents(unsigned long,
                                                             std::chrono::milliseconds) const {
    return std::nullopt;
}
bool SdlOnX11::resize_unmapped(unsigned long, Size, std::chrono::milliseconds) const {
    return false;
}
unsigned long SdlOnX11::x_window(SDL_Window*) const {
    return 0;
}
void SdlOnX11::sync(SDL_Window*) const {}
unsigned long SdlOnX11::destroyed_window(const SDL_Event&) const {
    return 0;
}
void SdlOnX11::put_back_unmapped(SDL_Window*, unsigned long) const {}
bool SdlOnX11::set_window_icon(SDL_Window*, std::span<const IconImage>) const {
    return false;
}
void SdlOnX11::mark_dialog(SDL_Window*) const {}
std::string SdlOnX11::display_failure(int) {
    return {};
}

} // namespace ui
