#pragma once

#include "engine/ui/widget_look.h"

#include <functional>
#include <string>
#include <string_view>

namespace city {

class layout_manager;

/// What an edit field draws beyond its caption: the keyboard and the focus, and the placeholder while it is empty.
struct edit_look {
    bool keyboard = false;
    bool hide_keyboard_on_destroy = true;
    bool focus = false;
    std::string placeholder;
    int max_length = 0; ///< 0 for no limit.

    void describe(property_list& properties) const;
};

/// A weak handle to a "lumo_edit": a text field with the on-screen keyboard. Its text is its caption.
class edit_widget : public widget {
public:
    using self = const edit_widget&;
    using text_changed = std::function<void(const std::string& text)>;

    edit_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit edit_widget(const widget& candidate);

    self show_keyboard(bool shown) const;
    self set_hide_keyboard_on_destroy(bool hide) const;
    /// Called whenever its text becomes another, by typing or by `set_caption`.
    self set_text_changed_callback(text_changed on_change) const;
    /// The field takes the typing, and the keyboard comes up.
    self set_focus() const;
    bool has_focus() const;
    /// The field takes the typing no more; the keyboard goes down.
    self remove_focus() const;
    /// The most characters, as a player counts them, that typing may leave in it; 0 for no limit.
    int max_length() const;
    self set_max_length(int length) const;
    /// What a player's typing leaves: the text cut to the maximum length.
    self type_text(std::string_view text) const;

    /// Its text, as the game sets it: the text-change callback hears of it.
    self set_text(std::string_view text) const;
    std::string placeholder() const;
    self set_placeholder(std::string_view text) const;
    /// The keyboard's Enter key.
    self set_enter_pressed(callback action) const;
    void press_enter() const;
    /// When the keyboard comes up for this field, changes its height, or goes.
    self set_keyboard_show(callback action) const;
    self set_keyboard_hide(callback action) const;
};

/// The keyboard service: the on-screen keyboard goes down, and no field has the typing.
void hide_keyboard();

void register_edit_widget(layout_manager& layouts);

} // namespace city
