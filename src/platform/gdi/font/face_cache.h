#pragma once

// The faces alive in the process, so that equal requests share one face and its glyphs.
// Entries hold faces weakly: a face lives while someone references it, and the cache only
// remembers where to find it. Expired entries are swept when new ones are added, so the
// cache never holds more than the live faces and a bounded memo of requests.

#include "platform/gdi/gdi.h"

#include <compare>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace gdi {

class FontFace;

// A face as opened: the same file at the same em size is the same face.
struct FaceKey {
    std::string path;
    int index = 0;
    int em = 0;
    bool operator==(const FaceKey&) const = default;
    // Member by member, written out: the browser build's standard library has no <=> for
    // strings.
    bool operator<(const FaceKey& other) const {
        return std::tie(path, index, em) < std::tie(other.path, other.index, other.em);
    }
};

// A request as asked for, before fontconfig and the font file are consulted. The family is
// folded to lower case; the height is the LOGFONT's.
struct RequestKey {
    std::string family;
    bool bold = false;
    bool italic = false;
    LONG height = 0;
    bool operator==(const RequestKey&) const = default;
    bool operator<(const RequestKey& other) const {
        return std::tie(family, bold, italic, height) <
               std::tie(other.family, other.bold, other.italic, other.height);
    }
};

class FontFaceCache {
public:
    // The most requests remembered; beyond it the memo starts again, since any number of
    // unknown families can fall back to one live face.
    static constexpr std::size_t max_requests = 64;

    [[nodiscard]] std::shared_ptr<FontFace> find(const RequestKey&) const;
    [[nodiscard]] std::shared_ptr<FontFace> find(const FaceKey&) const;
    void remember(const FaceKey&, const std::shared_ptr<FontFace>&);
    void remember(const RequestKey&, const std::shared_ptr<FontFace>&);

    [[nodiscard]] std::size_t face_count() const { return m_faces.size(); }
    [[nodiscard]] std::size_t request_count() const { return m_requests.size(); }

private:
    std::map<FaceKey, std::weak_ptr<FontFace>> m_faces;
    std::map<RequestKey, std::weak_ptr<FontFace>> m_requests;
};

} // namespace gdi
