// transparent-bitmap-snapshot: the program's window as a PNG picture, after the given clicks
// on its selector, for the README's pictures (scripts/snapshots.sh) and for machines with no
// display (scripts/run.sh). Exit codes: 0 written, 1 the program or the file failed,
// 2 bad arguments.

#include "png_writer.h"
#include "snapshot_options.h"
#include "take_snapshot.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::string_view tool_name = "transparent-bitmap-snapshot";

// Returns the code it is given, so a failing path in main can report and leave in one statement.
int complain(int exit_code, std::string_view message) {
    std::cerr << tool_name << ": " << message << '\n';
    return exit_code;
}

std::string describe(const ui::Rect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," +
           std::to_string(rect.width) + "," + std::to_string(rect.height);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const snapshot::ParsedOptions parsed = snapshot::parse_options(arguments);
    if (!parsed.options) {
        complain(2, parsed.error);
        std::cerr << snapshot::usage;
        return 2;
    }
    const snapshot::Options& options = *parsed.options;
    if (options.help) {
        std::cout << snapshot::usage;
        return 0;
    }

    // Only the steps, density and colour shape the run; crop and zoom work on the finished picture
    // afterwards.
    snapshot::Snapshot taken = snapshot::take_snapshot(
        {.steps = options.steps, .dpi = options.dpi, .text_colour = options.text_colour});
    if (!taken.picture) {
        // A refused scene asked for an item the window cannot offer, so it exits with 2 like a bad
        // argument; a failed run gives 1.
        const bool refused = taken.error->kind == snapshot::SnapshotError::Kind::Refused;
        return complain(refused ? 2 : 1, taken.error->message);
    }
    snapshot::Picture picture = std::move(*taken.picture);
    // The client area's size is known only after the run, so the bounds are checked here, ahead of
    // cropped(), which merely asserts them. In a picture 300 wide, a crop of 200,0,150,10 would
    // need column 349 and is turned down.
    if (options.crop) {
        if (!ui::Rect::at({}, picture.size()).contains(*options.crop))
            return complain(
                2, "--crop " + describe(*options.crop) + " reaches outside the client area, " +
                       std::to_string(picture.width()) + " by " + std::to_string(picture.height()));
        picture = picture.cropped(*options.crop);
    }
    // Zooming last keeps the crop in unzoomed pixels: a 10 by 5 crop at zoom 4 is written as 40 by
    // 20.
    if (options.zoom > 1)
        picture = picture.zoomed(options.zoom);
    if (auto error = snapshot::write_png(picture, options.output))
        return complain(1, "cannot write " + options.output + ": " + *error);
    return 0;
}
