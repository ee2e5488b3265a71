#include "shortened_text.h"

#include <algorithm>

namespace ui {
namespace {

constexpr std::string_view more = "...";

bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// `text` with at most `most` bytes of it kept, ending between two UTF-8 sequences, and
// "..." after them if any were left out.
std::string cut(std::string_view text, std::size_t most) {
    if (text.size() <= most)
        return std::string(text);
    std::size_t end = most;
    while (end > 0 && is_continuation_byte(text[end]))
        --end;
    return std::string(text.substr(0, end)) + std::string(more);
}

} // namespace

std::string shortened(std::string_view value) {
    return cut(value, 64);
}

std::string bounded_line(std::string_view line, std::size_t most) {
    if (line.size() <= most)
        return std::string(line);
    return cut(line, most - std::min(most, more.size()));
}

} // namespace ui
