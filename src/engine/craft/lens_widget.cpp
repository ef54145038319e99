/*
 * Supplies the control behind the lens widget, which takes its size from the layout description,
 * lets the handle read or change it, and passes it to drawing as a lens_look.
 */
#include "engine/craft/lens_widget.h"

#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

struct lens_control final : drawn_control<lens_look> {
    vector2 size;

    void configure(json_view description) override { size = description["lens_size"].point(); }
    lens_look drawn() const override { return {.lens_size = size}; }
};

} // namespace

void lens_look::describe(property_list& properties) const
{
    // Both numbers share one property, x before y.
    properties.emplace_back("lens_size", fmt::format("{},{}", lens_size.x, lens_size.y));
}

lens_widget::lens_widget(const widget& candidate) : widget(expect_control<lens_control>(candidate, "lens widget")) {}

vector2 lens_widget::lens_size() const
{
    // The handle keeps no copy of the size, so it is read from the control each time.
    return ask_control<lens_control>(*this, &lens_control::size);
}

const lens_widget& lens_widget::set_lens_size(vector2 size) const
{
    // The size is captured by value, so the change holds no reference to the caller's argument.
    return change_control<lens_control>(*this, [size](lens_control& lens) { lens.size = size; });
}

void register_lens_widget(layout_manager& layouts)
{
    layouts.add_widget_type<lens_control>("city_lens_widget");
}

} // namespace city
