#pragma once

// What an image pane shows: a bitmap, or nothing.
//
// OnChange tells the owner each time the picture is loaded, assigned or cleared, and each time
// its bitmap is drawn on through the canvas's own operations (but not through Canvas().Handle()
// directly).

#include "TBitmap.h"
#include "TObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace vcl {

class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;

    // nullptr while the picture holds nothing.
    [[nodiscard]] TGraphic* Graphic() const { return m_bitmap.get(); }
    // A picture that holds nothing first gets a new, empty bitmap, which shows nothing.
    [[nodiscard]] TBitmap& Bitmap();
    // A new bitmap sharing the source's pixels, with a canvas of its own made on first use;
    // nullptr leaves the picture holding nothing.
    void set_Bitmap(const TBitmap*);
    // The source's bitmap as set_Bitmap takes it; nullptr or a source holding nothing leaves
    // the picture holding nothing.
    void Assign(const TPicture* source);
    // Holds the source's bitmap itself, with its canvas and whatever context that canvas has,
    // and leaves the source holding nothing; the owner is told. Nothing is allocated, so a
    // result made aside can be put in place without a failure.
    void take_over(TPicture& source);

    [[nodiscard]] int Width() const { return m_bitmap ? m_bitmap->Width() : 0; }
    [[nodiscard]] int Height() const { return m_bitmap ? m_bitmap->Height() : 0; }

    // A .bmp file; throws EInvalidGraphic for another extension or bad data, EReadError when
    // the file cannot be opened, and then leaves the picture as it was.
    void LoadFromFile(const std::string& path);
    // Nothing when the picture holds nothing.
    void SaveToFile(const std::string& path) const;
    // A picture as a window's stored description keeps it: an envelope naming the graphic's
    // class around the graphic's bytes. Throws EInvalidGraphic naming the fault, and then
    // leaves the picture as it was.
    void load_stored_data(std::span<const std::uint8_t>);

    TNotifyEvent OnChange;

private:
    void hold(std::unique_ptr<TBitmap>);
    void Changed();

    std::unique_ptr<TBitmap> m_bitmap;
};

} // namespace vcl
