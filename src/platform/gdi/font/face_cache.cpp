/*
 * Looks faces up in two maps of weak references, where an absent entry and one whose face has died
 * both give nullptr. Each insertion first sweeps the dead entries from its own map.
 */
#include "face_cache.h"

#include <iterator>

namespace gdi {
namespace {

template <typename Map>
void erase_expired(Map& map) {
    for (auto it = map.begin(); it != map.end();)
        it = it->second.expired() ? map.erase(it) : std::next(it);
}

template <typename Map, typename Key>
std::shared_ptr<FontFace> find_in(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.lock();
}

} // namespace

std::shared_ptr<FontFace> FontFaceCache::find(const RequestKey& key) const {
    return find_in(m_requests, key);
}

std::shared_ptr<FontFace> FontFaceCache::find(const FaceKey& key) const {
    return find_in(m_faces, key);
}

void FontFaceCache::remember(const FaceKey& key, const std::shared_ptr<FontFace>& face) {
    erase_expired(m_faces);
    m_faces[key] = face;
}

void FontFaceCache::remember(const RequestKey& key, const std::shared_ptr<FontFace>& face) {
    erase_expired(m_requests);
    // Counted after the sweep: with 64 live entries, the next call empties the memo and leaves
    // one.
    if (m_requests.size() >= max_requests)
        m_requests.clear();
    m_requests[key] = face;
}

} // namespace gdi
