#pragma once

// A font file as a finder names it, and the style a face is asked for in.

#include <string>

namespace gdi {

struct FontStyle {
    bool bold = false;
    bool italic = false;
};

struct FontFile {
    std::string path;
    int index = 0;      // the face within a collection file
    std::string family; // as the file names it
};

} // namespace gdi
