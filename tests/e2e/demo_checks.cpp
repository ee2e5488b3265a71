/*
 * Builds the checks that tests run on an image of the client area, and loads the pictures they
 * compare with. Each check takes the window's colour from that same image, then goes through its
 * panes and returns the first failure. Source and filled result panes share one helper, which
 * compares the picture, the rest of the pane and its surroundings.
 */
#include "demo_checks.h"

#include "form_layout.h"
#include "screen_checks.h"
#include "support.h"

namespace e2e {

const StoredPictures& StoredPictures::get() {
    // Loaded on the first call and kept for the process, so the references that checks capture
    // stay valid.
    static const StoredPictures pictures = [] {
        StoredPictures loaded;
        for (auto [name, target] : {std::pair{"A.bmp", &loaded.a}, {"Fond.bmp", &loaded.fond}}) {
            std::string error;
            auto picture = read_bmp_file(std::string(E2E_PICTURES_DIR) + "/" + name, &error);
            if (!picture || picture->width() != layout::picture_side ||
                picture->height() != layout::picture_side) {
                // Marks the running test as failed without ending it; a picture of the expected
                // size takes the place, so callers can go on. Later calls do not report it again.
                ADD_FAILURE() << "cannot use the stored picture " << name << ": " << error;
                *target = Image(layout::picture_side, layout::picture_side);
            } else {
                *target = std::move(*picture);
            }
        }
        return loaded;
    }();
    return pictures;
}

namespace {

// The picture at the pane's top-left corner, the rest of a larger pane the window's colour but
// where the pane's digit may show past the picture.
testing::AssertionResult shows_picture_in_pane(const Image& client, const Rect& pane,
                                               const Image& picture, Rgb window,
                                               const std::string& name, const Rect& digit = {}) {
    if (auto shown = shows_picture(client, {pane.x, pane.y}, picture, name); !shown)
        return shown;
    // The picture was compared above, so only pixels outside both it and the digit have to match
    // the window's colour.
    const Rect drawn{pane.x, pane.y, picture.width(), picture.height()};
    for (int y = pane.y; y < pane.bottom(); ++y) {
        for (int x = pane.x; x < pane.right(); ++x) {
            if (drawn.contains({x, y}) || digit.contains({x, y}) || client.at(x, y) == window)
                continue;
            return testing::AssertionFailure() << "the rest of " << name << " " << to_string(pane)
                                               << " is not the window's colour at (" << x << ", "
                                               << y << "): " << client.at(x, y);
        }
    }
    return is_surrounded_by(client, pane, window, name);
}

} // namespace

ScreenCheck shows_source_pictures(const Image& a, const Image& fond, layout::Adapted adapted) {
    // The pictures are captured by reference and must outlive the check; the layout is copied.
    return [&a, &fond, adapted](const Image& client) {
        const Rgb window = window_colour(client);
        // The colour comes from the image under test, so without this a window wrongly coloured
        // throughout would match itself.
        if (auto grey = is_light_grey(window); !grey)
            return grey << " (the window's colour)";
        for (auto [name, picture, place] :
             {std::tuple{"A", &a, adapted.pane_a()}, {"Fond", &fond, adapted.pane_fond()}}) {
            if (auto shown = shows_picture_in_pane(client, place, *picture, window, name); !shown)
                return shown;
        }
        return testing::AssertionSuccess();
    };
}

ScreenCheck shows_panes(const ExpectedPanes& expected, const PaneStates& states,
                        layout::Adapted adapted) {
    return [&expected, states, adapted](const Image& client) {
        const Rgb window = window_colour(client);
        for (std::size_t i = 0; i < states.size(); ++i) {
            layout::ResultPane pane = adapted.result_pane(int(i));
            // The italic digit reaches past its advance, the more so the larger the font.
            const int overhang = (adapted.text_height - 23) / 8;
            // Widens the label on both sides: a text height of 39 gives an overhang of (39 - 23) /
            // 8 = 2, so it starts 2 pixels further left and is 4 wider. At 23 nothing changes.
            pane.label = {pane.label.x - overhang, pane.label.y, pane.label.width + 2 * overhang,
                          pane.label.height};
            const std::string name = "pane " + std::to_string(i + 1);
            auto verdict = states[i] == PaneHolds::Nothing
                               ? shows_empty_pane(client, pane, window, name)
                               : shows_picture_in_pane(client, pane.pane, expected.shown(states[i]),
                                                       window, name, pane.label);
            if (verdict)
                verdict = is_surrounded_by(client, pane.pane, window, name);
            if (!verdict)
                return verdict << " (" << name << " should show " << to_string(states[i]) << ")";
        }
        return testing::AssertionSuccess();
    };
}

} // namespace e2e
