#include "library.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

namespace gdi {
namespace {

struct StringDeleter {
    void operator()(FcChar8* text) const { FcStrFree(text); }
};

// The main configuration file's text (FONTCONFIG_FILE, or fonts.conf in fontconfig's folder)
// without its <include> elements; empty if it cannot be read. Comments are left as they are:
// an include inside one is dropped with no harm done. `config` is the one about to be loaded:
// asked with none, fontconfig would load its whole default configuration just to name the file.
std::string main_file_without_includes(FcConfig* config) {
    const std::unique_ptr<FcChar8, StringDeleter> path(FcConfigGetFilename(config, nullptr));
    if (!path)
        return {};
    // FONTCONFIG_FILE may name a folder, which fontconfig reads as one of configuration
    // files and the C++ library cannot read at all.
    std::error_code error;
    if (!std::filesystem::is_regular_file(reinterpret_cast<const char*>(path.get()), error))
        return {};
    std::ifstream file(reinterpret_cast<const char*>(path.get()), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(file), {}};
    for (std::size_t at = text.find("<include"); at != std::string::npos;
         at = text.find("<include", at)) {
        const std::size_t tag_end = text.find('>', at);
        if (tag_end == std::string::npos)
            return {};
        std::size_t end = tag_end + 1;
        if (text[tag_end - 1] != '/') {
            end = text.find("</include>", tag_end);
            if (end == std::string::npos)
                return {};
            end += std::string_view("</include>").size();
        }
        text.erase(at, end - at);
    }
    return text;
}

// Of fontconfig's configuration the engine needs only where the fonts and their caches are:
// it applies its own stand-ins and fallback (font/match.cpp) and renders with FreeType's
// defaults. The rules in the files the main one includes (dozens of them, in conf.d) are most
// of the cost of loading it, a good part of the program's start-up, so they are left out, and
// bitmap fonts are rejected as one of them would: the engine draws scalable fonts only. The
// whole configuration is loaded when the main file cannot be read or parsed.
FcConfig* load_configuration() {
    if (FcConfig* config = FcConfigCreate()) {
        std::string text = main_file_without_includes(config);
        if (const std::size_t end = text.rfind("</fontconfig>"); end != std::string::npos) {
            text.insert(end, "<selectfont><rejectfont><pattern><patelt name=\"scalable\"><bool>"
                             "false</bool></patelt></pattern></rejectfont></selectfont>\n");
            if (FcConfigParseAndLoadFromMemory(
                    config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse) &&
                FcConfigBuildFonts(config))
                return config;
        }
        FcConfigDestroy(config);
    }
    return FcInitLoadConfigAndFonts();
}

} // namespace

void FontLibrary::FreeTypeDeleter::operator()(FT_Library library) const {
    FT_Done_FreeType(library);
}

void FontLibrary::FontconfigDeleter::operator()(FcConfig* config) const {
    // Only the configuration is the engine's own. fontconfig's global caches may be held by
    // another user in the process (a window decoration library draws its title with it), and
    // FcFini under that user aborts: they stay for the process's life.
    FcConfigDestroy(config);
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
    FontconfigHandle fontconfig(load_configuration());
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
