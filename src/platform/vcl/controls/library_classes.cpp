/*
 * Enters the library's own classes in the registry, each with setters that convert a stored value
 * and pass it to the control. The form builder finds these setters by property name and calls them
 * in the order the description lists the properties. Setters are registered on the class that
 * introduces the property, and derived classes reach them through the chain of bases. Only a class
 * entered with a factory can be made from a description; the others serve as bases, or, like
 * TForm, for an instance that already exists.
 */
#include "library_classes.h"

#include "TForm.h"
#include "TGraphicControl.h"
#include "TRadioGroup.h"
#include "class_registry.h"
#include "stored_value.h"

#include <algorithm>
#include <string>

namespace vcl {

namespace {

// Must stay in the order of TFontStyle, because a name's index here is cast straight to the enum.
constexpr std::string_view font_style_names[] = {"fsBold", "fsItalic", "fsUnderline",
                                                 "fsStrikeOut"};

// Builds the set one name at a time: fsBold and fsUnderline are found at 0 and 2 and added as
// TFontStyle(0) and TFontStyle(2). An empty stored set gives no styles, and one unknown name
// refuses the whole value.
TFontStyles stored_font_style(const FormProperty& property) {
    TFontStyles styles;
    for (auto& name : stored(property.as_set())) {
        // The error for an unknown name carries the line and the property itself, because the form
        // builder passes an EReadError on without adding the place.
        auto found = std::find(std::begin(font_style_names), std::end(font_style_names), name);
        if (found == std::end(font_style_names))
            throw EReadError("line " + std::to_string(property.line) + ": " + property.name +
                             " has no style " + name);
        styles = styles + TFontStyles{TFontStyle(found - std::begin(font_style_names))};
    }
    return styles;
}

// A density or a text height: nothing can be scaled by a zero or negative one.
int stored_positive(const FormProperty& property) {
    int value = stored(property.as_int());
    // The least value that passes is 1; 0 and -96 are refused before the form's setter is called.
    if (value <= 0)
        throw EReadError("line " + std::to_string(property.line) + ": " + property.name +
                         " expects a positive integer, got " + std::to_string(value));
    return value;
}

// A base class, which a description names only through the classes derived from it.
template <typename T>
ClassDefinition<T> define(ClassRegistry& registry, std::string name, std::type_index base) {
    // The empty factory makes can_create() false, so the form builder refuses an object of this
    // class, while its setters still serve the classes derived from it.
    return ClassDefinition<T>(registry.add(std::move(name), typeid(T), base, {}));
}

// A class a description can make, with `new T(owner)`.
template <typename T>
ClassDefinition<T> define_creatable(ClassRegistry& registry, std::string name,
                                    std::type_index base) {
    // Uses the registry it is handed, where RegisterClass would ask ClassRegistry::the() for one
    // that is still being constructed.
    return ClassDefinition<T>(registry.add(std::move(name), typeid(T), base, factory_of<T>()));
}

// ClassDefinition casts the component to C without a check. This holds because the builder starts
// its search at the component's own entry or, for the form, at TForm, and goes only to bases from
// there.
void register_control(ClassRegistry& registry) {
    using C = TControl;
    // A dotted name such as Font.Height is one whole key, not a path: each part of the font needs
    // its own entry, and there is none for Font alone.
    define<C>(registry, "TControl", typeid(TComponent))
        .property("Left", [](C& c, const FormProperty& p) { c.set_Left(stored(p.as_int())); })
        .property("Top", [](C& c, const FormProperty& p) { c.set_Top(stored(p.as_int())); })
        .property("Width", [](C& c, const FormProperty& p) { c.set_Width(stored(p.as_int())); })
        .property("Height", [](C& c, const FormProperty& p) { c.set_Height(stored(p.as_int())); })
        .property("Visible",
                  [](C& c, const FormProperty& p) { c.set_Visible(stored(p.as_boolean())); })
        .property("Enabled",
                  [](C& c, const FormProperty& p) { c.set_Enabled(stored(p.as_boolean())); })
        .property("Color", [](C& c, const FormProperty& p) { c.set_Color(stored_color(p)); })
        .property("ParentColor",
                  [](C& c, const FormProperty& p) { c.set_ParentColor(stored(p.as_boolean())); })
        .property("ParentFont",
                  [](C& c, const FormProperty& p) { c.set_ParentFont(stored(p.as_boolean())); })
        .property("Font.Color",
                  [](C& c, const FormProperty& p) { c.Font().set_Color(stored_color(p)); })
        .property("Font.Height",
                  [](C& c, const FormProperty& p) { c.Font().set_Height(stored(p.as_int())); })
        .property("Font.Name",
                  [](C& c, const FormProperty& p) {
                      c.Font().set_Name(std::string(stored(p.as_string())));
                  })
        .property("Font.Style",
                  [](C& c, const FormProperty& p) { c.Font().set_Style(stored_font_style(p)); });
}

// These sit on TWinControl, so a form and a radio group take them, while a class registered on
// TGraphicControl has no TabStop or TabOrder to find.
void register_win_control(ClassRegistry& registry) {
    using C = TWinControl;
    define<C>(registry, "TWinControl", typeid(TControl))
        .property("TabStop",
                  [](C& c, const FormProperty& p) { c.set_TabStop(stored(p.as_boolean())); })
        .property("TabOrder",
                  [](C& c, const FormProperty& p) { c.set_TabOrder(stored(p.as_int())); });
}

// The only names offered to stored_enum for BorderStyle, Position and WindowState, one for each.
constexpr std::string_view border_style_names[] = {"bsSizeable"};
constexpr std::string_view position_names[] = {"poDesigned"};
constexpr std::string_view window_state_names[] = {"wsNormal"};

void register_form(ClassRegistry& registry) {
    using C = TForm;
    // Has no factory, so a form cannot appear as an object inside another description. The form
    // builder finds this entry by type and sets the root's properties through it.
    define<C>(registry, "TForm", typeid(TWinControl))
        .property(
            "Caption",
            [](C& c, const FormProperty& p) { c.set_Caption(std::string(stored(p.as_string()))); })
        .property("BorderStyle",
                  [](C& c, const FormProperty& p) {
                      c.set_BorderStyle(stored_enum<TFormBorderStyle>(p, border_style_names));
                  })
        .property("Position",
                  [](C& c, const FormProperty& p) {
                      c.set_Position(stored_enum<TPosition>(p, position_names));
                  })
        .property("WindowState",
                  [](C& c, const FormProperty& p) {
                      c.set_WindowState(stored_enum<TWindowState>(p, window_state_names));
                  })
        .property("AutoScroll",
                  [](C& c, const FormProperty& p) { c.set_AutoScroll(stored(p.as_boolean())); })
        .property("Scaled",
                  [](C& c, const FormProperty& p) { c.set_Scaled(stored(p.as_boolean())); })
        .property("PixelsPerInch",
                  [](C& c, const FormProperty& p) { c.set_PixelsPerInch(stored_positive(p)); })
        .property("TextHeight",
                  [](C& c, const FormProperty& p) { c.set_TextHeight(stored_positive(p)); });
}

void register_radio_group(ClassRegistry& registry) {
    using C = TRadioGroup;
    // The one class here that a description can name for an object; the form builder makes it with
    // the form as its owner.
    define_creatable<C>(registry, "TRadioGroup", typeid(TWinControl))
        .property(
            "Caption",
            [](C& c, const FormProperty& p) { c.set_Caption(std::string(stored(p.as_string()))); })
        .property("Columns", [](C& c, const FormProperty& p) { c.set_Columns(stored(p.as_int())); })
        .property("Items.Strings",
                  [](C& c, const FormProperty& p) {
                      // Held in a local so that both iterators below come from the same list and
                      // it outlives the call.
                      const auto strings = stored(p.as_string_list());
                      c.set_Items({strings.begin(), strings.end()});
                  })
        .event("OnClick", [](C& c, TNotifyEvent handler) { c.OnClick = std::move(handler); });
}

} // namespace

void register_library_classes(ClassRegistry& registry) {
    // A base must be entered before its derived classes, because add() looks it up at once:
    // TControl comes before the next two, and TWinControl before the form and the radio group. The
    // last two do not depend on each other.
    register_control(registry);
    // Has no setters of its own, but needs an entry so that graphic controls can be registered on
    // it and reach TControl's properties.
    define<TGraphicControl>(registry, "TGraphicControl", typeid(TControl));
    register_win_control(registry);
    register_form(registry);
    register_radio_group(registry);
}

} // namespace vcl
