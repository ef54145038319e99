#pragma once

#include "engine/scene/scriptable_game_object.h"
#include "events/new_year_2019/new_year_2019_models.h"

#include <string>
#include <string_view>
#include <vector>

namespace city::new_year {

/// A stage of the seasonal warehouse: the toy types that it stores, whose counts are the storage's, and its size.
struct christmas_warehouse_info {
    explicit christmas_warehouse_info(json_view source)
        : store_items(source["store_items"].texts()), shed_capacity(source["shed_capacity"].integer())
    {
    }

    std::vector<std::string> store_items;
    /// The places of this stage, which its upgrade page compares.
    amount shed_capacity = 0;
};

/// The warehouse of the location's workshops: its free room is a room resource, its toys lie in the storage, and its
/// size is always the two together. It keeps nothing of its own and reads the game afresh at every call.
class christmas_warehouse_capacity_module final : public christmas_warehouse_capacity {
public:
    amount get_shed_capacity(std::string_view board_name) const override;
    void show_full_christmas_warehouse_capacity(callback move_callback) override;
    void show_full_christmas_warehouse_tooltip(const game_object* factory) override;
    std::vector<store_item> get_store_items() const override;

    /// The seasonal manager's, or "" without one.
    static std::string get_warehouse_quest_tag();
    /// The warehouse on the field, or null.
    static game_object* find_warehouse();
};

/// The stage's store items that the storage holds, with their counts: what the warehouse's page lists and sells.
std::vector<store_item> stored_toys(const object_info& warehouse);
/// Whether a warehouse on the field lists the item for sale.
bool lists_toy_for_sale(const object_info& item);

/// The sum of the storage's counts of the stage's store items.
amount stored_toys_count(const object_info& warehouse);

/// The warehouse's class: one status icon in every state.
class christmas_warehouse_object final : public vorn_building_base {
public:
    static constexpr std::string_view name = "christmas_warehouse_object";

    std::string get_status_image_path_impl(int subobject) override;
    bool is_need_transform_render_for_status() override { return true; }
    bool is_need_reload_status_texture() override { return true; }
};

} // namespace city::new_year
