/*
 * Runs openbox as a child process on the given display and returns from the constructor only when
 * a new window really gets a frame. Readiness is tested in two stages: the root window must first
 * lead to a check window titled Openbox, then a trial window must receive frame extents. If either
 * stage fails, the constructor throws with openbox's log in the message.
 */
#include "window_manager.h"

#include "support.h"

#include <X11/Xlib.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace e2e {

namespace {

constexpr const char* openbox_config = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus>
    <focusNew>yes</focusNew>
    <followMouse>no</followMouse>
  </focus>
  <placement>
    <policy>Smart</policy>
  </placement>
  <theme>
    <name>Clearlooks</name>
    <titleLayout>NLIMC</titleLayout>
  </theme>
  <desktops>
    <number>1</number>
  </desktops>
  <keyboard>
    <keybind key="A-F4">
      <action name="Close"/>
    </keybind>
  </keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold>
    <doubleClickTime>500</doubleClickTime>
    <context name="Client">
      <mousebind button="Left" action="Press">
        <action name="Focus"/>
        <action name="Raise"/>
      </mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press">
        <action name="Focus"/>
        <action name="Raise"/>
      </mousebind>
      <mousebind button="Left" action="Drag">
        <action name="Move"/>
      </mousebind>
    </context>
  </mouse>
</openbox_config>
)";

// A property on the root alone could be left over from a manager that has ended, so the window it
// names must name itself too. With no property on the root, `check` is empty and is not
// dereferenced.
bool owns_screen(const XDisplay& display) {
    const auto check = display.window_property(display.root(), "_NET_SUPPORTING_WM_CHECK");
    return check && display.window_property(*check, "_NET_SUPPORTING_WM_CHECK") == check &&
           display.title(*check) == "Openbox";
}

// Openbox announces itself before it has finished starting, and drops the map requests that
// arrive in between, so a window of ours is mapped, again if need be, until openbox frames it.
bool manages_new_windows(const XDisplay& display) {
    Display* raw = display.raw();
    const Window trial = XCreateSimpleWindow(raw, display.root(), 0, 0, 8, 8, 0, 0, 0);
    XStoreName(raw, trial, "e2e window manager check");
    const auto managed = [&] {
        return !display.cardinal_property(trial, "_NET_FRAME_EXTENTS").empty();
    };
    // Each round waits up to 500 ms for the extents; if the map request was dropped, the next
    // round sends another. Mapping a window that is already mapped has no effect.
    const bool ok = wait_until([&] {
        XMapWindow(raw, trial);
        display.sync();
        return wait_until(managed, std::chrono::milliseconds(500));
    });
    XDestroyWindow(raw, trial);
    display.sync();
    return ok;
}

} // namespace

WindowManager::WindowManager(const TempDir& temp, const std::string& display_name,
                             const XDisplay& display) {
    const std::string home = temp.file("openbox-home");
    std::filesystem::create_directories(home);
    const std::string config = temp.file("openbox-rc.xml");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // openbox starts.
    std::ofstream(config) << openbox_config;

    ChildOptions child;
    child.argv = {"openbox", "--sm-disable", "--config-file", config};
    child.environment["DISPLAY"] = display_name;
    // Keep openbox away from the user's own settings and caches.
    child.environment["HOME"] = home;
    child.environment["XDG_CONFIG_HOME"] = home + "/config";
    child.environment["XDG_CACHE_HOME"] = home + "/cache";
    child.environment["XDG_DATA_HOME"] = home + "/data";
    child.stderr_path = temp.file("openbox.log");
    m_process = std::make_unique<ChildProcess>(std::move(child));

    // An early exit of openbox also ends this wait, so ownership is asked again before the trial
    // window is tried.
    if (!wait_until([&] { return owns_screen(display) || m_process->poll_exit(); }) ||
        !owns_screen(display) || !manages_new_windows(display))
        throw std::runtime_error("openbox did not take the screen:\n" + log());
}

} // namespace e2e
