#include "library.h"

#include <new>

namespace gdi {

void FontLibrary::FreeTypeDeleter::operator()(FT_Library library) const {
    FT_Done_FreeType(library);
}

std::shared_ptr<FontLibrary> FontLibrary::instance(std::string& error) {
    // Held for the program's life once started. Every face holds it too, so the order in
    // which statics are destroyed at exit cannot end it under a live face.
    static std::shared_ptr<FontLibrary> s_library;
    if (s_library)
        return s_library;

    FT_Library freetype = nullptr;
    if (FT_Init_FreeType(&freetype) != 0 || !freetype) {
        error = "FreeType could not start";
        return nullptr;
    }
    FreeTypeHandle handle(freetype);
    try {
        s_library = std::make_shared<FontLibrary>(Private{}, std::move(handle));
    } catch (const std::bad_alloc&) {
        error = "not enough memory for FreeType";
        return nullptr;
    }
    return s_library;
}

FontLibrary::FontLibrary(Private, FreeTypeHandle freetype) : m_freetype(std::move(freetype)) {}

} // namespace gdi
