#pragma once

// The classes a stored description may name. The class library's own classes are there from
// the start; the libraries that hold controls register theirs through a function the program
// calls before it builds a window, since a static library leaves out a file that nothing
// refers to, and with it any registration that file would make by itself.
//
//   vcl::RegisterClass<TLabel, vcl::TGraphicControl>("TLabel")
//       .property("Caption", [](TLabel& label, const vcl::FormProperty& p) {
//           label.set_Caption(vcl::stored(p.as_string()));
//       });

#include "TComponent.h"
#include "class_info.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace vcl {

class ClassRegistry {
public:
    static ClassRegistry& the();

    // Registering a name again replaces what was registered under it, keeping its place, so
    // that registration functions may run more than once. The base must be registered.
    ClassInfo& add(std::string name, std::type_index type, std::type_index base,
                   ClassInfo::Factory);

    [[nodiscard]] const ClassInfo* find(std::string_view name) const;
    [[nodiscard]] const ClassInfo* find(std::type_index) const;
    // The registered class of an instance, by its dynamic type; null for an unregistered one.
    [[nodiscard]] const ClassInfo* class_of(const TComponent&) const;

private:
    ClassRegistry();
    ClassInfo& put(ClassInfo);

    std::vector<std::unique_ptr<ClassInfo>> m_classes;
};

// The typed front of one class's registration: setters take the class itself.
template <std::derived_from<TComponent> T>
class ClassDefinition {
public:
    explicit ClassDefinition(ClassInfo& info) : m_info(info) {}

    template <std::invocable<T&, const FormProperty&> Setter>
    ClassDefinition& property(std::string name, Setter set) {
        m_info.add_property(std::move(name), [set](TComponent& c, const FormProperty& p) {
            set(static_cast<T&>(c), p);
        });
        return *this;
    }

    template <std::invocable<T&, TNotifyEvent> Setter>
    ClassDefinition& event(std::string name, Setter set) {
        m_info.add_event(std::move(name), [set](TComponent& c, TNotifyEvent handler) {
            set(static_cast<T&>(c), std::move(handler));
        });
        return *this;
    }

private:
    ClassInfo& m_info;
};

// How a description makes a T: `new T(owner)`.
template <std::derived_from<TComponent> T>
requires std::constructible_from<T, TComponent*> ClassInfo::Factory factory_of() {
    return [](TComponent* owner) -> TComponent* { return new T(owner); };
}

// A class the description can name, answering for Base's properties.
template <std::derived_from<TComponent> T, std::derived_from<TComponent> Base>
requires std::derived_from<T, Base> ClassDefinition<T> RegisterClass(std::string name) {
    return ClassDefinition<T>(
        ClassRegistry::the().add(std::move(name), typeid(T), typeid(Base), factory_of<T>()));
}

} // namespace vcl
