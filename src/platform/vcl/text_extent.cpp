#include "text_extent.h"

#include "Exceptions.h"
#include "GdiHandles.h"
#include "TCanvas.h"

namespace vcl {

TSize text_extent(const TFont& font, std::string_view utf8) {
    const UniqueContext dc(CreateCompatibleDC(nullptr));
    if (!dc)
        throw EOutOfResources();
    TCanvas canvas; // gives the font back before the context goes
    canvas.set_Handle(dc.get());
    canvas.Font().Assign(font);
    return canvas.TextExtent(utf8);
}

} // namespace vcl
