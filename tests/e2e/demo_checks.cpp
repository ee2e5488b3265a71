#include "demo_checks.h"

#include "form_layout.h"
#include "screen_checks.h"
#include "support.h"

namespace e2e {

const StoredPictures& StoredPictures::get() {
    static const StoredPictures pictures = [] {
        StoredPictures loaded;
        for (auto [name, target] : {std::pair{"A.bmp", &loaded.a}, {"Fond.bmp", &loaded.fond}}) {
            std::string error;
            auto picture = read_bmp_file(std::string(E2E_PICTURES_DIR) + "/" + name, &error);
            if (!picture || picture->width() != layout::picture_side ||
                picture->height() != layout::picture_side) {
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

ScreenCheck shows_source_pictures(const Image& a, const Image& fond) {
    return [&a, &fond](const Image& client) {
        const Rgb window = window_colour(client);
        if (auto grey = is_light_grey(window); !grey)
            return grey << " (the window's colour)";
        for (auto [name, picture, place] :
             {std::tuple{"A", &a, layout::picture_a}, {"Fond", &fond, layout::picture_fond}}) {
            if (auto shown = shows_picture(client, {place.x, place.y}, *picture, name); !shown)
                return shown;
            if (auto clear = is_surrounded_by(client, place, window, name); !clear)
                return clear;
        }
        return testing::AssertionSuccess();
    };
}

ScreenCheck shows_panes(const ExpectedPanes& expected, const PaneStates& states) {
    return [&expected, states](const Image& client) {
        const Rgb window = window_colour(client);
        for (std::size_t i = 0; i < states.size(); ++i) {
            const auto& pane = layout::result_panes[i];
            const std::string name = "pane " + std::to_string(i + 1);
            auto verdict = states[i] == PaneHolds::Nothing
                               ? shows_empty_pane(client, pane, window, name)
                               : shows_picture(client, {pane.pane.x, pane.pane.y},
                                               expected.shown(states[i]), name);
            if (verdict)
                verdict = is_surrounded_by(client, pane.pane, window, name);
            if (!verdict)
                return verdict << " (" << name << " should show " << to_string(states[i]) << ")";
        }
        return testing::AssertionSuccess();
    };
}

} // namespace e2e
