/*
 * Builds a form from its stored text description and keeps it in step with its top-level window.
 * Loading reads the description, builds the controls, fits them to the screen's density and makes
 * the window last. After that, bounds and caption set on the form go to the window, while moves
 * and sizes by the user come back through SetBounds. Until the window exists the hooks for bounds,
 * caption and controls do nothing, so make_window hands over the content extent itself.
 */
#include "TForm.h"

#include "MulDiv.h"
#include "TApplication.h"
#include "control_window.h"
#include "form_builder.h"
#include "platform/ui/tab_chain.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/window_system.h"
#include "platform/vcl/graphics/exceptions.h"
#include "platform/vcl/graphics/text_extent.h"
#include "platform/vcl/readers/form_text_reader.h"
#include "published_table.h"
#include "window_icons.h"

#include <algorithm>

namespace vcl {

namespace {

std::string upper_case(std::string_view name) {
    std::string upper(name);
    // Just a to z change, whatever the locale; digits and other bytes pass through.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    return upper;
}

} // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    // apply_window_state copies this to the new window, so loading a form does not flash it on the
    // screen before Show.
    set_Visible(false);
    set_ParentFont(false);
    set_Color(clBtnFace);
}

TForm::~TForm() {
    // While the form's own parts are still there for the controls to tell of their going.
    DestroyComponents();
}

void TForm::set_AutoScroll(bool auto_scroll) {
    m_auto_scroll = auto_scroll;
    update_content_extent();
}

void TForm::Show() {
    make_window();
    set_Visible(true);
    top_level()->activate();
}

void TForm::Close() {
    // The window is hidden, not destroyed, so Show can bring the same form back.
    set_Visible(false);
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

ui::TopLevelWindow* TForm::top_level() const {
    // The cast holds because create_window makes a TopLevelWindow; the result is null until
    // make_window has run.
    return static_cast<ui::TopLevelWindow*>(window());
}

void TForm::load_stored_description() {
    PublishedTable table;
    // The derived class's override names the class, so this cannot run from TForm's constructor,
    // where the override is not reached yet.
    publish(table);
    std::string resource_name = upper_case(table.class_name());
    auto bytes = Application->find_resource(resource_name);
    if (!bytes)
        throw EReadError("no stored description " + resource_name);
    auto root = read_form_text(*bytes);
    // Given back before the result is looked at, so a description with an error in it releases its
    // resource too.
    Application->release_resource(resource_name);
    if (root.is_error())
        throw EReadError(root.error().message);
    build_form(*this, root.value());
    if (m_scaled)
        adapt_to_density(ui::WindowSystem::the().dpi());
    make_window();
}

void TForm::make_window() {
    HandleNeeded(); // a form has no parent to wait for, and throws when it gets no window
    update_content_extent();
}

void TForm::adapt_to_density(int dpi) {
    if (dpi != m_pixels_per_inch) {
        // A height of -12 at 96 dpi becomes -18 at 144. Storing the new density keeps a second
        // call from scaling the font again.
        Font().set_Height(MulDiv(Font().Height(), dpi, m_pixels_per_inch));
        m_pixels_per_inch = dpi;
    }
    // The height of "0" in the font, as the layout's TextHeight was measured: the font's cell.
    const int height = text_extent(Font(), "0").cy;
    // With 13 stored and 20 measured, every control is scaled by 20/13. A stored height of 0 gives
    // no ratio to scale by, so the layout stays as it is.
    if (height == m_text_height || m_text_height <= 0)
        return;
    for (TControl* control : Controls())
        control->ChangeScale(height, m_text_height);
    m_text_height = height;
}

std::unique_ptr<ui::Window> TForm::create_window() {
    auto window = std::make_unique<ControlWindow<ui::TopLevelWindow>>(
        *this, ui::Rect::from(BoundsRect()), Caption());
    // A window that shows and cannot be drawn would be a black one, failing silently.
    if (!window->is_open() || !window->can_draw())
        throw EOutOfResources();
    if (Application) {
        if (const std::vector<ui::IconImage> icons = window_icons(*Application); !icons.empty())
            window->set_icon(icons);
    }
    return window;
}

void TForm::bounds_changed() {
    auto* window = top_level();
    // The comparison ends the round trip from window_resized: its SetBounds arrives here with the
    // rectangle the window already has.
    if (window && window->outer_rect() != ui::Rect::from(BoundsRect()))
        window->set_outer_rect(ui::Rect::from(BoundsRect()));
}

void TForm::caption_changed() {
    if (auto* window = top_level())
        window->set_title(Caption());
}

void TForm::controls_changed() {
    update_content_extent();
}

bool TForm::close_requested() {
    Close();
    return true;
}

// The user moved or sized the window.
void TForm::window_resized() {
    const ui::Rect outer = top_level()->outer_rect();
    SetBounds(outer.x, outer.y, outer.width, outer.height);
}

void TForm::window_activated() {
    auto* window = top_level();
    // A child that already has the focus keeps it when the window comes back to the front.
    if (window->focused_child())
        return;
    // With no tab stop the form keeps the focus itself.
    if (ui::Window* first = ui::next_tab_stop(*window, nullptr, ui::TabDirection::Forward))
        first->set_focus(ui::FocusReason::Activation);
}

void TForm::update_content_extent() {
    auto* window = top_level();
    if (!window)
        return;
    // The extent reaches the furthest right and bottom edges: controls spanning 100 to 150 and 20
    // to 220 give a width of 220. Without AutoScroll it stays empty.
    ui::Size extent;
    if (m_auto_scroll) {
        for (TControl* control : Controls()) {
            if (!control->Visible())
                continue;
            extent.width = std::max(extent.width, control->Left() + control->Width());
            extent.height = std::max(extent.height, control->Top() + control->Height());
        }
    }
    window->set_content_extent(extent);
}

} // namespace vcl
