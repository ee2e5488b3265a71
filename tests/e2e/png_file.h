#pragma once

// Saves what a failing test saw, so that whoever reads the failure can look at the window.

#include "support.h"

#include <string>

namespace e2e {

// Returns false when the file cannot be written; never throws.
bool write_png(const Image&, const std::string& path);

// Writes `image` as NAME.png into the folder named by E2E_ARTIFACTS_DIR (made if missing) and
// returns the path, or returns "" when that variable is unset or the file cannot be written.
std::string save_artifact(const Image& image, const std::string& name);

} // namespace e2e
