/*
 * Registers TRadioGroup by name and ties its stored property and event names to small functions.
 * Each property's function unwraps the value with stored and passes it to the group's setter; the
 * event's stores the handler in the group.
 */
#include "register_classes.h"

#include "TRadioGroup.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/stored_value.h"

namespace demo {

using vcl::FormProperty;
using vcl::stored;

void register_classes() {
    vcl::RegisterClass<TRadioGroup, vcl::TWinControl>("TRadioGroup")
        .property("Caption",
                  [](TRadioGroup& group, const FormProperty& p) {
                      group.set_Caption(std::string(stored(p.as_string())));
                  })
        .property("Columns", [](TRadioGroup& group,
                                const FormProperty& p) { group.set_Columns(stored(p.as_int())); })
        .property("Items.Strings",
                  [](TRadioGroup& group, const FormProperty& p) {
                      // Kept in a local so that begin and end come from the same list.
                      const auto strings = stored(p.as_string_list());
                      group.set_Items({strings.begin(), strings.end()});
                  })
        .event("OnClick", [](TRadioGroup& group, vcl::TNotifyEvent handler) {
            group.OnClick = std::move(handler);
        });
}

} // namespace demo
