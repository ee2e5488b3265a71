#include "session_bus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace ui {
namespace {

bool is_set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Where the bus library looks when no address is named, before it would start a bus.
bool has_runtime_folder_bus() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (!folder || *folder != '/')
        return false;
    const std::string path = std::string(folder) + "/bus";
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

void keep_from_starting_a_session_bus() {
    if (is_set("DBUS_SESSION_BUS_ADDRESS") || has_runtime_folder_bus())
        return;
    // An address of no transport the library knows: connecting fails, and nothing is started.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace ui
