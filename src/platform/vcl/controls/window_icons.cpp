/*
 * Collects a window's icon images from one of two sources: the decoded resource if the application
 * finds it, otherwise the application's single icon, with an empty list when that is empty too.
 */
#include "window_icons.h"

#include "TApplication.h"
#include "platform/vcl/graphics/exceptions.h"
#include "platform/vcl/readers/icon_reader.h"

namespace vcl {

namespace {

constexpr std::string_view resource_name = "WINDOWICONS";

} // namespace

std::vector<ui::IconImage> window_icons(const TApplication& application) {
    std::vector<ui::IconImage> icons;
    if (auto bytes = application.find_resource(resource_name)) {
        auto decoded = decode_icons(*bytes);
        if (decoded.is_error())
            throw EInvalidGraphic(decoded.error().message);
        for (DecodedIcon& icon : decoded.release_value())
            icons.push_back({{icon.width, icon.height}, std::move(icon.pixels)});
        // Read once per window: the pages go back to the system until another is made.
        application.release_resource(resource_name);
        return icons;
    }
    const TIcon& icon = application.Icon();
    if (icon.Empty())
        return icons;
    // Copied, where the decoded images above are moved: the application keeps its icon for later
    // windows.
    icons.push_back({{icon.Width(), icon.Height()}, {icon.pixels().begin(), icon.pixels().end()}});
    return icons;
}

} // namespace vcl
