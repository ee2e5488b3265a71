/*
 * Gives typed access to the values of a parsed tree. Each accessor asks the variant for one
 * alternative and returns its contents, or a fault with the line, the property, what was expected
 * and what was found. Kinds are never converted into one another: a quoted number is a string, not
 * an integer. Text, sets, lists and bytes come back as views, which last only as long as the value
 * they were taken from stays unchanged.
 */
#include "form_tree.h"

#include <limits>

namespace vcl {

std::string_view describe(FormValueKind kind) {
    switch (kind) {
    case FormValueKind::Integer:
        return "an integer";
    case FormValueKind::Identifier:
        return "an identifier";
    case FormValueKind::String:
        return "a string";
    case FormValueKind::Set:
        return "a set";
    case FormValueKind::List:
        return "a list";
    case FormValueKind::Bytes:
        return "binary data";
    }
    return "a value";
}

namespace {

ReadError mismatch(const FormProperty& property, std::string_view expected, std::string_view got) {
    return ReadError{"line " + std::to_string(property.line) + ": " + property.name + " expects " +
                     std::string(expected) + ", got " + std::string(got)};
}

ReadError mismatch(const FormProperty& property, FormValueKind expected) {
    return mismatch(property, describe(expected), describe(property.value.kind()));
}

// Null when the value is of another kind; otherwise a pointer into the property itself.
template <typename T>
const T* get(const FormProperty& property) {
    return std::get_if<T>(&property.value.data);
}

} // namespace

ReadResult<std::int64_t> FormProperty::as_integer() const {
    if (auto* integer = get<std::int64_t>(*this))
        return *integer;
    return mismatch(*this, FormValueKind::Integer);
}

ReadResult<int> FormProperty::as_int() const {
    auto integer = as_integer();
    if (integer.is_error())
        return integer.error();
    // The limits are compared as 64-bit numbers before the cast, which would otherwise change the
    // value: 3000000000 passes as_integer() but is refused here.
    if (integer.value() < std::numeric_limits<int>::min() ||
        integer.value() > std::numeric_limits<int>::max())
        return mismatch(*this, "an integer that fits 32 bits", std::to_string(integer.value()));
    return static_cast<int>(integer.value());
}

ReadResult<std::string_view> FormProperty::as_identifier() const {
    if (auto* identifier = get<FormIdentifier>(*this))
        return std::string_view(identifier->name);
    return mismatch(*this, FormValueKind::Identifier);
}

// The spelling must match exactly, unlike the parser's keywords: true is refused, and so is the
// string 'True'.
ReadResult<bool> FormProperty::as_boolean() const {
    auto* identifier = get<FormIdentifier>(*this);
    if (!identifier)
        return mismatch(*this, "True or False", describe(value.kind()));
    if (identifier->name == "True")
        return true;
    if (identifier->name == "False")
        return false;
    return mismatch(*this, "True or False", identifier->name);
}

ReadResult<std::string_view> FormProperty::as_string() const {
    if (auto* string = get<std::string>(*this))
        return std::string_view(*string);
    return mismatch(*this, FormValueKind::String);
}

ReadResult<std::span<const std::string>> FormProperty::as_set() const {
    if (auto* set = get<FormSet>(*this))
        return std::span<const std::string>(set->elements);
    return mismatch(*this, FormValueKind::Set);
}

// Items may be of mixed kinds; the caller checks each one.
ReadResult<std::span<const FormValue>> FormProperty::as_list() const {
    if (auto* list = get<FormList>(*this))
        return std::span<const FormValue>(list->items);
    return mismatch(*this, FormValueKind::List);
}

// One item of another kind fails the whole list. Every earlier item has been pushed by then, so
// size() + 1 is its number: after two strings, an integer is reported as item 3. An empty list
// gives an empty vector.
ReadResult<std::vector<std::string_view>> FormProperty::as_string_list() const {
    auto* list = get<FormList>(*this);
    if (!list)
        return mismatch(*this, "a list of strings", describe(value.kind()));
    std::vector<std::string_view> strings;
    for (auto& item : list->items) {
        auto* string = std::get_if<std::string>(&item.data);
        if (!string)
            return mismatch(*this, "a list of strings",
                            std::string(describe(item.kind())) + " as item " +
                                std::to_string(strings.size() + 1));
        strings.push_back(*string);
    }
    return strings;
}

ReadResult<std::span<const std::uint8_t>> FormProperty::as_bytes() const {
    if (auto* bytes = get<FormBytes>(*this))
        return std::span<const std::uint8_t>(bytes->bytes);
    return mismatch(*this, FormValueKind::Bytes);
}

// Case counts, so caption does not find Caption. The pointer goes stale if properties reallocates.
const FormProperty* FormNode::find_property(std::string_view wanted) const {
    for (auto& property : properties) {
        if (property.name == wanted)
            return &property;
    }
    return nullptr;
}

} // namespace vcl
