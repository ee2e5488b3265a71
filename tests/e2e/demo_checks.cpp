#include "demo_checks.h"

#include "compositing.h"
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

const char* to_string(PaneShows shows) {
    switch (shows) {
    case PaneShows::Nothing:
        return "nothing but its digit";
    case PaneShows::Mask:
        return "the mask";
    case PaneShows::Cut:
        return "Fond with the figure cut out";
    case PaneShows::Prepared:
        return "the figure on black";
    case PaneShows::Composite:
        return "the figure over Fond";
    case PaneShows::CopyOfA:
        return "a copy of A";
    case PaneShows::CopyOfFond:
        return "a copy of Fond";
    }
    return "?";
}

ExpectedPanes::ExpectedPanes(const Image& a, const Image& fond)
    : m_a(a), m_fond(fond), m_mask(mask_pane(a)), m_cut(cut_pane(a, fond)),
      m_prepared(prepared_pane(a)), m_composite(composite_pane(a, fond)) {}

const Image& ExpectedPanes::picture(PaneShows shows) const {
    switch (shows) {
    case PaneShows::Nothing:
        return m_nothing;
    case PaneShows::Mask:
        return m_mask;
    case PaneShows::Cut:
        return m_cut;
    case PaneShows::Prepared:
        return m_prepared;
    case PaneShows::Composite:
        return m_composite;
    case PaneShows::CopyOfA:
        return m_a;
    case PaneShows::CopyOfFond:
        return m_fond;
    }
    return m_nothing;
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
            auto verdict = states[i] == PaneShows::Nothing
                               ? shows_empty_pane(client, pane, window, name)
                               : shows_picture(client, {pane.pane.x, pane.pane.y},
                                               expected.picture(states[i]), name);
            if (verdict)
                verdict = is_surrounded_by(client, pane.pane, window, name);
            if (!verdict)
                return verdict << " (" << name << " should show " << to_string(states[i]) << ")";
        }
        return testing::AssertionSuccess();
    };
}

} // namespace e2e
