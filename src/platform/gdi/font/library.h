#pragma once

// The process's FreeType library. It starts on first use and ends when the last face made
// from it is gone, so no face outlives the library that loads its glyphs.
// Only the font engine's own files include this header and FreeType's.

#include <freetype/freetype.h>
#include <ft2build.h>
#include <memory>
#include <string>

namespace gdi {

class FontLibrary {
    struct FreeTypeDeleter {
        void operator()(FT_Library) const;
    };
    using FreeTypeHandle = std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter>;
    struct Private {
        explicit Private() = default;
    };

public:
    // The shared library; nullptr when FreeType cannot start, with the reason in `error`. A
    // later call tries again.
    static std::shared_ptr<FontLibrary> instance(std::string& error);

    FontLibrary(Private, FreeTypeHandle);

    [[nodiscard]] FT_Library freetype() const { return m_freetype.get(); }

private:
    FreeTypeHandle m_freetype;
};

} // namespace gdi
