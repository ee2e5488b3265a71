// Feeds arbitrary bytes to the BMP reader. A refusal is an error result; a crash, an exception
// or a sanitizer report is a fault. A decoded picture must hold exactly the pixels its size
// calls for.

#include "platform/vcl/readers/bmp_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vcl::ReadResult<vcl::DecodedImage> read = vcl::decode_bmp({data, size});
    if (read.is_error())
        return 0;
    const vcl::DecodedImage& image = read.value();
    const std::size_t rows = std::size_t(image.height);
    const bool whole = image.format == base::PixelFormat::Mono1
                           ? image.mono.size() == image.mono_pitch() * rows
                           : image.rgb.size() == std::size_t(image.width) * rows;
    if (image.width <= 0 || image.height <= 0 || !whole)
        std::abort();
    return 0;
}
