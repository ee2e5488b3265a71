/*
 * Keeps one class's setters in two maps keyed by full stored name and finds one by walking from
 * the class up through its bases, so a setter on a derived class hides its base's of the same
 * name.
 */
#include "class_info.h"

namespace vcl {

ClassInfo::ClassInfo(std::string name, std::type_index type, const ClassInfo* base, Factory factory)
    : m_name(std::move(name)), m_type(type), m_base(base), m_factory(std::move(factory)) {}

const ClassInfo::PropertySetter* ClassInfo::find_property(std::string_view name) const {
    for (auto* info = this; info; info = info->m_base) {
        if (auto it = info->m_properties.find(name); it != info->m_properties.end())
            return &it->second;
    }
    return nullptr;
}

const ClassInfo::EventSetter* ClassInfo::find_event(std::string_view name) const {
    for (auto* info = this; info; info = info->m_base) {
        if (auto it = info->m_events.find(name); it != info->m_events.end())
            return &it->second;
    }
    return nullptr;
}

void ClassInfo::add_property(std::string name, PropertySetter setter) {
    // Replaces a setter already held under this name, where a plain insert would keep the old one.
    m_properties.insert_or_assign(std::move(name), std::move(setter));
}

void ClassInfo::add_event(std::string name, EventSetter setter) {
    m_events.insert_or_assign(std::move(name), std::move(setter));
}

} // namespace vcl
