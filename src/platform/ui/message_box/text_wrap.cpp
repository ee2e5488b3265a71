#include "text_wrap.h"

#include <algorithm>

namespace ui {
namespace {

int width_of(HDC dc, std::string_view text) {
    SIZE size{};
    if (text.empty() || !GetTextExtentPoint32(dc, text.data(), int(text.size()), &size))
        return 0;
    return size.cx;
}

// The length of the longest start of `text` that fits, cut between UTF-8 sequences and never
// empty: a line must take at least one character to make progress.
std::size_t longest_fitting_start(HDC dc, std::string_view text, int max_width) {
    std::size_t fits = 0;
    for (std::size_t end = 1; end <= text.size(); ++end) {
        const bool boundary = end == text.size() || (std::uint8_t(text[end]) & 0xC0) != 0x80;
        if (!boundary)
            continue;
        if (fits != 0 && width_of(dc, text.substr(0, end)) > max_width)
            break;
        fits = end;
    }
    return fits;
}

class Wrapper {
public:
    Wrapper(HDC dc, int max_width) : m_dc(dc), m_max_width(max_width) {}

    void paragraph(std::string_view text) {
        std::string line;
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t space = text.find(' ', start);
            const std::size_t end = space == std::string_view::npos ? text.size() : space;
            word(line, text.substr(start, end - start));
            start = end + 1;
        }
        emit(line);
    }

    WrappedText take() { return std::move(m_result); }

private:
    void word(std::string& line, std::string_view word) {
        const std::string joined =
            line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (width_of(m_dc, joined) <= m_max_width) {
            line = joined;
            return;
        }
        if (!line.empty())
            emit(line);
        // A word wider than a whole line is cut wherever the line is full.
        while (width_of(m_dc, word) > m_max_width) {
            const std::size_t cut = longest_fitting_start(m_dc, word, m_max_width);
            if (cut == word.size())
                break; // one character wider than the line: it has a line of its own
            line = word.substr(0, cut);
            emit(line);
            word.remove_prefix(cut);
        }
        line = word;
    }

    void emit(std::string& line) {
        m_result.width = std::max(m_result.width, width_of(m_dc, line));
        m_result.lines.push_back(std::move(line));
        line.clear();
    }

    HDC m_dc;
    int m_max_width;
    WrappedText m_result;
};

} // namespace

WrappedText wrap_text(HDC dc, std::string_view text, int max_width) {
    Wrapper wrapper(dc, max_width);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        wrapper.paragraph(paragraph);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return wrapper.take();
}

} // namespace ui
