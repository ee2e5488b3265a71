/*
 * Holds at most one bitmap and passes its change notices on as the picture's own. Every
 * replacement goes through hold, which wires the new bitmap to this picture; the caller then
 * reports the change, except Bitmap, which stays silent. New content is completed in a separate
 * bitmap first, so an exception on the way leaves the held one in place.
 */
#include "TPicture.h"

#include "exceptions.h"
#include "platform/vcl/readers/picture_data.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vcl {

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap() {
    // Only the kind of graphic changes, not what is shown: the owner is not told.
    if (!m_bitmap)
        hold(std::make_unique<TBitmap>());
    return *m_bitmap;
}

void TPicture::set_Bitmap(const TBitmap* source) {
    std::unique_ptr<TBitmap> bitmap;
    if (source) {
        bitmap = std::make_unique<TBitmap>();
        // Copied before hold destroys the old bitmap, so the source may be the very bitmap held
        // here, as when a picture is assigned to itself.
        bitmap->Assign(source);
    }
    hold(std::move(bitmap));
    Changed();
}

void TPicture::Assign(const TPicture* source) {
    set_Bitmap(source ? source->m_bitmap.get() : nullptr);
}

void TPicture::take_over(TPicture& source) {
    if (&source == this)
        return;
    // hold also replaces the bitmap's OnChange, which until now pointed at the source picture.
    hold(std::move(source.m_bitmap));
    Changed();
    source.Changed();
}

void TPicture::LoadFromFile(const std::string& path) {
    // The extension keeps its dot and is lowered before the test: "Photo.BMP" gives ".bmp".
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension != ".bmp")
        throw EInvalidGraphic("Extension de fichier image inconnue (" + extension + ")");
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromFile(path);
    hold(std::move(bitmap));
    Changed();
}

void TPicture::load_stored_data(std::span<const std::uint8_t> data) {
    const ReadResult<PictureData> envelope = decode_picture_data(data);
    if (envelope.is_error())
        throw EInvalidGraphic(envelope.error().message);
    TBitmap bitmap;
    bitmap.load_from_bytes(envelope.value().graphic);
    set_Bitmap(&bitmap);
}

void TPicture::SaveToFile(const std::string& path) const {
    if (m_bitmap)
        m_bitmap->SaveToFile(path);
}

// References handed out by Bitmap earlier are dead after this. A null bitmap leaves the picture
// empty.
void TPicture::hold(std::unique_ptr<TBitmap> bitmap) {
    if (bitmap)
        bitmap->OnChange = [this](TObject*) { Changed(); };
    // The bitmap held until now goes with its canvas and the canvas's contexts.
    m_bitmap = std::move(bitmap);
}

void TPicture::Changed() {
    if (OnChange)
        OnChange(this);
}

} // namespace vcl
