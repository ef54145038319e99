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
    }

    bool is_keyboard_shown = false;
    bool hide_keyboard_on_destroy = true;
};

} // namespace

edit_widget::edit_widget(const widget& candidate) : widget(expect_control<edit_control>(candidate, "edit widget")) {}

edit_widget::self edit_widget::show_keyboard(bool shown) const
{
    return change_control<edit_control>(*this, [shown](edit_control& edit) { edit.is_keyboard_shown = shown; });
}

edit_widget::self edit_widget::set_hide_keyboard_on_destroy(bool hide) const
{
    return change_control<edit_control>(*this, [hide](edit_control& edit) { edit.hide_keyboard_on_destroy = hide; });
}

void register_edit_widget(layout_manager& layouts)
{
    layouts.add_widget_type<edit_control>("lumo_edit");
}

} // namespace city
