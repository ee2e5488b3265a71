#include "text_extent.h"

#include "TCanvas.h"
#include "exceptions.h"
#include "platform/gdi/owned_handles.h"

namespace vcl {

TSize text_extent(const TFont& font, std::string_view utf8) {
    const gdi::OwnedDC dc(CreateCompatibleDC(nullptr));
    if (!dc)
        throw EOutOfResources();
    TCanvas canvas; // gives the font back before the context goes
    canvas.set_Handle(dc.get());
    canvas.Font().Assign(font);
    return canvas.TextExtent(utf8);
}

} // namespace vcl
