#pragma once

// The object behind an HFONT: the request as the caller made it and the face that serves it,
// shared with every equal request. The stock font has no face of its own and draws with the
// default face.

#include "font_face.h"
#include "handle_table.h"

#include <memory>

namespace gdi::detail {

class LogicalFont final : public Object {
public:
    static constexpr ObjectKind kind = ObjectKind::Font;

    LogicalFont(const LOGFONT& request, std::shared_ptr<FontFace> face)
        : m_request(request), m_face(std::move(face)) {}

    // The face to draw with; nullptr when the default face is wanted and none is installed.
    [[nodiscard]] std::shared_ptr<FontFace> face() const {
        return m_face ? m_face : FontFace::default_face();
    }

    LOGFONT m_request;
    std::shared_ptr<FontFace> m_face; // null for the stock font
};

} // namespace gdi::detail
