#pragma once

// A component belongs to its owner, which destroys it, and carries the name by which the
// stored description of a form and the form's members refer to it.
//
// Ownership passes at construction: `new TLabel(form)` hands the label to the form, which
// destroys its components, the last made first, when it is destroyed itself.

#include "platform/vcl/graphics/TObject.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    [[nodiscard]] TComponent* Owner() const { return m_owner; }

    [[nodiscard]] const std::string& Name() const { return m_name; }
    void set_Name(std::string);

    // The owned components in creation order.
    [[nodiscard]] std::span<const std::unique_ptr<TComponent>> Components() const {
        return m_components;
    }
    [[nodiscard]] int ComponentCount() const { return int(m_components.size()); }
    [[nodiscard]] TComponent* FindComponent(std::string_view name) const;

    // Destroys the owned components, the last made first. A class whose own parts its
    // components still use while they go calls this first thing in its destructor.
    void DestroyComponents();

    // Called once when every component of a form has been read from its stored description.
    virtual void Loaded() {}

private:
    void remove_component(const TComponent&);

    TComponent* m_owner = nullptr;
    std::string m_name;
    std::vector<std::unique_ptr<TComponent>> m_components;
};

} // namespace vcl
