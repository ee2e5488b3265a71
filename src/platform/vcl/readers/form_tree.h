#pragma once

// The tree a window's stored description reads into: objects with their class, their
// properties in the order written, and their child objects in creation order. Values keep the
// kind they were written as; the accessors check the kind a property is used as and say which
// property on which line was wrong. Views returned by the accessors point into the tree.

#include "read_result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vcl {

struct FormValue;

// A bare name such as True, clBlack or RadioGroup1Click.
struct FormIdentifier {
    std::string name;
    bool operator==(const FormIdentifier&) const = default;
};

// [fsBold, fsItalic]
struct FormSet {
    std::vector<std::string> elements;
    bool operator==(const FormSet&) const = default;
};

// ( value value ... )
struct FormList {
    std::vector<FormValue> items;
    bool operator==(const FormList&) const = default;
};

// { hex digits }
struct FormBytes {
    std::vector<std::uint8_t> bytes;
    bool operator==(const FormBytes&) const = default;
};

// The alternatives are in the order of FormValueKind.
enum class FormValueKind { Integer, Identifier, String, Set, List, Bytes };

// Strings are UTF-8.
struct FormValue {
    std::variant<std::int64_t, FormIdentifier, std::string, FormSet, FormList, FormBytes> data;

    FormValueKind kind() const { return static_cast<FormValueKind>(data.index()); }
    bool operator==(const FormValue&) const = default;
};

// "an integer", "a string", ... for messages.
std::string_view describe(FormValueKind);

struct FormProperty {
    std::string name; // dotted for a property of a property: Font.Height
    FormValue value;
    int line = 0;

    [[nodiscard]] ReadResult<std::int64_t> as_integer() const;
    // An integer that also fits an int, as every coordinate and size does.
    [[nodiscard]] ReadResult<int> as_int() const;
    [[nodiscard]] ReadResult<std::string_view> as_identifier() const;
    // The identifier True or False.
    [[nodiscard]] ReadResult<bool> as_boolean() const;
    [[nodiscard]] ReadResult<std::string_view> as_string() const;
    [[nodiscard]] ReadResult<std::span<const std::string>> as_set() const;
    [[nodiscard]] ReadResult<std::span<const FormValue>> as_list() const;
    // A list whose every item is a string, such as Items.Strings.
    [[nodiscard]] ReadResult<std::vector<std::string_view>> as_string_list() const;
    [[nodiscard]] ReadResult<std::span<const std::uint8_t>> as_bytes() const;

    bool operator==(const FormProperty&) const = default;
};

struct FormNode {
    std::string name;
    std::string class_name;
    std::vector<FormProperty> properties;
    std::vector<FormNode> children;
    int line = 0;

    // The first property of that exact name, or null.
    const FormProperty* find_property(std::string_view name) const;

    bool operator==(const FormNode&) const = default;
};

} // namespace vcl
