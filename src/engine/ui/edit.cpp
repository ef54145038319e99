#include "engine/ui/edit.h"

#include "engine/ui/layouts.h"
#include "engine/ui/widget_control.h"
#include "support/text.h"

namespace city {
namespace {

struct edit_control final : widget_control {
    void describe(property_list& properties) const override
    {
        properties.emplace_back("keyboard", to_text(is_keyboard_shown));
        properties.emplace_back("hide_keyboard_on_destroy", to_text(hide_keyboard_on_destroy));
        properties.emplace_back("focus", to_text(is_focused));
    }

    void on_changed() override
    {
        const std::string text = owner().caption();
        if (text == std::exchange(last_text, text) || !on_text_changed)
            return;
        // A copy: the callback may replace itself.
        const auto notify = on_text_changed;
        notify(text);
    }

    bool is_keyboard_shown = false;
    bool hide_keyboard_on_destroy = true;
    bool is_focused = false;
    std::string last_text;
    edit_widget::text_changed on_text_changed;
};

} // namespace

edit_widget::edit_widget(const widget& candidate) : widget(expect_control<edit_control>(candidate, "edit widget")) {}

edit_widget::self edit_widget::show_keyboard(bool shown) const
{
    return change_control<edit_control>(*this, [shown](edit_control& edit) {
        edit.is_keyboard_shown = shown;
        edit.is_focused = edit.is_focused && shown;
    });
}

edit_widget::self edit_widget::set_hide_keyboard_on_destroy(bool hide) const
{
    return change_control<edit_control>(*this, [hide](edit_control& edit) { edit.hide_keyboard_on_destroy = hide; });
}

edit_widget::self edit_widget::set_text_changed_callback(text_changed on_change) const
{
    return change_control<edit_control>(*this, [&](edit_control& edit) {
        edit.last_text = caption();
        edit.on_text_changed = std::move(on_change);
    });
}

edit_widget::self edit_widget::set_focus() const
{
    return change_control<edit_control>(*this, [](edit_control& edit) {
        edit.is_focused = true;
        edit.is_keyboard_shown = true;
    });
}

bool edit_widget::has_focus() const
{
    return ask_control<edit_control>(*this, [](const edit_control& edit) { return edit.is_focused; });
}

void register_edit_widget(layout_manager& layouts)
{
    layouts.add_widget_type<edit_control>("lumo_edit");
}

} // namespace city
