// embed_form: turns a file into a source file of the executable that registers its bytes as a
// resource (see src/platform/vcl/readers/resource.h).
//
//   embed_form binary NAME FILE OUTPUT.cpp
//   embed_form form NAME FORM.form OUTPUT.cpp DEPFILE
//
// A form is a window's text description. In the source tree its pictures are references to BMP
// files, one property to a line, the path relative to the form:
//
//     Picture.Data = @bitmap('../panes/A.bmp')
//
// The reader of the built-in description does not know '@', so a reference can never reach the
// program unresolved. Each one becomes the binary value a stored picture has, the envelope of
// picture_data.h around the file's bytes, in hex at 64 digits a line. The form is read with the
// program's own reader before anything is written, so a broken form fails the build with its
// line and column. DEPFILE lists the form and its BMP files for the build's dependency scan.

#include "platform/vcl/readers/form_text_reader.h"
#include "platform/vcl/readers/picture_data.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t hex_digits_per_line = 64;
constexpr std::size_t bytes_per_output_line = 64;

struct Failure {
    std::string message;
};

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure{"cannot open " + path.string()};
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush())
        throw Failure{"cannot write " + path.string()};
}

struct BitmapReference {
    std::string indent;
    std::string property;
    fs::path path;
};

// A property whose value starts with '@' must be a whole reference; an '@' anywhere else is
// left for the form reader to refuse, or to keep inside a string.
std::optional<BitmapReference> bitmap_reference(const std::string& line) {
    static const std::regex starts(R"(^[ \t]*[A-Za-z_][A-Za-z0-9_.]*[ \t]*=[ \t]*@)");
    static const std::regex reference(
        R"(^([ \t]*)([A-Za-z_][A-Za-z0-9_.]*)[ \t]*=[ \t]*@bitmap\('([^']+)'\)[ \t\r]*$)");
    if (!std::regex_search(line, starts))
        return std::nullopt;
    std::smatch match;
    if (!std::regex_match(line, match, reference))
        throw Failure{"a bitmap reference is written Name = @bitmap('path')"};
    return BitmapReference{match[1], match[2], fs::path(match[3].str())};
}

std::string hex_lines(const Bytes& bytes, const std::string& indent) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % (hex_digits_per_line / 2) == 0)
            text += "\n" + indent;
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xF];
    }
    return text;
}

Bytes bitmap_property_value(const fs::path& path) {
    Bytes bmp = read_file(path);
    if (bmp.size() < 2 || bmp[0] != 'B' || bmp[1] != 'M')
        throw Failure{path.string() + " is not a BMP file"};
    if (bmp.size() > std::numeric_limits<std::uint32_t>::max())
        throw Failure{path.string() + " is too large for a stored picture"};
    return vcl::encode_picture_data("TBitmap", bmp);
}

void check_form(const std::string& text, const fs::path& form) {
    auto tree = vcl::read_form_text(text);
    if (tree.is_error())
        throw Failure{form.string() + ": " + tree.error().message};
}

struct ResolvedForm {
    std::string text;
    std::vector<fs::path> bitmaps;
};

// The form is checked with each reference stood in for by empty binary data on the same line, so
// that the line numbers of any fault are those of the file as written.
ResolvedForm resolve_form(const fs::path& form) {
    Bytes source = read_file(form);
    std::istringstream lines(std::string(source.begin(), source.end()));
    ResolvedForm resolved;
    std::string check_text;
    std::string line;
    for (std::size_t number = 1; std::getline(lines, line); ++number) {
        try {
            auto reference = bitmap_reference(line);
            if (!reference) {
                resolved.text += line + "\n";
                check_text += line + "\n";
                continue;
            }
            fs::path bitmap = form.parent_path() / reference->path;
            resolved.bitmaps.push_back(bitmap);
            std::string head = reference->indent + reference->property + " = {";
            resolved.text +=
                head + hex_lines(bitmap_property_value(bitmap), reference->indent + "  ") + "}\n";
            check_text += head + "}\n";
        } catch (const Failure& failure) {
            throw Failure{form.string() + ": line " + std::to_string(number) + ": " +
                          failure.message};
        }
    }
    check_form(check_text, form);
    check_form(resolved.text, form);
    return resolved;
}

// The bytes become one string literal, which compilers read several times faster than a list
// of numbers. Printable characters stand as themselves, so a form stays readable in the
// generated file; the rest are three-digit octal escapes, which no following digit can extend.
std::string string_literal(std::span<const std::uint8_t> bytes) {
    std::string text = "\"";
    std::size_t on_line = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = static_cast<char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
            text += c;
        } else {
            text += '\\';
            text += static_cast<char>('0' + (bytes[i] >> 6));
            text += static_cast<char>('0' + ((bytes[i] >> 3) & 7));
            text += static_cast<char>('0' + (bytes[i] & 7));
        }
        if (c == '\n' || ++on_line == bytes_per_output_line) {
            text += "\"\n\"";
            on_line = 0;
        }
    }
    return text + "\"";
}

std::string source_file(const std::string& name, const fs::path& from,
                        std::span<const std::uint8_t> bytes) {
    return "// Generated by embed_form from " + from.string() +
           "; edits are lost at the next build.\n\n"
           "#include \"platform/vcl/readers/resource.h\"\n\n"
           "#include <cstddef>\n"
           "#include <cstdint>\n\n"
           "// ISO C++ promises string literals of 65536 characters only; both compilers take "
           "more.\n"
           "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n\n"
           "namespace {\n\n"
           "constexpr std::size_t size = " +
           std::to_string(bytes.size()) +
           ";\n"
           "constexpr char text[size + 1] =\n" +
           string_literal(bytes) +
           ";\n\n"
           "const vcl::ResourceRegistration registration(\n    \"" +
           name +
           "\", std::span(reinterpret_cast<const std::uint8_t*>(text), size));\n\n"
           "} // namespace\n";
}

// A make rule naming what the output was made from; spaces in paths are escaped.
std::string depfile(const fs::path& output, const std::vector<fs::path>& inputs) {
    auto escaped = [](const fs::path& path) {
        std::string text;
        for (char c : fs::absolute(path).lexically_normal().string()) {
            if (c == ' ' || c == '#' || c == '\\')
                text += '\\';
            text += c;
        }
        return text;
    };
    std::string rule = escaped(output) + ":";
    for (auto& input : inputs)
        rule += " " + escaped(input);
    return rule + "\n";
}

bool is_resource_name(const std::string& name) {
    return !name.empty() && std::regex_match(name, std::regex("[A-Za-z_][A-Za-z0-9_]*"));
}

int usage() {
    std::cerr << "usage: embed_form binary NAME FILE OUTPUT.cpp\n"
                 "       embed_form form NAME FORM.form OUTPUT.cpp DEPFILE\n";
    return 2;
}

int run(const std::vector<std::string>& arguments) {
    if (arguments.size() < 4 || !is_resource_name(arguments[1]))
        return usage();
    const std::string& mode = arguments[0];
    const std::string& name = arguments[1];
    fs::path input = arguments[2];
    fs::path output = arguments[3];
    if (mode == "binary" && arguments.size() == 4) {
        Bytes bytes = read_file(input);
        write_file(output, source_file(name, input, bytes));
        return 0;
    }
    if (mode == "form" && arguments.size() == 5) {
        ResolvedForm form = resolve_form(input);
        auto text =
            std::span(reinterpret_cast<const std::uint8_t*>(form.text.data()), form.text.size());
        write_file(output, source_file(name, input, text));
        form.bitmaps.insert(form.bitmaps.begin(), input);
        write_file(arguments[4], depfile(output, form.bitmaps));
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Failure& failure) {
        std::cerr << "embed_form: " << failure.message << "\n";
        return 1;
    } catch (const std::exception& exception) {
        std::cerr << "embed_form: " << exception.what() << "\n";
        return 1;
    }
}
