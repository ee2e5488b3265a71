#pragma once

// A face a finder knows of, and the choice among such faces of the one nearest to a request.
// The choice is made here rather than by fontconfig's matcher, which allocates as it compares
// and does not survive memory running out (a message box saying so makes a font then): this
// one reads what was found at start and allocates nothing until it names the file.

#include "finder.h"
#include "font_file.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi {

// Styles on fontconfig's scales, so that faces read from its caches keep their own values.
namespace font_scale {
constexpr int regular = 80;
constexpr int bold = 200;
constexpr int roman = 0;
constexpr int italic = 100;
constexpr int normal_width = 100;
} // namespace font_scale

struct InstalledFace {
    std::string path;
    int index = 0;                     // the face within a collection file
    std::vector<std::string> families; // every name the file gives its family, the main first
    int weight = font_scale::regular;
    int slant = font_scale::roman;
    int width = font_scale::normal_width;
};

// The face of `family` (compared as same_family compares; any family for nullopt) nearest to
// the style, ranked as fontconfig ranks faces of one family: the slant first, then the
// weight, then the width, the earlier face winning a tie. nullopt when there is none.
[[nodiscard]] std::optional<FontFile>
nearest_face(std::span<const InstalledFace>, std::optional<std::string_view> family, FontStyle);

} // namespace gdi

namespace gdi {

// A finder of the faces it was given.
class InstalledFaceFinder final : public FontFinder {
public:
    explicit InstalledFaceFinder(std::vector<InstalledFace> faces) : m_faces(std::move(faces)) {}

    [[nodiscard]] std::optional<FontFile> find_family(std::string_view family,
                                                      FontStyle style) override {
        return nearest_face(m_faces, family, style);
    }
    [[nodiscard]] std::optional<FontFile> find_any(FontStyle style) override {
        return nearest_face(m_faces, std::nullopt, style);
    }

    [[nodiscard]] std::span<const InstalledFace> faces() const { return m_faces; }

private:
    std::vector<InstalledFace> m_faces;
};

} // namespace gdi
