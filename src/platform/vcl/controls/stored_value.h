#pragma once

// The values of stored properties as the setters of a class take them. Each throws
// EReadError with the reader's own words, which name the property and its line, when the
// value is not of the kind the property takes.

#include "platform/vcl/graphics/TColor.h"
#include "platform/vcl/graphics/exceptions.h"
#include "platform/vcl/readers/form_tree.h"
#include "platform/vcl/readers/read_result.h"

#include <span>
#include <string_view>
#include <utility>

namespace vcl {

template <typename T>
T stored(ReadResult<T> result) {
    if (result.is_error())
        throw EReadError(result.error().message);
    return result.release_value();
}

// A colour constant by name (clBtnFace) or a number.
[[nodiscard]] TColor stored_color(const FormProperty&);

// "line 12: BorderStyle expects one of bsNone, bsSingle, ..., got bsFoo"
[[noreturn]] void throw_bad_identifier(const FormProperty&, std::span<const std::string_view>);

// An identifier among the enumeration's names, given in the order of its values.
template <typename Enum, std::size_t N>
Enum stored_enum(const FormProperty& property, const std::string_view (&names)[N]) {
    auto name = stored(property.as_identifier());
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return static_cast<Enum>(i);
    }
    throw_bad_identifier(property, names);
}

} // namespace vcl
