/*
 * Each verdict is printed at once and only failures are tallied; colours are counted in a map
 * whose missing entries start at zero.
 */
#include "checklist.h"

#include <iostream>

namespace pictures {

void Checklist::expect(bool ok, const std::string& what) {
    std::cout << (ok ? "  ok    " : "  FAIL  ") << what << '\n';
    m_failures += ok ? 0 : 1;
}

std::map<Rgb, int> colour_counts(const Image& image) {
    std::map<Rgb, int> counts;
    for (std::size_t i = 0; i < image.size(); ++i) {
        ++counts[image.at(i)];
    }
    return counts;
}

} // namespace pictures
