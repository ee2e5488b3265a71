#include "TComponent.h"

#include <algorithm>

namespace vcl {

TComponent::TComponent(TComponent* AOwner) : m_owner(AOwner) {
    if (m_owner)
        m_owner->m_components.emplace_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    // Still listed when destroyed by another route than the owner's, for instance when a
    // derived constructor threw: the owner must not destroy it a second time.
    if (m_owner)
        m_owner->remove_component(*this);
}

void TComponent::set_Name(std::string name) {
    m_name = std::move(name);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](auto& c) { return c->Name() == name; });
    return it == m_components.end() ? nullptr : it->get();
}

void TComponent::DestroyComponents() {
    while (!m_components.empty()) {
        // Taken off the list before it goes, so that it does not find itself there.
        auto last = std::move(m_components.back());
        m_components.pop_back();
    }
}

void TComponent::remove_component(const TComponent& component) {
    auto it = std::find_if(m_components.begin(), m_components.end(),
                           [&](auto& c) { return c.get() == &component; });
    if (it != m_components.end()) {
        (void)it->release();
        m_components.erase(it);
    }
}

} // namespace vcl
