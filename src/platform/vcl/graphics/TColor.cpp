/*
 * Translates colours between the three forms the library meets: the stored TColor, the COLORREF
 * that drawing takes, and the constant's name as text. ColorToRGB works on the number alone, while
 * the two name lookups search one table in opposite directions. Nothing is cached and no state is
 * kept, so calls may come in any order.
 */
#include "TColor.h"

#include <algorithm>
#include <array>

namespace vcl {

namespace {

struct NamedColor {
    std::string_view name;
    TColor color;
};

// Both lookups take the first match, so a second entry with the same colour could be read by name
// but would never be given back by ColorToIdent.
constexpr std::array named_colors{
    NamedColor{"clBlack", clBlack},
    NamedColor{"clMaroon", clMaroon},
    NamedColor{"clGreen", clGreen},
    NamedColor{"clOlive", clOlive},
    NamedColor{"clNavy", clNavy},
    NamedColor{"clPurple", clPurple},
    NamedColor{"clTeal", clTeal},
    NamedColor{"clGray", clGray},
    NamedColor{"clSilver", clSilver},
    NamedColor{"clRed", clRed},
    NamedColor{"clLime", clLime},
    NamedColor{"clYellow", clYellow},
    NamedColor{"clBlue", clBlue},
    NamedColor{"clFuchsia", clFuchsia},
    NamedColor{"clAqua", clAqua},
    NamedColor{"clWhite", clWhite},
    NamedColor{"clScrollBar", clScrollBar},
    NamedColor{"clWindow", clWindow},
    NamedColor{"clWindowFrame", clWindowFrame},
    NamedColor{"clWindowText", clWindowText},
    NamedColor{"clHighlight", clHighlight},
    NamedColor{"clHighlightText", clHighlightText},
    NamedColor{"clBtnFace", clBtnFace},
    NamedColor{"clBtnShadow", clBtnShadow},
    NamedColor{"clGrayText", clGrayText},
    NamedColor{"clBtnText", clBtnText},
    NamedColor{"clBtnHighlight", clBtnHighlight},
    NamedColor{"cl3DDkShadow", cl3DDkShadow},
    NamedColor{"cl3DLight", cl3DLight},
};

} // namespace

COLORREF ColorToRGB(TColor color) {
    // The top bit makes a scheme colour negative, so the sign tells the two kinds apart. The low
    // byte is the index: 0x80000005 asks for entry 5, while 0x0000FF is passed on as red.
    if (color < 0)
        return GetSysColor(color & 0xFF);
    return COLORREF(color);
}

bool IdentToColor(std::string_view Ident, TColor& Color) {
    // The comparison is exact, so "clbtnface" finds nothing.
    const auto named = std::find_if(named_colors.begin(), named_colors.end(),
                                    [&](const NamedColor& named) { return named.name == Ident; });
    if (named == named_colors.end())
        return false;
    Color = named->color;
    return true;
}

bool ColorToIdent(TColor Color, std::string& Ident) {
    const auto named = std::find_if(named_colors.begin(), named_colors.end(),
                                    [&](const NamedColor& named) { return named.color == Color; });
    if (named == named_colors.end())
        return false;
    Ident = named->name;
    return true;
}

} // namespace vcl
