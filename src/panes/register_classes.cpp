/*
 * Maps the class and property names of stored window descriptions onto setter calls on a live
 * control. Each handler reads its value as the one type its property takes, passes it through
 * stored() and gives the result to the control.
 */
#include "register_classes.h"

#include "TImage.h"
#include "TLabel.h"
#include "platform/vcl/controls/class_registry.h"
#include "platform/vcl/controls/stored_value.h"

namespace panes {

using vcl::FormProperty;
using vcl::stored;

void register_classes() {
    vcl::RegisterClass<TImage, vcl::TGraphicControl>("TImage")
        .property("AutoSize",
                  [](TImage& image, const FormProperty& p) {
                      image.set_AutoSize(stored(p.as_boolean()));
                  })
        .property("Picture.Data", [](TImage& image, const FormProperty& p) {
            // The bytes go to the image's picture, not through a setter of TImage.
            image.Picture().load_stored_data(stored(p.as_bytes()));
        });
    vcl::RegisterClass<TLabel, vcl::TGraphicControl>("TLabel")
        .property("AutoSize",
                  [](TLabel& label, const FormProperty& p) {
                      label.set_AutoSize(stored(p.as_boolean()));
                  })
        .property("Caption", [](TLabel& label, const FormProperty& p) {
            label.set_Caption(std::string(stored(p.as_string())));
        });
}

} // namespace panes
