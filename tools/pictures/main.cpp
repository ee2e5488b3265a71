// make_pictures: draws the two pictures the demo ships with and writes them as 24-bit BMP files.
//
//   A.bmp     the source picture: a marble at sign with a drop shadow on a teal key colour
//   Fond.bmp  the background: crumpled brown packing paper
//
// Usage: make_pictures <output folder>
//
// The output is identical on every machine: all geometry, noise and shading is integer
// arithmetic driven by a private PRNG with fixed seeds. After drawing, the pixel counts the demo
// relies on are brought to their exact values by small edits along the shape boundaries and in
// the palettes, and every property is checked again on the encoded bytes before the program
// reports success.

#include "at_sign.h"
#include "at_sign_checks.h"
#include "fond.h"
#include "fond_checks.h"
#include "publish.h"

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_pictures <output folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];

    pictures::AtSignPicture at_sign;
    std::string error;
    if (!pictures::make_at_sign(at_sign, error)) {
        std::cerr << "make_pictures: " << error << '\n';
        return 1;
    }
    std::cout << "A: drawn with " << at_sign.raw.marble << " marble, " << at_sign.raw.shadow
              << " shadow, counter " << at_sign.raw.counter << "; boundary edits: counter "
              << at_sign.edits.counter << ", shadow " << at_sign.edits.shadow << ", marble "
              << at_sign.edits.marble << "; marble colours " << at_sign.palette.distinct_before
              << " -> merged " << at_sign.palette.merged << ", split " << at_sign.palette.split
              << '\n';

    pictures::FondPicture fond;
    pictures::make_fond(fond);
    std::cout << "Fond: " << fond.palette.distinct_before << " colours drawn; spread "
              << fond.palette.spread << " pixels, merged " << fond.palette.merged << ", split "
              << fond.palette.split << '\n';

    int failures = pictures::publish(at_sign.image, folder / "A.bmp", pictures::check_at_sign);
    failures += pictures::publish(fond.image, folder / "Fond.bmp", pictures::check_fond);
    if (failures != 0) {
        std::cerr << "make_pictures: " << failures << " check(s) failed\n";
        return 1;
    }
    return 0;
}
