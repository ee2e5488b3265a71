#include "register_classes.h"

#include "TImage.h"
#include "TLabel.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Exceptions.h"
#include "platform/vcl/picture_data.h"
#include "platform/vcl/stored_value.h"

namespace panes {

namespace {

using vcl::FormProperty;
using vcl::stored;

// A stored picture: the envelope naming its class, around the bytes of a BMP file. Throws
// EInvalidGraphic naming the fault, and then leaves the picture as it was.
void load_picture_data(vcl::TPicture& picture, std::span<const std::uint8_t> data) {
    auto envelope = vcl::decode_picture_data(data);
    if (envelope.is_error())
        throw vcl::EInvalidGraphic(envelope.error().message);
    vcl::TBitmap bitmap;
    bitmap.load_from_bytes(envelope.value().graphic);
    picture.set_Bitmap(&bitmap);
}

} // namespace

void register_classes() {
    vcl::RegisterClass<TImage, vcl::TGraphicControl>("TImage")
        .property("AutoSize",
                  [](TImage& image, const FormProperty& p) {
                      image.set_AutoSize(stored(p.as_boolean()));
                  })
        .property("Picture.Data", [](TImage& image, const FormProperty& p) {
            load_picture_data(image.Picture(), stored(p.as_bytes()));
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
