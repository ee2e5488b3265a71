/*
 * Turns the command line into an Options value or a one-line error. parse_options walks the
 * arguments once, sets plain words aside as output names and passes each option with its value to
 * apply, which picks the parser and checks the range. The small parsers answer nullopt for text
 * they cannot read in full, and apply words the message. The first error ends the walk, and the
 * options filled so far are dropped.
 */
#include "snapshot_options.h"

#include <algorithm>
#include <charconv>

namespace snapshot {

const std::string_view usage =
    R"(usage: transparent-bitmap-snapshot [--steps N,...] [--dpi N] [--text-colour RRGGBB]
                                   [--crop X,Y,W,H] [--zoom N] OUTPUT.png

Runs the program on a display in memory, clicks the selector's items in the order given,
as a user would, and writes the window's client area to OUTPUT.png.

  --steps N,...         the items to click, 1 for the first (default: none, the window at start)
  --dpi N               the screen's density, 24 to 960 (default 96)
  --text-colour RRGGBB  the desktop's window-text colour, in hexadecimal (default 000000)
  --crop X,Y,W,H        keep only this rectangle of the client area
  --zoom N              then show every pixel as N by N pixels, 1 to 16 (default 1)
  --help                show this and do nothing else
)";

namespace {

constexpr int min_dpi = 24;
constexpr int max_dpi = 960;
constexpr int max_zoom = 16;

// from_chars stops at the first character it cannot use, so the end must be checked too: "12x"
// would otherwise read as 12. Empty text, a leading space or plus sign, and a number too large for
// int are refused as well.
std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Whole numbers separated by commas; an empty text is an empty list.
std::optional<std::vector<int>> parse_int_list(std::string_view text) {
    std::vector<int> values;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // Without a comma, find gives npos and substr takes the whole rest. An empty element, as
        // in "1,,2", fails in parse_int.
        const auto value = parse_int(text.substr(0, comma));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
        if (text.empty())
            return std::nullopt; // a trailing comma
    }
    return values;
}

std::optional<COLORREF> parse_colour(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    unsigned rgb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rgb, 16);
    // Exactly six characters must remain after the optional '#', so short forms such as "F80" are
    // refused and the value always fits in 24 bits.
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // RGB puts red in the lowest byte, the reverse of the text's order: "FF8000" reads as 0xFF8000
    // and becomes the COLORREF 0x000080FF.
    return RGB(BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb));
}

// Stores the value of one option into `options`; an error message if it does not read.
std::optional<std::string> apply(Options& options, std::string_view name, std::string_view value) {
    const auto bad = [&](std::string_view expected) {
        return std::string(name) + " expects " + std::string(expected) + ", got '" +
               std::string(value) + "'";
    };
    if (name == "--steps") {
        auto steps = parse_int_list(value);
        // An empty value passes as an empty list, meaning no clicks. The upper limit depends on
        // the selector, so it is left to the run.
        if (!steps || std::ranges::any_of(*steps, [](int step) { return step < 1; }))
            return bad("item numbers from 1, separated by commas");
        options.steps = std::move(*steps);
    } else if (name == "--dpi") {
        const auto dpi = parse_int(value);
        if (!dpi || *dpi < min_dpi || *dpi > max_dpi)
            return bad("a density from 24 to 960");
        options.dpi = *dpi;
    } else if (name == "--text-colour") {
        // A failed parse leaves the colour empty, which is also the mark of an option not given;
        // the error returned here keeps the two apart.
        options.text_colour = parse_colour(value);
        if (!options.text_colour)
            return bad("six hexadecimal digits RRGGBB");
    } else if (name == "--crop") {
        const auto edges = parse_int_list(value);
        // The count is tested first, since the indexing after it relies on there being four
        // numbers.
        if (!edges || edges->size() != 4 || (*edges)[0] < 0 || (*edges)[1] < 0 || (*edges)[2] < 1 ||
            (*edges)[3] < 1)
            return bad("X,Y,W,H with X and Y from 0 and W and H from 1");
        options.crop = ui::Rect{(*edges)[0], (*edges)[1], (*edges)[2], (*edges)[3]};
    } else if (name == "--zoom") {
        const auto zoom = parse_int(value);
        if (!zoom || *zoom < 1 || *zoom > max_zoom)
            return bad("a factor from 1 to 16");
        options.zoom = *zoom;
    } else {
        return "unknown option " + std::string(name);
    }
    return std::nullopt;
}

} // namespace

ParsedOptions parse_options(std::span<const std::string_view> arguments) {
    Options options;
    std::vector<std::string_view> outputs;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Help wins over whatever follows and needs no output name, but an error in an earlier
        // argument has already been returned by then.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return {std::move(options), {}};
        }
        // A lone "-" counts as an output name, not as an option.
        if (!argument.starts_with("-") || argument == "-") {
            outputs.push_back(argument);
            continue;
        }
        // Both "--name value" and "--name=value".
        std::string_view value;
        // The split is at the first '=', so any later one stays in the value.
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        } else if (i + 1 < arguments.size()) {
            // Stepping i past the value keeps the loop from reading it again as an output name.
            // The value is taken whatever it looks like: in "--zoom --dpi 96", "--dpi" becomes the
            // zoom's value and is refused there.
            value = arguments[++i];
        } else {
            return {std::nullopt, std::string(argument) + " needs a value"};
        }
        // A repeated option overwrites the earlier value, so the last one counts.
        if (auto error = apply(options, argument, value))
            return {std::nullopt, std::move(*error)};
    }
    // Checked after the loop because the output name may stand before, between or after the
    // options.
    if (outputs.size() != 1)
        return {std::nullopt,
                outputs.empty() ? "no OUTPUT.png given" : "more than one OUTPUT given"};
    options.output = outputs.front();
    return {std::move(options), {}};
}

} // namespace snapshot
