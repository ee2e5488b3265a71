#pragma once

// A picture that a canvas can draw: the common face of the graphics a TPicture holds.
// OnChange tells the owner (a TPicture) each time the picture's content changes.

#include "TCopyMode.h"
#include "TObject.h"
#include "Types.h"

#include <iosfwd>
#include <string>

namespace vcl {

class TCanvas;

class TGraphic : public TObject {
public:
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    [[nodiscard]] bool Empty() const { return Width() == 0 || Height() == 0; }

    // Reading throws EInvalidGraphic for bad data and leaves the graphic as it was.
    virtual void LoadFromStream(std::istream&) = 0;
    virtual void SaveToStream(std::ostream&) const = 0;
    // Throw EReadError or EWriteError when the file cannot be opened or written.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;

    // Transfers the whole picture onto `rect` of a context that the canvas has prepared.
    virtual void draw(HDC, const TRect&, TCopyMode) const = 0;

    void Changed();
};

} // namespace vcl
