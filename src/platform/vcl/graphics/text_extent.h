#pragma once

// The extent of a text in a font, for a control that has no context outside Paint: measured
// on a memory context of its own, made and deleted for the call, in the font's own handle, so
// that the face it opens (its glyphs measured and kept) lives as long as the font does and
// not just for the call. Throws EOutOfResources when the context or the font cannot be made.

#include "TFont.h"
#include "Types.h"

#include <string_view>

namespace vcl {

[[nodiscard]] TSize text_extent(TFont&, std::string_view utf8);

} // namespace vcl
