/*
 * Holds the one list of registered classes, searched from the front by name, by type or by an
 * instance's dynamic type. The first call of the() builds the list, TComponent first and then the
 * library's own classes. Each later class is linked to its base's entry as it is added.
 */
#include "class_registry.h"

#include "library_classes.h"

#include <algorithm>
#include <cassert>

namespace vcl {

ClassRegistry& ClassRegistry::the() {
    static ClassRegistry registry;
    return registry;
}

ClassRegistry::ClassRegistry() {
    put(ClassInfo("TComponent", typeid(TComponent), nullptr, {}));
    // Passes itself on, since a call of the() from here would enter the static's initialisation
    // again.
    register_library_classes(*this);
}

ClassInfo& ClassRegistry::add(std::string name, std::type_index type, std::type_index base,
                              ClassInfo::Factory factory) {
    // Stays valid as the list grows: the vector moves its unique_ptrs, not the entries.
    auto* base_info = find(base);
    assert(base_info && "a class is registered before the classes derived from it");
    return put(ClassInfo(std::move(name), type, base_info, std::move(factory)));
}

// A name met again loses its old setters too, so its properties and events must be added afresh.
ClassInfo& ClassRegistry::put(ClassInfo info) {
    auto it = std::find_if(m_classes.begin(), m_classes.end(),
                           [&](auto& c) { return c->name() == info.name(); });
    if (it == m_classes.end())
        return *m_classes.emplace_back(std::make_unique<ClassInfo>(std::move(info)));
    // Other classes may name this one as their base: it keeps its address.
    **it = std::move(info);
    return **it;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = std::find_if(m_classes.begin(), m_classes.end(),
                           [&](auto& c) { return c->name() == name; });
    return it == m_classes.end() ? nullptr : it->get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = std::find_if(m_classes.begin(), m_classes.end(),
                           [&](auto& c) { return c->type() == type; });
    return it == m_classes.end() ? nullptr : it->get();
}

const ClassInfo* ClassRegistry::class_of(const TComponent& component) const {
    return find(std::type_index(typeid(component)));
}

} // namespace vcl
