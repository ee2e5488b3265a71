#pragma once

// What a form class lets its stored description refer to by name, in place of the published
// section of its declaration: its own class name, its members that point at controls, in
// declaration order, and its event handlers.
//
//   void TForm1::publish(vcl::PublishedTable& table) {
//       table.set_class_name("TForm1");
//       table.field("A", A);
//       table.method("RadioGroup1Click", this, &TForm1::RadioGroup1Click);
//   }

#include "TComponent.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace vcl {

class PublishedTable {
public:
    struct Field {
        std::string name;
        std::type_index type;
        // Points the member at the component and returns true, or returns false when the
        // component is not of the member's class.
        std::function<bool(TComponent*)> bind;
    };

    [[nodiscard]] const std::string& class_name() const { return m_class_name; }
    void set_class_name(std::string name) { m_class_name = std::move(name); }

    template <std::derived_from<TComponent> T>
    void field(std::string name, T*& member) {
        m_fields.push_back({std::move(name), typeid(T), [&member](TComponent* component) {
                                member = dynamic_cast<T*>(component);
                                return member != nullptr;
                            }});
    }

    template <typename Form>
    void method(std::string name, Form* form, void (Form::*handler)(TObject*)) {
        m_methods.push_back(
            {std::move(name), [form, handler](TObject* Sender) { (form->*handler)(Sender); }});
    }

    [[nodiscard]] const std::vector<Field>& fields() const { return m_fields; }
    // The handler of that name bound to the form, or an empty event.
    [[nodiscard]] TNotifyEvent find_method(std::string_view name) const;

private:
    struct Method {
        std::string name;
        TNotifyEvent handler;
    };

    std::string m_class_name;
    std::vector<Field> m_fields;
    std::vector<Method> m_methods;
};

} // namespace vcl
