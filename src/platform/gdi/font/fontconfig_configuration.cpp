#include "fontconfig_configuration.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace gdi {
namespace {

// Where Debian installs fonts and keeps their caches.
constexpr std::string_view debian_configuration =
    "<fontconfig><dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir>"
    "<dir prefix=\"xdg\">fonts</dir><cachedir>/var/cache/fontconfig</cachedir>"
    "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";

// A configuration file is a few kilobytes; anything far larger is not one.
constexpr off_t largest_file = 1 << 20;

// The text of a regular file of at most largest_file bytes; empty if it is none.
std::string read_small_file(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largest_file) {
        text.resize(std::size_t(status.st_size));
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t got = read(fd, text.data() + done, text.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += std::size_t(got);
        }
        text.resize(done);
    }
    close(fd);
    return text;
}

// `text` without its <include> elements; empty if one is not closed. Comments are left as
// they are: an include inside one is dropped with no harm done.
std::string without_includes(std::string text) {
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

// The main file's text without includes; empty when it cannot be read. `config` is the one
// about to be loaded: asked with none, fontconfig would load its whole default configuration
// just to name the file.
std::string main_file_without_includes(FcConfig* config) {
    const FcStrHandle path(FcConfigGetFilename(config, nullptr));
    if (!path)
        return {};
    return without_includes(read_small_file(reinterpret_cast<const char*>(path.get())));
}

bool parse(FcConfig* config, const std::string& text) {
    return text.find("</fontconfig>") != std::string::npos &&
           FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()),
                                          FcFalse);
}

} // namespace

FcConfigHandle load_font_configuration() {
    try {
        FcConfigHandle config(FcConfigCreate());
        if (config && parse(config.get(), main_file_without_includes(config.get())))
            return config;
        config.reset(FcConfigCreate());
        if (config && parse(config.get(), std::string(debian_configuration)))
            return config;
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

} // namespace gdi
