#pragma once

// Finding faces among the fonts fontconfig knows: the folders its configuration names, read
// from the caches fc-cache wrote. It never writes a cache: a folder whose cache is missing,
// stale or cannot be read (memory running out, say) is scanned in memory instead, so a
// program starved of memory can find fewer fonts, or none, but can never leave a cache behind
// that tells every other program on the machine that the fonts are gone.

#include "finder.h"

#include <memory>
#include <string>

namespace gdi {

class FontconfigFinder final : public FontFinder {
public:
    // The configuration of FONTCONFIG_FILE, or fontconfig's own; nullptr, with the reason in
    // `error`, when it cannot be read or memory runs out.
    [[nodiscard]] static std::unique_ptr<FontconfigFinder> load(std::string& error);
    ~FontconfigFinder() override;

    [[nodiscard]] std::optional<FontFile> find_family(std::string_view family, FontStyle) override;
    [[nodiscard]] std::optional<FontFile> find_any(FontStyle) override;

    // The scalable faces found.
    [[nodiscard]] std::size_t face_count() const;

    struct Fonts; // fontconfig's objects, which no other file sees
    explicit FontconfigFinder(std::unique_ptr<Fonts>);

private:
    std::unique_ptr<Fonts> m_fonts;
};

} // namespace gdi
