#pragma once

// The checks run on a picture read back from its file: each printed as it is made, failures
// counted.

#include "grid.h"

#include <map>
#include <string>

namespace pictures {

class Checklist {
public:
    void expect(bool ok, const std::string& what);
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

// How many pixels have each colour.
std::map<Rgb, int> colour_counts(const Image& image);

} // namespace pictures
