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
    // reason in `error`. Waits for a start begun by start_loading(), and tries again here if
    // that one failed.
    static std::shared_ptr<FontLibrary> instance(std::string& error);
    // Begins making the state on a thread of its own (gdi::start_font_engine).
    static void start_loading();

    FontLibrary(Private, FreeTypeHandle, FontconfigHandle);

    [[nodiscard]] FT_Library freetype() const { return m_freetype.get(); }
    [[nodiscard]] FcConfig* fontconfig() const { return m_fontconfig.get(); }

private:
    static std::shared_ptr<FontLibrary> make(std::string& error);

    FreeTypeHandle m_freetype;
    FontconfigHandle m_fontconfig;
};

} // namespace gdi
