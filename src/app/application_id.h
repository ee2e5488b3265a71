#pragma once

// The program's one name on the desktop, in reverse-domain form: its AppStream id, the name of
// its desktop file, and the class (X11) or app id (Wayland) of its windows, by which a desktop
// finds that file, its icon and its name. The build reads it from here for the files it
// installs.

namespace app {

inline constexpr char application_id[] = "example.transparent_bitmap.TransparentBitmap";

} // namespace app
