#pragma once

// What the stored description of a window may do with one class: make an instance of it by
// the class's name, and set the stored properties and events it knows, found by their full
// name (Left, Font.Height, Picture.Data, OnClick). A class answers for the properties of the
// class it is registered on as well.

#include "platform/vcl/graphics/TObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

namespace vcl {

class TComponent;
struct FormProperty;

class ClassInfo {
public:
    // Makes an instance owned by `owner`.
    using Factory = std::function<TComponent*(TComponent* owner)>;
    // Sets one stored property; throws an Exception that says what is wrong with the value.
    using PropertySetter = std::function<void(TComponent&, const FormProperty&)>;
    using EventSetter = std::function<void(TComponent&, TNotifyEvent)>;

    // A class without a factory is a base that the description cannot name.
    ClassInfo(std::string name, std::type_index type, const ClassInfo* base, Factory);

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] std::type_index type() const { return m_type; }
    [[nodiscard]] bool can_create() const { return bool(m_factory); }
    [[nodiscard]] TComponent* create(TComponent* owner) const { return m_factory(owner); }

    // Searched in this class, then up the chain of bases; null when none has it.
    [[nodiscard]] const PropertySetter* find_property(std::string_view name) const;
    [[nodiscard]] const EventSetter* find_event(std::string_view name) const;

    void add_property(std::string name, PropertySetter);
    void add_event(std::string name, EventSetter);

private:
    std::string m_name;
    std::type_index m_type;
    const ClassInfo* m_base;
    Factory m_factory;
    std::map<std::string, PropertySetter, std::less<>> m_properties;
    std::map<std::string, EventSetter, std::less<>> m_events;
};

} // namespace vcl
