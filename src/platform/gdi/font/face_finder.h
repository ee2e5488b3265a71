#pragma once

// Finding the face for a font request: the installed file that serves it (match.h), opened by
// FreeType at the request's size, and shared between equal requests so that glyphs are
// rasterised once. Measuring and drawing with a face are the face's own (face.h).
//
// A request never fails for want of its family; only a machine with no font, a font file
// that cannot be read or memory running out leaves it without a face.

#include "face.h"
#include "face_cache.h"
#include "finder.h"
#include "font_file.h"
#include "platform/gdi/gdi.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gdi {

class FontLibrary;

class FaceFinder {
public:
    // Faces of the files `finder` names. The process's own finder is system().
    explicit FaceFinder(std::unique_ptr<FontFinder> finder);
    FaceFinder(const FaceFinder&) = delete;
    FaceFinder& operator=(const FaceFinder&) = delete;

    // The finder of the build's system finder, made on first use; nullptr, with the reason in
    // `error`, while that cannot start (a later call tries again).
    static FaceFinder* system(std::string& error);

    // The face for the request; nullptr, with last_error() saying why, when there is none.
    [[nodiscard]] std::shared_ptr<FontFace> open(const LOGFONT&);

    // Why the latest open() that failed did, as a sentence for the user.
    [[nodiscard]] const std::string& last_error() const { return m_error; }

private:
    [[nodiscard]] const std::optional<FontFile>& matched_file(const RequestKey&, const LOGFONT&);
    [[nodiscard]] std::shared_ptr<FontFace> open_file(const FontFile&, LONG height);
    std::nullptr_t failed(std::string_view message) noexcept;

    std::unique_ptr<FontFinder> m_finder;
    // The finder's answer for a family and style, which stays the same while it lives: a
    // match costs many times what opening the file it names does, and a short-lived handle (a
    // label measuring its caption, say) brings back a face nobody held any more.
    std::map<RequestKey, std::optional<FontFile>> m_matches;
    FontFaceCache m_faces;
    std::string m_error;
};

// The process's faces, as the text calls use them.

// The face for a request. nullptr when there is none or the font allocation fault is injected;
// face_error() then says why. The fault is consulted once per call, before anything else, so
// an armed fault fails the next open even when the face is already open.
[[nodiscard]] std::shared_ptr<FontFace> open_face(const LOGFONT&);
// open_face() without consulting the fault: for a font whose making has consulted it already.
[[nodiscard]] std::shared_ptr<FontFace> open_face_unfaulted(const LOGFONT&);

// The face of contexts with no font selected: Arial (or what stands in for it) at a 16-pixel
// cell, regular. Opened once and kept for the program's life; fault injection does not apply.
// nullptr only while no face can be opened at all.
[[nodiscard]] std::shared_ptr<FontFace> default_face();

// Why the latest of the calls above that failed did, as a sentence for the user.
[[nodiscard]] std::string face_error();

} // namespace gdi
