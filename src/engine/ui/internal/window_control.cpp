/*
 * Carries a window from its first showing to its end and keeps a frame with title, buttons and
 * tabs around its content. Showing puts the window on screen, starts the dialog's module and then
 * runs the init hooks, with the dialog's init argument read on both sides of `on_init_dialog`.
 * Hooks go through `call()`, which looks the dialog up through `module()`. Showing, adding a tab
 * and outside changes end in `update_frame()`, which makes the missing parts and places them anew
 * when the window's size differs from `m_framed_size`.
 */
#include "engine/ui/internal/window_control.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/dialog.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr double frame_button_size = 40;
constexpr double tab_width = 120;

widget add_widget(const widget& parent, std::string_view type, std::string_view tag)
{
    return framework().json_ui_manager().create_widget(parent, type).set_tag(tag);
}

} // namespace

// Null once the node is gone or has left the alive stage, so a window that is being torn down runs
// no hooks.
dialog* window_control::module() const
{
    const widget_node* node = owner().node();
    return node && node->stage == widget_node::life_stage::alive ? owner().scripting_object<dialog>() : nullptr;
}

/// A window may end in any hook, and then gets no further ones.
template <class Hook>
void window_control::call(Hook hook)
{
    if (dialog* running = module())
        run_hook(running->module_name(), [&] { hook(*running); });
}

void window_control::show(bool modal)
{
    if (is_shown)
        return;
    // Set before any hook runs: `update_frame()` does nothing without it, and a hook that calls
    // `show()` again returns at once.
    is_shown = true;
    is_modal = modal;
    framework().windows().put_on_screen(owner());
    // A plain window would otherwise cover an always-on-top modal dialog that is already up. A
    // modal newcomer stays in front.
    const window front = framework().windows().get_active_modal_dialog();
    if (const auto* other = front.scripting_object<dialog>(); !modal && other && other->is_always_on_top())
        front.raise();
    call([](dialog& d) { framework().modules().start(d); });

    // The first pass gives `on_init_dialog` a window with its frame in place; the second picks up
    // what that hook changed in the argument. Both overwrite the same four style fields, so a
    // value written straight into one of them in between is lost.
    apply_init_arg();
    call([](dialog& d) { d.on_init_dialog(); });
    apply_init_arg();
    // A position of exactly (0, 0) counts as not chosen. This waits for `on_init_dialog`, which
    // may load the layout that gives the window its size.
    if (modal && vector2(owner().rect()) == vector2())
        window(owner()).center_dialog();
    call([](dialog& d) { d.on_post_init_dialog(); });
    call([](dialog& d) { d.on_show_play_sound(); });
}

void window_control::apply_init_arg()
{
    call([this](dialog& d) {
        const dialog_init_arg arg = d.get_dialog_init_arg();
        style.has_right_close_button = arg.right_button == lumo_dialog_button_type_close;
        style.tab_shift = arg.tab_shift.value_or(0);
        style.bevel_top = arg.bevel_top;
        style.bevel_bottom = arg.bevel_bottom;
    });
    update_frame();
}

void window_control::request_close()
{
    // Stays true when no live dialog is there to refuse, and the window then goes without being
    // asked.
    bool may_close = true;
    call([&](dialog& d) { may_close = d.on_end_dialog(); });
    if (may_close)
        owner().destroy();
}

bool window_control::takes_input()
{
    // Asks the dialog only while the lock is set, so this call can clear a lock but not set one.
    if (is_locked)
        call([this](dialog& d) { is_locked = d.is_lock_interface(); });
    return !is_locked && !is_closing && input_holds == 0 && !owner().disabled();
}

void window_control::add_tab(std::string_view caption, std::string_view page_name, int tab_style)
{
    // On a shown window this makes `m_frame`, the parent of the new button. The call at the end
    // places the button after its neighbours.
    update_frame();
    const widget button = add_widget(m_frame, "lumo_tab_button", "tab_" + std::string(page_name));
    // The index is taken before the `push_back`, so it is this tab's own place: 0 for the first, 2
    // for the third. It holds as long as no earlier tab is removed.
    button.set_caption(caption).set_width(tab_width).set_action(
        [this, index = count_of(tabs)] { activate_tab(index); });
    add_widget(button, "lumo_label", "tab_alert").set_rect({tab_width - 24, 0, 24, 24}).hide();
    add_widget(button, "lumo_label", "tab_notification").set_rect({tab_width - 28, 24, 28, 24}).hide();
    tabs.push_back({std::string(page_name), button, tab_style});
    update_frame();
}

void window_control::activate_tab(int index)
{
    const tab* chosen = element_at(tabs, index);
    if (!chosen)
        return;
    active_tab = index;
    for (const tab& each : tabs)
        each.button.set_is_pressed(&each == chosen);

    m_page_container.destroy();
    m_page_container = owner().create_child(rectangle{0, 0, m_framed_size.x, m_framed_size.y}).set_tag("dialog.page");
    // The page container is newer than the frame and would cover the title and buttons.
    m_frame.raise();
    // The name is copied, since a `create_page` that adds tabs can move the vector that `chosen`
    // points into.
    call([this, page_name = chosen->page_name](dialog& d) { d.create_page(page_name, m_page_container); });
}

void window_control::update(millis)
{
    // Closing by this flag waits for the next update and does not ask `on_end_dialog`, unlike
    // `request_close()`.
    if (is_closing)
        owner().destroy();
    else
        takes_input(); // A lock that has been let go does not come back by itself.
}

void window_control::on_changed()
{
    update_frame();
}

void window_control::update_frame_button(widget& button, bool wanted, std::string_view tag, const rectangle& rect)
{
    if (!wanted) {
        button.destroy();
    } else if (!button) {
        button = add_widget(m_frame, "lumo_button", tag).set_rect(rect);
        // The address tells the buttons apart: close and back both ask to close, while the info
        // button gets no action here.
        if (&button != &m_info_button)
            button.set_action([this] { request_close(); });
    } else if (size_of(owner().rect()) != m_framed_size) {
        button.set_rect(rect);
    }
}

void window_control::update_frame()
{
    if (!is_shown || !owner())
        return;
    if (!m_frame) {
        // A new frame has no placed parts, and forgetting the old size makes the size test below
        // place them.
        m_framed_size = {};
        m_frame = add_widget(owner(), "lumo_widget", "dialog.frame");
        m_title_bevel = add_widget(m_frame, "lumo_image", "dialog_title_bevel");
        m_title = add_widget(m_frame, "lumo_label", "dialog_title_caption");
    }
    // In front, and so last in lookups: a layout's own widget of the same tag wins.
    m_frame.raise();
    m_title.set_caption(owner().caption());

    constexpr double side = frame_button_size;
    const vector2 size = size_of(owner().rect());
    // Heights grow upwards. In a window of 800 by 600 the top row starts at 560, with back at x 0,
    // info at 40, close at 760 and the title from 240, 320 wide.
    const double top = size.y - side;
    const bool can_close = (style.theme_flags & theme_flag_close) || style.has_right_close_button;
    // The buttons compare the window with `m_framed_size` to know whether to move, so they must
    // come before it takes the new size.
    update_frame_button(m_close_button, can_close, "dialog.close_button", {size.x - side, top, side, side});
    update_frame_button(m_back_button, style.theme_flags & theme_flag_back, "back_button", {0, top, side, side});
    update_frame_button(m_info_button, style.theme_flags & theme_flag_info, "info_button", {side, top, side, side});

    if (size != m_framed_size) {
        m_framed_size = size;
        m_frame.set_rect({0, 0, size.x, size.y});
        m_page_container.set_rect(m_frame.rect());
        m_title_bevel.set_rect({size.x / 4, top, size.x / 2, side});
        m_title.set_rect({size.x / 4 + side, top, size.x / 2 - 2 * side, side});
    }

    // The tabs stand on the window's upper edge.
    double x = style.tab_shift;
    for (const tab& each : tabs) {
        const double width = each.button.rect().width;
        each.button.set_rect({x, size.y, width, side});
        // A hidden tab takes no room: with a shift of 10 and widths of 120 the tabs stand at 10
        // and 130, and if the first is hidden the second moves to 10.
        x += each.button.visible() ? width : 0;
    }
}

window_look window_control::drawn() const
{
    window_look look{.style = style, .modal = is_modal, .locked = is_locked, .active_tab = active_tab};
    for (const tab& each : tabs)
        look.tabs.push_back({.button = each.button, .style = each.style});
    return look;
}

void window_look::describe(property_list& properties) const
{
    properties.emplace_back("modal", to_text(modal));
    properties.emplace_back("theme_flags", to_text(style.theme_flags));
    properties.emplace_back("theme_type", style.theme_type == lumo_dialog_theme_type::wood ? "wood" : "standard");
    properties.emplace_back("bevel_type", to_text(static_cast<int>(style.bevel_type)));
    properties.emplace_back(
        "middle_panel_type", style.middle_panel_type == lumo_dialog_middle_panel::small ? "small" : "normal");
    properties.emplace_back("draw_arg_type", to_text(style.draw_arg_type));
    if (style.background_index)
        properties.emplace_back("background_index", to_text(*style.background_index));
    properties.emplace_back("show_side_frame", to_text(style.show_side_frame));
    properties.emplace_back("close_animation_disabled", to_text(style.close_animation_disabled));
    properties.emplace_back("locked", to_text(locked));
    if (style.bevel_top)
        properties.emplace_back("bevel_top", to_text(*style.bevel_top));
    if (style.bevel_bottom)
        properties.emplace_back("bevel_bottom", to_text(*style.bevel_bottom));
    if (active_tab)
        properties.emplace_back("active_tab", to_text(*active_tab));
    if (!style.background_resource.empty())
        properties.emplace_back("background_resource", style.background_resource);
}

} // namespace city
