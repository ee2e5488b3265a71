#pragma once

// The process's FreeType and fontconfig state. It starts on first use and ends when the last
// face made from it is gone, so no face outlives the library that loads its glyphs.
// Only the font engine's own files include this header and the libraries behind it.

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <ft2build.h>
#include <memory>
#include <string>

namespace gdi {

class FontLibrary {
    struct FreeTypeDeleter {
        void operator()(FT_Library) const;
    };
    struct FontconfigDeleter {
        void operator()(FcConfig*) const;
    };
    using FreeTypeHandle = std::unique_ptr<FT_LibraryRec_, FreeTypeDeleter>;
    using FontconfigHandle = std::unique_ptr<FcConfig, FontconfigDeleter>;
    struct Private {
        explicit Private() = default;
    };

public:
    // The shared library state; nullptr when FreeType or fontconfig cannot start, with the
    // reason in `error`.
    static std::shared_ptr<FontLibrary> instance(std::string& error);

    FontLibrary(Private, FreeTypeHandle, FontconfigHandle);

    [[nodiscard]] FT_Library freetype() const { return m_freetype.get(); }
    [[nodiscard]] FcConfig* fontconfig() const { return m_fontconfig.get(); }

private:
    FreeTypeHandle m_freetype;
    FontconfigHandle m_fontconfig;
};

} // namespace gdi
