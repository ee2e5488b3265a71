#include "font_library.h"

namespace gdi {

void FontLibrary::FreeTypeDeleter::operator()(FT_Library library) const {
    FT_Done_FreeType(library);
}

void FontLibrary::FontconfigDeleter::operator()(FcConfig* config) const {
    FcConfigDestroy(config);
    // This engine is fontconfig's only user in the process; finishing it frees the caches
    // fontconfig keeps in globals, which would otherwise be reported as leaks at exit.
    FcFini();
}

std::shared_ptr<FontLibrary> FontLibrary::instance(std::string& error) {
    // Held for the program's life once started. Every face holds it too, so the order in
    // which statics are destroyed at exit cannot end it under a live face.
    static std::shared_ptr<FontLibrary> s_library;
    if (s_library)
        return s_library;

    FT_Library freetype = nullptr;
    if (FT_Init_FreeType(&freetype) != 0) {
        error = "FreeType could not start";
        return nullptr;
    }
    FreeTypeHandle freetype_handle(freetype);
    FontconfigHandle fontconfig(FcInitLoadConfigAndFonts());
    if (!fontconfig) {
        error = "fontconfig could not load its configuration";
        return nullptr;
    }
    s_library =
        std::make_shared<FontLibrary>(Private{}, std::move(freetype_handle), std::move(fontconfig));
    return s_library;
}

FontLibrary::FontLibrary(Private, FreeTypeHandle freetype, FontconfigHandle fontconfig)
    : m_freetype(std::move(freetype)), m_fontconfig(std::move(fontconfig)) {}

} // namespace gdi
