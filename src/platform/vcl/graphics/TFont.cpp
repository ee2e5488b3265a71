/*
 * Keeps a font's description and makes the graphics layer's font from it only when Handle is
 * called. Each setter returns early when nothing differs; otherwise it stores the value and goes
 * through changed, which drops the handle unless only the colour moved. The next Handle call then
 * builds a new one.
 */
#include "TFont.h"

#include "exceptions.h"

#include <algorithm>

namespace vcl {

void TFont::set_Name(std::string name) {
    if (name == m_name)
        return;
    m_name = std::move(name);
    changed(Remake::Yes);
}

void TFont::set_Height(int height) {
    if (height == m_height)
        return;
    m_height = height;
    changed(Remake::Yes);
}

void TFont::set_Style(TFontStyles style) {
    if (style == m_style)
        return;
    m_style = style;
    changed(Remake::Yes);
}

// Colour is no part of the LOGFONT, so the handle stays valid and only the owner is told.
void TFont::set_Color(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    changed(Remake::No);
}

void TFont::Assign(const TFont& source) {
    const bool same_face =
        source.m_name == m_name && source.m_height == m_height && source.m_style == m_style;
    if (same_face && source.m_color == m_color)
        return;
    m_name = source.m_name;
    m_height = source.m_height;
    m_style = source.m_style;
    m_color = source.m_color;
    changed(same_face ? Remake::No : Remake::Yes);
}

HFONT TFont::Handle() {
    if (!m_handle) {
        LOGFONT description{};
        description.lfHeight = m_height;
        description.lfWeight = m_style.contains(fsBold) ? FW_BOLD : FW_NORMAL;
        description.lfItalic = m_style.contains(fsItalic);
        description.lfUnderline = m_style.contains(fsUnderline);
        description.lfStrikeOut = m_style.contains(fsStrikeOut);
        // A longer name is cut to leave room for the terminating zero, which the zeroed
        // description already holds.
        const std::size_t length = std::min(m_name.size(), sizeof description.lfFaceName - 1);
        std::copy_n(m_name.begin(), length, description.lfFaceName);
        m_handle.reset(CreateFontIndirect(&description));
        if (!m_handle)
            throw EOutOfResources();
    }
    return m_handle.get();
}

void TFont::changed(Remake remake) {
    // Moved out before OnChange runs, so a Handle call made there builds the new font, while the
    // old one lives until this function returns.
    const gdi::OwnedObject previous = remake == Remake::Yes ? std::move(m_handle) : nullptr;
    if (OnChange)
        OnChange(this);
}

} // namespace vcl
