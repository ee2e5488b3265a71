#pragma once

// Openbox on the test's server, configured by a file of our own so that the tests see the
// same frames and bindings whatever the machine's defaults: click to focus, new windows
// focused, a window's own position honoured, Alt+F4 closing the active window.

#include "support.h"

#include <memory>

namespace e2e {

class WindowManager {
public:
    // Returns once openbox manages the screen; throws std::runtime_error if it does not.
    WindowManager(const TempDir&, const std::string& display_name, const XDisplay&);

    std::string log() const { return m_process->read_stderr(); }

private:
    std::unique_ptr<ChildProcess> m_process;
};

} // namespace e2e
