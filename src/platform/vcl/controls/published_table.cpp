/*
 * Finds an event handler by exact name; among methods registered under one name the first wins.
 */
#include "published_table.h"

#include <algorithm>

namespace vcl {

TNotifyEvent PublishedTable::find_method(std::string_view name) const {
    auto it =
        std::find_if(m_methods.begin(), m_methods.end(), [&](auto& m) { return m.name == name; });
    return it == m_methods.end() ? TNotifyEvent{} : it->handler;
}

} // namespace vcl
