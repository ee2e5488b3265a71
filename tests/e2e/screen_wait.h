#pragma once

// Waiting on what the window shows. The program paints when its queue is idle, and the server
// and the program share a loaded machine, so a verdict on the screen is only final once it
// holds or the time is up.

#include "client_view.h"
#include "support.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace e2e {

using ScreenCheck = std::function<testing::AssertionResult(const Image& client)>;

// Captures the client area until `check` passes or `timeout` has passed; returns the last
// verdict. On failure the last capture is saved as an artefact named after the test.
testing::AssertionResult eventually(const ClientView&, const ScreenCheck& check,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(20));

// Waits until two captures `quiet` apart are the same, and returns that picture.
Image settled_client(const ClientView&,
                     std::chrono::milliseconds quiet = std::chrono::milliseconds(300));

// Checks that the client area shows `reference` throughout `duration`.
testing::AssertionResult
stays_unchanged(const ClientView&, const Image& reference,
                std::chrono::milliseconds duration = std::chrono::milliseconds(600));

// All checks at once.
ScreenCheck all_of(std::vector<ScreenCheck>);

} // namespace e2e
