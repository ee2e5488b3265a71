// Without a display the SDL backend must refuse to start, with a line the user can act on,
// instead of letting SDL fall back to its offscreen driver and run with no window at all.

#include "platform/ui/sdl/sdl_backend.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace ui {
namespace {

// Unsets a variable for the scope, and puts back what it held.
class UnsetVariable {
public:
    explicit UnsetVariable(const char* name) : m_name(name) {
        if (const char* value = std::getenv(name))
            m_saved = value;
        unsetenv(name);
    }
    ~UnsetVariable() {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
    }
    UnsetVariable(const UnsetVariable&) = delete;
    UnsetVariable& operator=(const UnsetVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

TEST(SdlBackend, WithoutADisplayItFailsWithOneClearLine) {
    const UnsetVariable display("DISPLAY");
    const UnsetVariable wayland("WAYLAND_DISPLAY");
    const OpenedBackend opened = open_sdl_backend();
    EXPECT_EQ(opened.backend, nullptr);
    EXPECT_EQ(opened.error, "cannot open a display: DISPLAY is not set");
}

} // namespace
} // namespace ui
