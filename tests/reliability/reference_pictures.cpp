/*
 * Takes two pictures out of the stored form description and packs colours into integers that can
 * be compared with screen pixels. stored_sources() parses the form and calls stored_picture() for
 * each pane, then keeps the result for later calls. A missing or malformed piece ends in an
 * exception that says which one it was.
 */
#include "reference_pictures.h"

#include "platform/vcl/readers/form_text_reader.h"
#include "platform/vcl/readers/resource.h"
#include "support/bmp_file.h"

#include <span>
#include <stdexcept>
#include <string>

namespace reliability {
namespace {

// The BMP file a pane's Picture.Data carries, past its envelope: a length byte, the class
// name and a 4-byte length.
Image stored_picture(const vcl::FormNode& form, const std::string& pane) {
    for (const vcl::FormNode& child : form.children) {
        const vcl::FormProperty* data =
            child.name == pane ? child.find_property("Picture.Data") : nullptr;
        // Only direct children are searched, and one of the right name without the property is
        // passed over.
        if (!data)
            continue;
        const auto bytes = data->as_bytes();
        if (bytes.is_error() || bytes.value().empty())
            throw std::runtime_error(pane + ".Picture.Data is not binary");
        const std::span<const std::uint8_t> envelope = bytes.value();
        // The first byte counts the name's characters, so a 7-byte name puts the BMP at 1 + 7 + 4
        // = 12. Reading that byte relies on the emptiness check above.
        const std::size_t header = 1 + std::size_t(envelope[0]) + 4;
        if (envelope.size() < header)
            throw std::runtime_error(pane + ".Picture.Data is cut short");
        std::string error;
        auto picture = test_support::read_bmp(envelope.subspan(header), &error);
        if (!picture)
            throw std::runtime_error(pane + ".Picture.Data: " + error);
        return std::move(*picture);
    }
    throw std::runtime_error(pane + " has no Picture.Data");
}

} // namespace

const Sources& stored_sources() {
    // Built on the first call. If the lambda throws, the static stays uninitialised and the next
    // call tries again.
    static const Sources s_sources = [] {
        const auto resource = vcl::find_resource("TFORM1");
        if (!resource)
            throw std::runtime_error("no stored description TFORM1");
        const auto form = vcl::read_form_text(*resource);
        if (form.is_error())
            throw std::runtime_error(form.error().message);
        return Sources{test_support::intern(stored_picture(form.value(), "A")),
                       test_support::intern(stored_picture(form.value(), "Fond"))};
    }();
    return s_sources;
}

std::uint32_t pixel_of(COLORREF colour) {
    return pixel_of(rgb_of(colour));
}

std::uint32_t pixel_of(Rgb colour) {
    // Red 0x12, green 0x34 and blue 0x56 give 0x123456.
    return std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
}

} // namespace reliability
