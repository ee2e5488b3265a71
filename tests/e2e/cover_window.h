#pragma once

// Another application's window over the program's: an override-redirect window of one colour,
// which no window manager moves, mapped for as long as the object lives.

#include "support.h"

namespace e2e {

class CoverWindow {
public:
    // `area` is in root coordinates.
    CoverWindow(const XDisplay&, const Rect& area, Rgb colour);
    ~CoverWindow();
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;

private:
    const XDisplay& m_display;
    WindowId m_window = 0;
};

} // namespace e2e
