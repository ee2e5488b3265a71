#pragma once

// What the result panes must hold, worked out pixel by pixel from A, Fond, the key colour (A's
// top-left pixel) and the window-text colour by the rules of the demonstration, without the
// program's raster operations. Each suite finds A and Fond its own way (the stored files, the
// description built in, the first screen); what follows from them is worked out here alone.
//
// The window-text colour t matters: with the standard black most of the formulas degenerate
// (A AND NOT t is A), and a test that wants them exercised sets another.

#include "support/image.h"

#include <cstdint>
#include <memory>

namespace test_support {

// A picture a pane holds. A 1-bit one (the mask) holds only black and white: its 1 bits white;
// drawn onto colour, its 1 bits show in white and its 0 bits in the text colour.
struct PanePicture {
    Image image;
    bool mono = false;
    std::uint64_t hash = 0; // of size, format and pixels

    [[nodiscard]] int width() const { return image.width(); }
    [[nodiscard]] int height() const { return image.height(); }
    [[nodiscard]] Rgb at(int x, int y) const { return image.at(x, y); }
};

// Pictures are compared and remembered by identity: equal contents are one shared object.
using PictureRef = std::shared_ptr<const PanePicture>;
[[nodiscard]] PictureRef intern(Image, bool mono = false);

// A picture as drawing it onto colour shows it, with the brush and font colours every canvas
// here draws with: white for a 1-bit picture's 1 bits, `text` for its 0 bits.
[[nodiscard]] Rgb shown_pixel(const PanePicture&, int x, int y, Rgb text);
[[nodiscard]] Image shown(const PanePicture&, Rgb text);

// The four steps, each from the panes it reads (nullptr: empty) to what its own pane then
// holds (nullptr: empty).
// 1: white where A shows its key colour, black elsewhere.
[[nodiscard]] PictureRef mask_of(const PanePicture& a);
// 2: Fond AND pane 1 drawn onto colour; Fond itself when pane 1 is empty.
[[nodiscard]] PictureRef cut_hole(const PanePicture& fond, const PanePicture* pane1, Rgb text);
// 3: A AND NOT pane 1 drawn onto colour; A itself when pane 1 is empty.
[[nodiscard]] PictureRef prepare_picture(const PanePicture& a, const PanePicture* pane1, Rgb text);
// 4: pane 2 OR pane 3 drawn onto colour; pane 2 alone when pane 3 is empty; nothing without
// pane 2.
[[nodiscard]] PictureRef fill_hole(const PanePicture* pane2, const PanePicture* pane3, Rgb text);

// What a result pane holds after the steps in the orders a user usually takes them.
enum class PaneHolds {
    Nothing,    // no picture
    Mask,       // step 1
    Cut,        // step 2 after step 1
    Prepared,   // step 3 after step 1
    Composite,  // step 4 after steps 1, 2, 3
    CopyOfA,    // step 3 with no mask in pane 1
    CopyOfFond, // step 2 with no mask in pane 1
};
[[nodiscard]] const char* to_string(PaneHolds);

// Those pictures for one A, Fond and text colour.
class ExpectedPanes {
public:
    ExpectedPanes(Image a, Image fond, Rgb text = black);

    [[nodiscard]] const PictureRef& a() const { return m_a; }
    [[nodiscard]] const PictureRef& fond() const { return m_fond; }
    [[nodiscard]] Rgb text() const { return m_text; }
    // Whether A shows its key colour there.
    [[nodiscard]] bool is_background(int x, int y) const;

    // nullptr for PaneHolds::Nothing.
    [[nodiscard]] PictureRef picture(PaneHolds) const;
    // What drawing that picture shows; empty for PaneHolds::Nothing.
    [[nodiscard]] Image shown(PaneHolds) const;

private:
    PictureRef m_a;
    PictureRef m_fond;
    Rgb m_text;
};

} // namespace test_support
