// Wrapping a message box's text: no line wider than the limit, no word lost or reordered,
// the text's own line breaks kept, and a word too long for a line cut where the line is full.

#include "platform/gdi/owned_handles.h"
#include "platform/ui/message_box/message_font.h"
#include "platform/ui/message_box/text_wrap.h"

#include <gtest/gtest.h>
#include <sstream>

namespace ui {
namespace {

class TextWrap : public ::testing::Test {
protected:
    TextWrap() { SelectObject(m_dc.get(), m_font.get()); }

    int width(const std::string& text) {
        SIZE size{};
        GetTextExtentPoint32(m_dc.get(), text.data(), int(text.size()), &size);
        return size.cx;
    }
    WrappedText wrap(std::string_view text, int max_width) {
        return wrap_text(m_dc.get(), text, max_width);
    }

    gdi::OwnedObject m_font = create_message_font(96);
    gdi::OwnedDC m_dc{CreateCompatibleDC(nullptr)};
};

std::string words_of(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines)
        joined += (joined.empty() ? "" : " ") + line;
    return joined;
}

TEST_F(TextWrap, LinesFitAndKeepEveryWordInOrder) {
    const std::string text =
        "Le masque monochrome découpe un trou noir dans le fond, puis l'image y est versée.";
    // From the width of the widest word on: narrower lines would cut words.
    int widest_word = 0;
    for (const char* word : {"monochrome", "découpe", "l'image"})
        widest_word = std::max(widest_word, width(word));
    for (int max_width : {widest_word, 150, 260, 1000}) {
        const WrappedText wrapped = wrap(text, max_width);
        int widest = 0;
        for (const std::string& line : wrapped.lines) {
            EXPECT_LE(width(line), max_width) << '"' << line << "\" at " << max_width;
            widest = std::max(widest, width(line));
        }
        EXPECT_EQ(wrapped.width, widest);
        EXPECT_EQ(words_of(wrapped.lines), text) << "at " << max_width;
        if (max_width == 1000) {
            EXPECT_EQ(wrapped.lines.size(), 1u);
        }
    }
}

TEST_F(TextWrap, TheTextsOwnLineBreaksAreKept) {
    const WrappedText wrapped = wrap("one\r\ntwo\n\nfour", 1000);
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"one", "two", "", "four"}));
}

TEST_F(TextWrap, AWordLongerThanALineIsCutBetweenCharacters) {
    const std::string word = "ééééééééééééééééééééééééééééééé"; // two bytes a character
    const WrappedText wrapped = wrap("a " + word, 60);
    ASSERT_GE(wrapped.lines.size(), 3u);
    EXPECT_EQ(wrapped.lines[0], "a");
    std::string rejoined;
    for (std::size_t i = 1; i < wrapped.lines.size(); ++i) {
        EXPECT_LE(width(wrapped.lines[i]), 60);
        EXPECT_EQ(wrapped.lines[i].size() % 2, 0u) << "cut inside a character";
        rejoined += wrapped.lines[i];
    }
    EXPECT_EQ(rejoined, word);
}

TEST_F(TextWrap, ALineTooNarrowForOneCharacterStillTakesOne) {
    const WrappedText wrapped = wrap("WW", 1);
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"W", "W"}));
}

} // namespace
} // namespace ui
