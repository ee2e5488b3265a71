#pragma once

// A font's description, and the graphics layer's font made from it on first use.
//
// OnChange tells the owner (a canvas) of every change. A change of name, height or style
// remakes the handle; the old one is deleted only after OnChange has returned, so an owner that
// selected it deselects it there.

#include "TColor.h"
#include "TObject.h"
#include "platform/base/enum_set.h"
#include "platform/gdi/owned_handles.h"

#include <string>

namespace vcl {

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = base::EnumSet<TFontStyle>;

class TFont : public TObject {
public:
    [[nodiscard]] const std::string& Name() const { return m_name; }
    void set_Name(std::string);
    // Negative: the height of the characters in pixels; positive: the height of the cell.
    [[nodiscard]] int Height() const { return m_height; }
    void set_Height(int);
    [[nodiscard]] TFontStyles Style() const { return m_style; }
    void set_Style(TFontStyles);
    [[nodiscard]] TColor Color() const { return m_color; }
    void set_Color(TColor);

    void Assign(const TFont&);

    // Owned by the font. Throws EOutOfResources when the graphics layer cannot make it.
    [[nodiscard]] HFONT Handle();

    TNotifyEvent OnChange;

private:
    enum class Remake : bool { No, Yes };
    void changed(Remake);

    std::string m_name = "Tahoma";
    int m_height = -11;
    TFontStyles m_style;
    TColor m_color = clWindowText;
    gdi::OwnedObject m_handle;
};

} // namespace vcl
