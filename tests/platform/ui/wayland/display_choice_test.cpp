// Which display the program speaks to: Wayland wherever a session names one, as desktops'
// own toolkits choose, unless X11 is asked for by name.

#include "platform/ui/wayland/display_choice.h"

#include <gtest/gtest.h>
#include <map>

namespace ui {
namespace {

struct Case {
    const char* name;
    // Holds only the variables that are set; one left out is unset, which is not the same as one
    // set to an empty string.
    std::map<std::string, std::string> environment;
    DisplayChoice choice;
};

// An empty WAYLAND_DISPLAY counts as naming no session, so that row expects X11, as does the row
// with no variables at all. Where a session is named, "x11" in either SDL_VIDEODRIVER or
// TRANSPARENT_BITMAP_DISPLAY outweighs it.
const Case cases[] = {
    {"WaylandSession", {{"WAYLAND_DISPLAY", "wayland-0"}}, DisplayChoice::Wayland},
    {"WaylandWithXwayland",
     {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}},
     DisplayChoice::Wayland},
    {"X11Only", {{"DISPLAY", ":0"}}, DisplayChoice::X11},
    {"Nothing", {}, DisplayChoice::X11},
    {"EmptyWaylandDisplay", {{"WAYLAND_DISPLAY", ""}, {"DISPLAY", ":0"}}, DisplayChoice::X11},
    {"SdlAskedForX11",
     {{"WAYLAND_DISPLAY", "wayland-0"}, {"SDL_VIDEODRIVER", "x11"}},
     DisplayChoice::X11},
    {"SdlAskedForWayland",
     {{"WAYLAND_DISPLAY", "wayland-0"}, {"SDL_VIDEODRIVER", "wayland"}},
     DisplayChoice::Wayland},
    {"OurSettingAsksForX11",
     {{"WAYLAND_DISPLAY", "wayland-0"}, {"TRANSPARENT_BITMAP_DISPLAY", "x11"}},
     DisplayChoice::X11},
};

class DisplayChoiceTest : public testing::TestWithParam<Case> {};

TEST_P(DisplayChoiceTest, FollowsTheEnvironment) {
    const auto& environment = GetParam().environment;
    // Stands in for the process's environment, so a row is tried without setting or clearing real
    // variables.
    const Environment lookup = [&](std::string_view name) -> std::optional<std::string> {
        const auto it = environment.find(std::string(name));
        if (it == environment.end())
            return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(choose_display(lookup), GetParam().choice);
}

// GoogleTest builds the test names from these, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Environments, DisplayChoiceTest, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ui
