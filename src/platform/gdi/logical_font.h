#pragma once

// The object behind an HFONT: the request as the caller made it and, once text is measured or
// drawn with it, the face that serves it, shared with every equal request. The face is found
// then rather than when the font is made, as the platform's font mapper does: a canvas selects
// its font whenever it gives out its context, and most contexts only ever take bitmaps and
// brushes. The stock font has no face of its own and draws with the default face.

#include "font/face_finder.h"
#include "handle_table.h"

#include <memory>

namespace gdi::detail {

class LogicalFont final : public Object {
public:
    static constexpr ObjectKind kind = ObjectKind::Font;

    enum class Faces : std::uint8_t { OfTheRequest, Default };

    LogicalFont(const LOGFONT& request, Faces faces) : m_request(request), m_faces(faces) {}

    // The face to draw with, opened on first use; nullptr when none can be opened (the file
    // is unreadable, or the default face is wanted and nothing is installed).
    [[nodiscard]] std::shared_ptr<FontFace> face() const {
        if (m_faces == Faces::Default)
            return default_face();
        if (!m_face)
            m_face = open_face_unfaulted(m_request);
        return m_face;
    }

    LOGFONT m_request;

private:
    Faces m_faces;
    mutable std::shared_ptr<FontFace> m_face;
};

} // namespace gdi::detail
