#pragma once

// Writes a form tree back as text, for the tests and the fuzzer: reading what this writes must
// give the same tree again, and failing tests print values in the syntax they were written in.

#include "platform/vcl/readers/form_tree.h"

#include <ostream>
#include <string>
#include <string_view>

namespace vcl::test {

// '' for a quote; line breaks cannot stand inside quotes, so control characters are #nn codes.
inline std::string quoted(std::string_view text) {
    std::string out;
    bool open = false;
    for (char c : text) {
        bool control = static_cast<unsigned char>(c) < 0x20;
        if (control == open) {
            out += '\'';
            open = !open;
        }
        if (control)
            out += "#" + std::to_string(static_cast<unsigned char>(c));
        else
            out += c == '\'' ? std::string("''") : std::string(1, c);
    }
    if (open)
        out += '\'';
    return out.empty() ? "''" : out;
}

inline std::string written(const FormValue& value) {
    struct Writer {
        std::string operator()(std::int64_t integer) { return std::to_string(integer); }
        std::string operator()(const FormIdentifier& identifier) { return identifier.name; }
        std::string operator()(const std::string& string) { return quoted(string); }
        std::string operator()(const FormSet& set) {
            std::string out = "[";
            for (std::size_t i = 0; i < set.elements.size(); ++i)
                out += (i ? ", " : "") + set.elements[i];
            return out + "]";
        }
        std::string operator()(const FormList& list) {
            std::string out = "(";
            for (std::size_t i = 0; i < list.items.size(); ++i)
                out += (i ? " " : "") + written(list.items[i]);
            return out + ")";
        }
        std::string operator()(const FormBytes& bytes) {
            constexpr char digits[] = "0123456789ABCDEF";
            std::string out = "{";
            for (auto byte : bytes.bytes)
                out += std::string{digits[byte >> 4], digits[byte & 0xF]};
            return out + "}";
        }
    };
    return std::visit(Writer{}, value.data);
}

inline std::string written(const FormNode& node, const std::string& indent = "") {
    std::string out = indent + "object " + node.name + ": " + node.class_name + "\n";
    for (auto& property : node.properties)
        out += indent + "  " + property.name + " = " + written(property.value) + "\n";
    for (auto& child : node.children)
        out += written(child, indent + "  ");
    return out + indent + "end\n";
}

// The same tree with every line number 0, to compare trees read from different texts.
inline FormNode without_lines(FormNode node) {
    node.line = 0;
    for (auto& property : node.properties)
        property.line = 0;
    for (auto& child : node.children)
        child = without_lines(std::move(child));
    return node;
}

} // namespace vcl::test

namespace vcl {

// For gtest's messages.
inline void PrintTo(const FormValue& value, std::ostream* out) {
    *out << test::written(value);
}
inline void PrintTo(const FormNode& node, std::ostream* out) {
    *out << test::written(node);
}

} // namespace vcl
