#pragma once

// Saves a context's state for a scope: SaveDC now, RestoreDC to the same depth at the end,
// whatever was selected or set in between.

#include "gdi.h"

namespace gdi {

class SavedState {
public:
    explicit SavedState(HDC dc) : m_dc(dc), m_depth(SaveDC(dc)) {}
    ~SavedState() {
        if (m_depth != 0)
            RestoreDC(m_dc, m_depth);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    // False if the state could not be saved (a dead context); nothing is restored then.
    [[nodiscard]] explicit operator bool() const { return m_depth != 0; }

private:
    HDC m_dc;
    int m_depth;
};

} // namespace gdi
