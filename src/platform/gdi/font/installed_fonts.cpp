/*
 * Walks the configured font folders depth first and gathers a fontconfig set of scalable faces
 * from each folder that has some. FontFolders::add tries the folder's cache, falls back to
 * scanning its files, and then descends into the subfolders either one listed. m_seen and the
 * depth limit bound the walk. The sets pile up in m_sets until take() moves them out, which ends
 * the walker's use.
 */
#include "installed_fonts.h"

#include <dirent.h>
#include <new>
#include <set>
#include <string>
#include <sys/stat.h>

namespace gdi {
namespace {

// Folders nested deeper than this are not looked into: a loop of links cannot run away.
constexpr int deepest_folder = 8;

class FontFolders {
public:
    explicit FontFolders(FcConfig* config) : m_config(config) {}

    void add(const std::string& folder, int depth) {
        // m_seen compares path text, so a link loop that spells a new path each time gets past it
        // and is ended by the depth limit. A folder at depth 8 is still read; its subfolders, at
        // 9, are not.
        if (depth > deepest_folder || !m_seen.insert(folder).second)
            return;
        std::vector<std::string> subfolders;
        FcFontSetHandle found = read_cache(folder, subfolders);
        // read_cache may have listed subfolders before failing, and scan appends to the same list;
        // m_seen drops a path that is listed twice.
        if (!found)
            found = scan(folder, subfolders);
        if (found && found->nfont > 0)
            m_sets.push_back(std::move(found));
        // Runs even when the folder itself gave no faces, since its subfolders may hold some.
        for (const std::string& subfolder : subfolders)
            add(subfolder, depth + 1);
    }

    std::vector<FcFontSetHandle> take() { return std::move(m_sets); }

private:
    // The folder's faces and subfolders from its cache; nullptr when there is no valid one.
    FcFontSetHandle read_cache(const std::string& folder, std::vector<std::string>& subfolders) {
        const FcCacheHandle cache(FcDirCacheLoad(as_fc(folder), m_config, nullptr));
        if (!cache)
            return nullptr;
        const FcFontSetHandle all(FcCacheCopySet(cache.get()));
        if (!all)
            return nullptr;
        // The subfolders must be copied as strings here, because they belong to the cache, which
        // is released on return.
        for (int i = 0; i < FcCacheNumSubdir(cache.get()); ++i) {
            if (const FcChar8* subfolder = FcCacheSubdir(cache.get(), i))
                subfolders.emplace_back(reinterpret_cast<const char*>(subfolder));
        }
        return scalable(*all);
    }

    // The folder's faces, read from its files by FreeType; nullptr if it cannot be read.
    static FcFontSetHandle scan(const std::string& folder, std::vector<std::string>& subfolders) {
        DIR* listing = opendir(folder.c_str());
        if (!listing)
            return nullptr;
        FcFontSetHandle all(FcFontSetCreate());
        // Without a set to fill the loop never starts, yet closedir below is still reached.
        while (const dirent* entry = all ? readdir(listing) : nullptr) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string path = folder + "/" + name;
            struct stat status {};
            // stat follows links, so linked fonts and folders count; a dangling link fails here
            // and is skipped.
            if (stat(path.c_str(), &status) != 0)
                continue;
            if (S_ISDIR(status.st_mode)) {
                subfolders.push_back(path);
            } else if (S_ISREG(status.st_mode)) {
                // The id -1 asks for every face in the file, so a collection adds several patterns
                // to `all`. The results are ignored: a file that is not a font just adds nothing.
                int count = 0;
                (void)FcFreeTypeQueryAll(as_fc(path), unsigned(-1), nullptr, &count, all.get());
            }
        }
        closedir(listing);
        return all ? scalable(*all) : nullptr;
    }

    // Builds a second set sharing the patterns of `all`; a pattern without a scalable property is
    // dropped like a bitmap one. Returns nullptr when memory runs out, not a partial set.
    static FcFontSetHandle scalable(const FcFontSet& all) {
        FcFontSetHandle kept(FcFontSetCreate());
        for (int i = 0; kept && i < all.nfont; ++i) {
            FcPattern* font = all.fonts[i];
            FcBool is_scalable = FcFalse;
            if (FcPatternGetBool(font, FC_SCALABLE, 0, &is_scalable) != FcResultMatch ||
                !is_scalable)
                continue;
            // Each set gives up one reference per pattern when destroyed, so `kept` needs its own
            // for the font to outlive `all`. If the add fails, no set owns that reference and it
            // is dropped by hand.
            FcPatternReference(font);
            if (!FcFontSetAdd(kept.get(), font)) {
                FcPatternDestroy(font);
                return nullptr;
            }
        }
        return kept;
    }

    static const FcChar8* as_fc(const std::string& text) {
        return reinterpret_cast<const FcChar8*>(text.c_str());
    }

    FcConfig* m_config;
    std::set<std::string> m_seen;
    std::vector<FcFontSetHandle> m_sets;
};

} // namespace

std::vector<FcFontSetHandle> read_installed_fonts(FcConfig* config) {
    try {
        FontFolders folders(config);
        const FcStrListHandle list(FcConfigGetFontDirs(config));
        if (!list)
            return {};
        while (const FcChar8* folder = FcStrListNext(list.get()))
            folders.add(reinterpret_cast<const char*>(folder), 0);
        return folders.take();
    } catch (const std::bad_alloc&) {
        // Sets already gathered are released with `folders`, so the caller gets everything or
        // nothing.
        return {};
    }
}

} // namespace gdi
