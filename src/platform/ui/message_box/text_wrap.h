#pragma once

// Breaking a text into lines no wider than a limit, in the font selected into a context:
// at line breaks of the text, else at the last space that fits, else (a word longer than the
// line) between two characters.

#include "platform/gdi/gdi.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct WrappedText {
    std::vector<std::string> lines;
    int width = 0; // of the widest line
};

[[nodiscard]] WrappedText wrap_text(HDC, std::string_view utf8, int max_width);

} // namespace ui
