#include "font_library.h"

#include <clocale>
#include <locale.h>
#include <mutex>
#include <thread>

namespace gdi {
namespace {

// The thread start_loading() runs and what it made, until instance() takes it. Joined at exit
// too, should the program end before it uses a font.
struct Loader {
    std::mutex mutex;
    std::thread thread;
    std::shared_ptr<FontLibrary> library; // null if that start failed
    bool taken = false;

    ~Loader() {
        if (thread.joinable())
            thread.join();
    }
};

Loader& loader() {
    static Loader s_loader;
    return s_loader;
}

} // namespace

void FontLibrary::FreeTypeDeleter::operator()(FT_Library library) const {
    FT_Done_FreeType(library);
}

void FontLibrary::FontconfigDeleter::operator()(FcConfig* config) const {
    FcConfigDestroy(config);
    // This engine is fontconfig's only user in the process; finishing it frees the caches
    // fontconfig keeps in globals, which would otherwise be reported as leaks at exit.
    FcFini();
}

std::shared_ptr<FontLibrary> FontLibrary::make(std::string& error) {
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
    return std::make_shared<FontLibrary>(Private{}, std::move(freetype_handle),
                                         std::move(fontconfig));
}

std::shared_ptr<FontLibrary> FontLibrary::instance(std::string& error) {
    // Held for the program's life once started. Every face holds it too, so the order in
    // which statics are destroyed at exit cannot end it under a live face.
    static std::shared_ptr<FontLibrary> s_library;
    if (s_library)
        return s_library;

    {
        Loader& started = loader();
        const std::lock_guard lock(started.mutex);
        if (started.thread.joinable())
            started.thread.join();
        started.taken = true;
        s_library = std::move(started.library);
    }
    // Not started ahead, or that start failed: (again) here.
    if (!s_library)
        s_library = make(error);
    return s_library;
}

void FontLibrary::start_loading() {
    Loader& started = loader();
    const std::lock_guard lock(started.mutex);
    if (started.taken || started.thread.joinable())
        return;
    // The thread writes its results before it ends, and instance() reads them only after
    // joining it.
    started.thread = std::thread([&started] {
        // fontconfig reads the numbers in its files with the C library's locale-dependent
        // functions. A locale of this thread's own keeps them from racing with setlocale()
        // elsewhere (SDL calls it while it opens the display), and "C" is the locale the
        // program itself runs in.
        const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        if (c_locale)
            uselocale(c_locale);
        std::string error; // instance() tries again, and reports a failure
        started.library = make(error);
        if (c_locale) {
            uselocale(LC_GLOBAL_LOCALE);
            freelocale(c_locale);
        }
    });
}

FontLibrary::FontLibrary(Private, FreeTypeHandle freetype, FontconfigHandle fontconfig)
    : m_freetype(std::move(freetype)), m_fontconfig(std::move(fontconfig)) {}

void start_font_engine() {
    FontLibrary::start_loading();
}

} // namespace gdi
