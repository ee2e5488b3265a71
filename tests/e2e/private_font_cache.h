#pragma once

// A fontconfig configuration of a test's own, for a program run short of memory: fontconfig
// may then rewrite its cache as if the font folders were empty, and that cache must be one no
// other program on the machine reads. It names the system's font folders and a cache folder
// inside the test's; the first run fills the cache.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// Writes the configuration into `folder` and returns the environment that makes a program use
// it (FONTCONFIG_FILE, and XDG_CACHE_HOME for whatever else would cache in the user's home).
std::map<std::string, std::optional<std::string>> private_font_cache(const std::string& folder);

// A configuration of a machine with only the font folders given, for the fonts' own tests: the
// system's rules, as a desktop includes them, and a cache folder `folder`/cache. Returns the
// configuration file's path.
std::string write_font_configuration(const std::string& folder,
                                     const std::vector<std::string>& fonts);

} // namespace e2e
