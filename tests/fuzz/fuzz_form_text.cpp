// Feeds arbitrary text to the form text reader. Whatever it accepts must read back the same
// after being written out again, every accessor must answer, and every binary value goes
// through the picture envelope's decoder, as Picture.Data does.

#include "../platform/vcl/readers/form_text_writer.h"
#include "platform/vcl/readers/form_text_reader.h"
#include "platform/vcl/readers/picture_data.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void use_every_accessor(const vcl::FormNode& node) {
    for (auto& property : node.properties) {
        (void)property.as_integer();
        (void)property.as_int();
        (void)property.as_identifier();
        (void)property.as_boolean();
        (void)property.as_string();
        (void)property.as_set();
        (void)property.as_list();
        (void)property.as_string_list();
        if (auto bytes = property.as_bytes(); !bytes.is_error())
            (void)vcl::decode_picture_data(bytes.value());
    }
    for (auto& child : node.children)
        use_every_accessor(child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto tree = vcl::read_form_text(text);
    if (tree.is_error())
        return 0;
    use_every_accessor(tree.value());
    auto again = vcl::read_form_text(vcl::test::written(tree.value()));
    if (again.is_error() ||
        vcl::test::without_lines(again.value()) != vcl::test::without_lines(tree.value()))
        std::abort();
    return 0;
}
