#include "published_table.h"

#include <algorithm>

namespace vcl {

TNotifyEvent PublishedTable::find_method(std::string_view name) const {
    auto it = std::ranges::find_if(m_methods, [&](auto& m) { return m.name == name; });
    return it == m_methods.end() ? TNotifyEvent{} : it->handler;
}

} // namespace vcl
