#pragma once

#include "engine/ui/widget.h"

namespace city {

class layout_manager;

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
};

void register_edit_widget(layout_manager& layouts);

} // namespace city
