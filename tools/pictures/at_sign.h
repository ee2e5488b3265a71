#pragma once

// Picture A: a marble at sign with a drop shadow on the teal key colour, drawn, fitted to the
// counts the demo relies on, and coloured.

#include "at_sign_counts.h"
#include "palette_fitter.h"

#include <string>

namespace pictures {

struct AtSignPicture {
    Image image{kSide, kSide};
    AtSignCensus raw;
    AtSignEdits edits;
    PaletteReport palette;
};

bool make_at_sign(AtSignPicture& out, std::string& error);

} // namespace pictures
