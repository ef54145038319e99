/*
 * Builds the contents of an info plate and the property panels that can also be placed under other
 * widgets. The plate's setters only record values in its control; `layout_controls` then throws
 * away the earlier contents and builds the picture, text and labels from what is recorded. So the
 * setters must come before that call, and a later change needs another. The panels share one
 * builder that reads an object type's figures through a table of tags and fields.
 */
#include "engine/ui/info_plate.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"

namespace city {
namespace {

constexpr double property_height = 24;

struct shown_property {
    std::string_view tag;
    // A pointer to a member, so one table serves every `object_info`: `info->*value` reads the
    // field.
    amount object_info::*value;
};

// The order matters twice: it is the order of the rows in a panel, and `gains` takes the first two
// entries.
constexpr shown_property all_properties[] = {
    {"property_population", &object_info::max_population_increase},
    {"property_exp", &object_info::exp},
    {"property_power", &object_info::power_consume},
    {"property_water", &object_info::water_consume},
};
constexpr auto gains = std::span(all_properties).first(2);

widget add_widget(const widget& parent, std::string_view type, std::string_view tag, const rectangle& rect)
{
    return framework().json_ui_manager().create_widget(parent, type, rect).set_tag(tag);
}

// Rows start at the far end of the height and step back by 24 for each figure that is not zero, so
// a skipped figure leaves no gap. With a height of 100, a population of 5 and a power of 3, the
// rows get y = 76 and y = 52. All four figures need a height of at least 96.
widget add_panel(
    const widget& parent, const rectangle& rect, std::string_view type_name, std::span<const shown_property> properties)
{
    const object_info* info = find_info(type_name);
    // The empty handle tells callers that the type is unknown; a known type whose figures are all
    // zero still gets a panel, without labels.
    if (!info)
        return {};
    const widget panel = parent.create_child(rect).set_tag("object_properties");
    double y = rect.height;
    for (const auto& [tag, value] : properties)
        if (info->*value != 0)
            add_widget(panel, "lumo_label", tag, {0, y -= property_height, rect.width, property_height})
                .set_caption(framework().formats().format_digit_grouping(info->*value));
    return panel;
}

struct info_plate_control final : drawn_control<info_plate_look> {
    std::string object_name;
    std::string shop_item;
    info_plate_type plate_type = info_plate_type::standard;
    std::map<vorn_item_property_flags, amount> shown;
    std::optional<int> properties;
    // Parent of all that `lay_out` creates, so one `destroy` clears the previous build.
    widget content;

    void lay_out()
    {
        content.destroy();
        content = owner().create_child(owner().client_rect());
        // For a plate of 200 by 100, half is 100 by 50: the picture gets {0, 50, 100, 50}, the
        // text {0, 0, 200, 50} and the panel {100, 50, 100, 50}.
        const vector2 half = size_of(owner().rect()) / 2;
        const auto image_tag = plate_type == info_plate_type::prize ? "object_image" : "plate_image";
        const widget image = add_widget(content, "vorn_proxy_texture_widget", image_tag, {0, half.y, half.x, half.y});
        const widget text = add_widget(content, "lumo_label", "plate_text", {0, 0, 2 * half.x, half.y});

        // A known object type wins over the shop item, whose name is the caption only when the
        // lookup finds nothing.
        const object_info* info = framework().object_factory().get_surrogate_object_info_by_type_name(object_name);
        text.set_caption(info ? info->description_text : shop_item);
        image.set_texture_name(info ? info->shop_image_path : "");
        const widget panel =
            misc_functions::add_property_widget(content, {half.x, half.y, half.x, half.y}, object_name);
        if (const auto exp = shown.find(vorn_show_experience_property); exp != shown.end())
            show_experience(panel ? panel : content, exp->second, {half.x, 0, half.x, property_height});
        if (const auto quantity = shown.find(vorn_show_item_quantity); quantity != shown.end())
            add_widget(content, "lumo_label", "item_quantity", {0, 0, half.x, property_height})
                .set_caption(framework().formats().format_digit_grouping(quantity->second));
    }

    // Reuses the panel's own experience label, so the opener's figure replaces the type's. A type
    // with no experience has no such label, and one is added.
    static void show_experience(const widget& panel, amount value, const rectangle& rect)
    {
        widget label = panel.find_child("property_exp");
        if (!label)
            label = add_widget(panel, "lumo_label", "property_exp", rect);
        label.set_caption(framework().formats().format_digit_grouping(value));
    }

    info_plate_look drawn() const override
    {
        return {.object_name = object_name, .shop_item = shop_item, .properties = properties};
    }
};

} // namespace

void info_plate_look::describe(property_list& properties) const
{
    properties.emplace_back("object_name", object_name);
    properties.emplace_back("shop_item", shop_item);
    // The parameter hides the field of the same name, hence `this->`. A mask of 0 is still
    // written; only an unset one is left out.
    if (this->properties)
        properties.emplace_back("properties", fmt::format("{}", *this->properties));
}

info_plate_widget::info_plate_widget(const widget& candidate)
    : widget(expect_control<info_plate_control>(candidate, "info plate"))
{
}

info_plate_widget::self info_plate_widget::set_object_name(std::string_view type_name) const
{
    return change_control<info_plate_control>(*this, [=](info_plate_control& plate) { plate.object_name = type_name; });
}

info_plate_widget::self info_plate_widget::set_shop_item(std::string_view name) const
{
    return change_control<info_plate_control>(*this, [=](info_plate_control& plate) { plate.shop_item = name; });
}

info_plate_widget::self info_plate_widget::set_plate_type(info_plate_type type) const
{
    return change_control<info_plate_control>(*this, [=](info_plate_control& plate) { plate.plate_type = type; });
}

// A second call with the same flag overwrites the value. When not `visible`, the value is ignored
// and the flag's entry is removed.
info_plate_widget::self info_plate_widget::add_show_property(
    vorn_item_property_flags flag, amount value, bool visible) const
{
    return change_control<info_plate_control>(*this, [=](info_plate_control& plate) {
        if (visible)
            plate.shown[flag] = value;
        else
            plate.shown.erase(flag);
    });
}

info_plate_widget::self info_plate_widget::set_properties(int mask) const
{
    return change_control<info_plate_control>(*this, [=](info_plate_control& plate) { plate.properties = mask; });
}

// Replaces the children, so a label or picture found before this call has to be looked up again.
info_plate_widget::self info_plate_widget::layout_controls() const
{
    return change_control<info_plate_control>(*this, &info_plate_control::lay_out);
}

widget misc_functions::add_property_widget(const widget& parent, const rectangle& rect, std::string_view type_name)
{
    return add_panel(parent, rect, type_name, all_properties);
}

// A count of 3 reads "x3", and a count of 0 still gets its label. The label takes the row at y =
// 0, so a panel with all four figures needs a height of 120 to keep it clear of them.
widget misc_functions::add_shop_item_with_count_property_widget(
    const widget& parent, const rectangle& rect, std::string_view type_name, std::optional<amount> show_count)
{
    const widget panel = add_panel(parent, rect, type_name, all_properties);
    if (panel && show_count)
        add_widget(panel, "lumo_label", "property_count", {0, 0, rect.width, property_height})
            .set_caption(fmt::format("x{}", *show_count));
    return panel;
}

widget misc_functions::add_award_property_widget(
    const widget& parent, const rectangle& rect, std::string_view type_name)
{
    return add_panel(parent, rect, type_name, gains);
}

void register_info_plate(layout_manager& layouts)
{
    layouts.add_widget_type<info_plate_control>("city_object_info_plate");
}

} // namespace city
