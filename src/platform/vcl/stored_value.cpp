/*
 * Turns a stored property into a colour and words the error for an identifier that is not among
 * the accepted ones. A colour comes either straight from an integer or from a table searched by
 * name. Both failures throw EReadError with the line and the property's name in front, so the
 * reader of the message can find the entry in the description.
 */
#include "stored_value.h"

#include <array>
#include <string>

namespace vcl {

namespace {

struct NamedColor {
    std::string_view name;
    TColor color;
};

// The only names stored_color accepts: a colour constant without an entry here is refused when a
// description uses it. The array's size follows from the list.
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

TColor stored_color(const FormProperty& property) {
    if (property.value.kind() == FormValueKind::Integer)
        return TColor(stored(property.as_int()));
    // Every kind other than an integer is asked for as an identifier.
    auto name = stored(property.as_identifier());
    // The comparison is exact, case included: "clRed" is found, while "clred" runs through the
    // whole table and ends in the error.
    for (auto& named : named_colors) {
        if (named.name == name)
            return named.color;
    }
    throw EReadError("line " + std::to_string(property.line) + ": " + property.name +
                     " expects a colour, got " + std::string(name));
}

// Never returns normally. The property is read as an identifier again for the message, so it must
// hold one.
void throw_bad_identifier(const FormProperty& property, std::span<const std::string_view> names) {
    std::string expected;
    // The separator goes before each name but the first, when expected is still empty: "one" and
    // "two" give "one, two".
    for (auto name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    throw EReadError("line " + std::to_string(property.line) + ": " + property.name +
                     " expects one of " + expected + ", got " +
                     std::string(stored(property.as_identifier())));
}

} // namespace vcl
