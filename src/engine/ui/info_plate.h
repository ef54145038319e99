#pragma once

#include "engine/ui/widget_look.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

class layout_manager;

/// A prize's plate tags its picture "object_image".
enum class info_plate_type { standard = 0, prize = 1 };

/// A figure that an opener puts on the plate in place of the type's own.
enum vorn_item_property_flags { vorn_show_experience_property = 1, vorn_show_item_quantity = 2 };

/// What an info plate describes: the object type or shop item, and the properties an opener put in the type's place.
struct info_plate_look {
    std::string object_name;
    std::string shop_item;
    std::optional<int> properties; ///< `vorn_item_property_flags`.

    void describe(property_list& properties) const;
};

/// A weak handle to a "city_object_info_plate", which describes an object type: the picture "plate_image", the label
/// "plate_text" and the type's property panel.
class info_plate_widget : public widget {
public:
    using self = const info_plate_widget&;

    info_plate_widget() = default;
    /// A widget of another type gives a dead handle, and is a fault.
    explicit info_plate_widget(const widget& candidate);

    /// What the plate shows from the next `layout_controls`: an object type, or else an item of the shop, by its name.
    self set_object_name(std::string_view type_name) const;
    self set_shop_item(std::string_view name) const;
    self set_plate_type(info_plate_type type) const;
    /// Shown from the next `layout_controls`, whatever the type says. A quantity is the label "item_quantity", shown
    /// only when `visible`.
    self add_show_property(vorn_item_property_flags flag, amount value, bool visible = true) const;
    /// Which of the type's figures the property panel shows; the plate's own choice until it is set.
    self set_properties(int mask) const;
    self layout_controls() const;
};

namespace misc_functions {

/// Adds a panel tagged "object_properties" with a label for each figure that the type has: "property_population",
/// "property_exp", "property_power" and "property_water". An unknown type adds nothing.
widget add_property_widget(const widget& parent, const rectangle& rect, std::string_view type_name);
/// The same for a shop offer of `type_name`, with the label "property_count" of how many it holds when `show_count`.
widget add_shop_item_with_count_property_widget(
    const widget& parent, const rectangle& rect, std::string_view type_name, std::optional<amount> show_count);
/// The same for a reward, which shows only what the type gives.
widget add_award_property_widget(const widget& parent, const rectangle& rect, std::string_view type_name);

} // namespace misc_functions

void register_info_plate(layout_manager& layouts);

} // namespace city
