#pragma once

// The fonts' tests' machines: a fontconfig configuration of the test's own.

#include <string>
#include <vector>

namespace e2e {

// A fontconfig configuration of the test's own: the system's rules, as a desktop includes
// them, the font folders given, and a cache folder inside `folder`.
std::string write_font_configuration(const std::string& folder,
                                     const std::vector<std::string>& fonts);

} // namespace e2e
