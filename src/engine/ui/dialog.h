#pragma once

#include "engine/ui/view_module.h"
#include "engine/ui/window.h"

#include <optional>
#include <string_view>
#include <utility>

namespace city {

class info_plate_widget;
struct object_info;

/// How the frame is to be made; what is left out keeps the engine's choice.
struct dialog_init_arg {
    std::optional<lumo_dialog_button_type> right_button;
    std::optional<bool> has_animation;
    std::optional<bool> draw_background;
    std::optional<bool> use_anchor_point;
    std::optional<bool> allow_tutorial_scale_animation;
    std::optional<bool> need_activate_diactivate_animation;
    std::optional<double> title_args_bevel_offset;
    std::optional<double> title_args_bevel_width;
    std::optional<double> custom_offset_right;
    std::optional<double> tab_shift;
    /// How far the main plate keeps from the frame's top and bottom edges.
    std::optional<double> bevel_top;
    std::optional<double> bevel_bottom;
};

/// The module of a window. One with parameters also derives from its parameter struct (see `create_dialog`).
class dialog : public view_module {
public:
    static constexpr std::string_view kind = "dialog";

    window host() const { return window(view()); }
    /// Ends the window without asking `on_end_dialog`.
    void close() const { host().end_dialog(); }
    /// What another module asks of a window that it wants closed, as if by its own close button: by default it ends.
    virtual void on_close_button_action() { close(); }
    /// A plate that describes the object type, made inside `place` and filling it.
    info_plate_widget create_child(const widget& place, const object_info& info) const;

    bool dont_close_by_back_button = false;
    /// Whether a mouse wheel scrolls the window's lists, on the platforms that have one.
    bool mouse_wheel_scrolling_enabled = true;

private:
    friend class window_control;

    /// Asked before `on_init_dialog`, and again after it for the values that are measured in the layout.
    virtual dialog_init_arg get_dialog_init_arg() { return {}; }
    virtual void on_init_dialog() {}
    /// The frame is complete.
    virtual void on_post_init_dialog() {}
    /// A tab has become active.
    virtual void create_page(std::string_view /*page_name*/, const widget& /*page_container*/) {}
    virtual bool is_lock_interface() const { return false; }
    /// Windows that are not modal open behind it.
    virtual bool is_always_on_top() const { return false; }
    /// The veto, asked only when the player closes the frame: false keeps the window.
    virtual bool on_end_dialog() { return true; }
    /// Runs exactly once when a window that was shown ends, whichever way.
    virtual void end_dialog() {}
    /// In place of the theme's standard sounds.
    virtual void on_show_play_sound();
    virtual void on_close_play_sound();

    void on_destroy() final;
};

/// Multiplies the rectangle of everything inside the widget by the scale, its places as well as its sizes: a window
/// laid out for one screen fills another.
void scale_child(const widget& parent, double scale);
/// Multiplies the font sizes of the widget and everything inside it by the scale.
void scale_fonts(const widget& root, double scale);

/// A window that is not shown yet, for `do_modal`, `do_non_modal` or the message queue. Its tag is the dialog's name
/// until a layout gives another. An unknown name gives a dead handle and a log line.
window create_dialog(std::string_view name);

void report_wrong_parameters(const window& opened);

/// The same, with the parameters that the dialog derives from.
template <class Params>
window create_dialog(std::string_view name, Params params)
{
    const window created = create_dialog(name);
    if (auto* fields = created.scripting_object<Params>())
        *fields = std::move(params);
    else if (created)
        report_wrong_parameters(created);
    return created;
}

/// Creates the window on the desktop and shows it modally.
template <class... Params>
window show_dialog(std::string_view name, Params... params)
{
    return create_dialog(name, std::move(params)...).do_modal();
}

} // namespace city
