#pragma once

// Whatever shows the program's client area to a test: its window on the test's X server, or
// its surface as a compositor nested on that server draws it.

#include "support.h"

namespace e2e {

class ClientView {
public:
    // The whole client area as the screen shows it; empty while it cannot be seen.
    virtual Image capture_client() const = 0;

protected:
    ~ClientView() = default;
};

} // namespace e2e
