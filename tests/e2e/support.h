#pragma once

// The harness is built on what the suites share: pixels, the X client, processes and bounded
// waiting come from tests/support, and the harness names them as its own.

#include "support/bmp_file.h"
#include "support/child_process.h"
#include "support/image.h"
#include "support/polling.h"
#include "support/temp_dir.h"
#include "support/x_display.h"
#include "support/x_input.h"
#include "support/x_server.h"

namespace e2e {

using namespace test_support;

} // namespace e2e
