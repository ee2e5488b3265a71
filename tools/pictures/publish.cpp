/*
 * Sends one picture through encoder, disk and decoder before its check sees it. A failed write
 * returns at once as one failure. Otherwise the decoder's verdict is recorded first, and the
 * picture's own check runs only if that passed, so it is not handed a half-decoded image.
 */
#include "publish.h"

#include "bmp_file.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace pictures {

int publish(const Image& image, const std::filesystem::path& path, PictureCheck check) {
    const std::vector<std::uint8_t> bytes = encode_bmp(image);
    std::cout << path.string() << ": " << bytes.size() << " bytes\n";
    if (!write_file(path, bytes)) {
        std::cout << "  FAIL  could not write the file\n";
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    Image decoded(kSide, kSide);
    std::string error;
    Checklist list;
    list.expect(decode_bmp(stored, decoded, error), error.empty() ? "header" : error);
    if (list.failures() == 0) {
        check(decoded, list);
    }
    return list.failures();
}

} // namespace pictures
