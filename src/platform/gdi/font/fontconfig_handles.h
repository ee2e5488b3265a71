/*
 * Pairs each fontconfig type with the call that releases it, so a handle gives its object back on
 * every way out of a scope, exceptions included. A null handle calls no deleter.
 */
#pragma once

// Owners of fontconfig's objects, for the files that reach fontconfig.

#include <fontconfig/fontconfig.h>
#include <memory>

namespace gdi {

struct FcConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FcPatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
// Destroying a set also destroys the patterns in it, so a pattern taken from a set's fonts must
// not be put in an FcPatternHandle as well.
struct FcFontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct FcStrListDeleter {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};
struct FcCacheDeleter {
    void operator()(FcCache* cache) const { FcDirCacheUnload(cache); }
};
struct FcStrDeleter {
    void operator()(FcChar8* text) const { FcStrFree(text); }
};

using FcConfigHandle = std::unique_ptr<FcConfig, FcConfigDeleter>;
using FcPatternHandle = std::unique_ptr<FcPattern, FcPatternDeleter>;
using FcFontSetHandle = std::unique_ptr<FcFontSet, FcFontSetDeleter>;
using FcStrListHandle = std::unique_ptr<FcStrList, FcStrListDeleter>;
using FcCacheHandle = std::unique_ptr<FcCache, FcCacheDeleter>;
using FcStrHandle = std::unique_ptr<FcChar8, FcStrDeleter>;

} // namespace gdi
