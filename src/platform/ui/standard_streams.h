#pragma once

// A launcher may start the program with standard input, output or error closed. The
// descriptors the program opens next (its display connections) would then take their numbers,
// and whatever it writes to standard error would go down the display's socket.

namespace ui {

// Opens /dev/null on each of descriptors 0 to 2 that is closed; leaves open ones alone. To be
// called before anything else opens a descriptor.
void open_closed_standard_streams();

} // namespace ui
