/*
 * Turns a form property's stored value into a colour, and words the error for an identifier
 * outside an enumeration's names.
 */
#include "stored_value.h"

#include <string>

namespace vcl {

TColor stored_color(const FormProperty& property) {
    if (property.value.kind() == FormValueKind::Integer)
        return TColor(stored(property.as_int()));
    auto name = stored(property.as_identifier());
    // Only a starting value for the lookup: an unknown name throws below and never yields black.
    TColor color = clBlack;
    if (IdentToColor(name, color))
        return color;
    throw EReadError("line " + std::to_string(property.line) + ": " + property.name +
                     " expects a colour, got " + std::string(name));
}

void throw_bad_identifier(const FormProperty& property, std::span<const std::string_view> names) {
    std::string expected;
    for (auto name : names)
        expected += (expected.empty() ? "" : ", ") + std::string(name);
    // stored_enum has already read this identifier successfully before calling here.
    throw EReadError("line " + std::to_string(property.line) + ": " + property.name +
                     " expects one of " + expected + ", got " +
                     std::string(stored(property.as_identifier())));
}

} // namespace vcl
