/*
 * Turns the tree of a stored description into live components, going down the tree once, then
 * fills the form's fields and sends the Loaded calls. The form's published table gives the class
 * name to check, the methods that events name and the fields to fill; the class registry gives the
 * factories and the setters. A mismatch stops the build with an EReadError, and nothing made so
 * far is undone here.
 */
#include "form_builder.h"

#include "TForm.h"
#include "class_registry.h"
#include "platform/vcl/graphics/exceptions.h"
#include "platform/vcl/readers/form_tree.h"
#include "published_table.h"
#include "stored_value.h"

#include <string>
#include <vector>

namespace vcl {

namespace {

std::string at_line(int line) {
    return "line " + std::to_string(line) + ": ";
}

class FormBuilder {
public:
    explicit FormBuilder(TForm& form) : m_form(form) { form.publish(m_table); }

    void build(const FormNode& root) {
        // Checked before build sets anything on the form.
        if (root.class_name != m_table.class_name())
            throw EReadError(at_line(root.line) + "the description is of a " + root.class_name +
                             ", not of a " + m_table.class_name());
        m_form.set_Name(root.name);
        // Looked up as TForm, not by the form's dynamic type, so a form class needs no
        // registration of its own.
        set_properties(m_form, *ClassRegistry::the().find(typeid(TForm)), root);
        for (auto& child : root.children)
            make_component(child, m_form);
        // Waits for the whole tree, as a field may name a component at any depth, and comes before
        // Loaded, so that a Loaded override can use the fields.
        bind_fields();
        // Taken first: a component may make components of its own form when it is loaded.
        std::vector<TComponent*> loaded;
        for (auto& component : m_form.Components())
            loaded.push_back(component.get());
        for (TComponent* component : loaded)
            component->Loaded();
        m_form.Loaded();
    }

private:
    void make_component(const FormNode& node, TWinControl& parent) {
        auto* info = ClassRegistry::the().find(node.class_name);
        if (!info || !info->can_create())
            throw EReadError(at_line(node.line) + node.name + ": the class " + node.class_name +
                             " is not registered");
        // The owner is the form even for a nested object, whose parent is the control around it;
        // that is why build's flat list of components reaches every depth.
        TComponent& component = *info->create(&m_form);
        component.set_Name(node.name);
        auto* control = dynamic_cast<TControl*>(&component);
        if (control)
            control->set_Parent(&parent);
        // A container has its own stored properties before its children are made and placed on it.
        set_properties(component, *info, node);
        if (node.children.empty())
            return;
        auto* container = dynamic_cast<TWinControl*>(&component);
        if (!container)
            throw EReadError(at_line(node.children.front().line) + node.name + ": a " +
                             node.class_name + " cannot hold controls");
        for (auto& child : node.children)
            make_component(child, *container);
    }

    void set_properties(TComponent& component, const ClassInfo& info, const FormNode& node) {
        for (auto& property : node.properties) {
            std::string where = at_line(property.line) + node.name + "." + property.name + ": ";
            // Properties are tried before events. Font.Height on a TRadioGroup is missing from
            // TRadioGroup and TWinControl and is found on TControl.
            if (auto* set = info.find_property(property.name)) {
                try {
                    (*set)(component, property);
                } catch (const EReadError&) {
                    throw; // the reader's words already name the line and the property
                } catch (const Exception& failure) {
                    throw EReadError(where + failure.Message());
                }
            } else if (auto* set_event = info.find_event(property.name)) {
                auto name = stored(property.as_identifier());
                // Only methods the form has published can be found, so a handler must be in the
                // table before the build.
                auto handler = m_table.find_method(name);
                if (!handler)
                    throw EReadError(where + m_table.class_name() + " has no method " +
                                     std::string(name));
                (*set_event)(component, std::move(handler));
            } else {
                throw EReadError(where + "a " + info.name() + " has no such property");
            }
        }
    }

    void bind_fields() {
        for (auto& field : m_table.fields()) {
            std::string where = m_table.class_name() + "." + field.name + ": ";
            TComponent* component = m_form.FindComponent(field.name);
            if (!component)
                throw EReadError(where + "the description has no object of that name");
            // Does the type check and the assignment in one call; false means the component is not
            // of the field's type.
            if (!field.bind(component))
                throw EReadError(where + field.name + " is a " + class_name(component) +
                                 ", not a " + class_name(field.type));
        }
    }

    static std::string class_name(std::type_index type) {
        auto* info = ClassRegistry::the().find(type);
        return info ? info->name() : "class not registered";
    }
    static std::string class_name(const TComponent* component) {
        // Dereferenced so that typeid gives the object's own class; the pointer itself would give
        // TComponent* for every component.
        return class_name(typeid(*component));
    }

    TForm& m_form;
    PublishedTable m_table;
};

} // namespace

void build_form(TForm& form, const FormNode& root) {
    FormBuilder(form).build(root);
}

} // namespace vcl
