/*
 * Stands between the board's users and its data: it forwards the player's operations to `m_data`
 * and wraps their callbacks, so that the field monitor is redrawn after each outcome and a success
 * also asks for new orders. The rest answers questions about an order's goods: whether they can be
 * made, which factory they need, and where to find or buy it.
 */
#include "craft/order_board/craft_board_orders_manager.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/order_board/craft_board_orders_field_monitor.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"

namespace city::craft {

// Null when the craft manager holds no board manager or one of another class, so callers such as
// `update_tv_state` test the result.
craft_orders_manager* find_board_orders_manager()
{
    return dynamic_cast<craft_orders_manager*>(craft_utils::get_craft_manager().get_board_orders_manager());
}

void craft_orders_manager::on_update_board_on_field()
{
    craft_field_monitor::update_tv_state();
}

std::string craft_orders_manager::get_order_name_by_id(std::optional<std::int64_t> id) const
{
    // An order without an id, or with one that has no entry in the settings, gets an empty name.
    const std::string* key = id ? element_at(m_data.settings().order_names, *id) : nullptr;
    return key ? get_client_string(*key) : "";
}

bool craft_orders_manager::is_tutorial_order(int index) const
{
    const std::optional<board_order> order = get_order(index);
    return order && order->tutorial;
}

bool craft_orders_manager::check_and_send_get_orders(bool full_update, callback on_complete, callback on_error)
{
    return m_data.check_and_send_get_orders(full_update, std::move(on_complete), std::move(on_error));
}

void craft_orders_manager::complete_order(
    int index, const before_complete_callback& before_complete, callback on_success, callback on_error)
{
    m_data.complete_order(index, before_complete, wrap_success(on_success, on_error), wrap_error(on_error));
}

void craft_orders_manager::cancel_order(int index, callback on_success, callback on_error)
{
    m_data.cancel_order(index, wrap_success(on_success, on_error), wrap_error(on_error));
}

void craft_orders_manager::skip_cooldown_order(int index, callback on_success, callback on_error)
{
    m_data.skip_cooldown_order(index, wrap_success(on_success, on_error), wrap_error(on_error));
}

// `on_success` is handed to the request for orders and also called here, so it can run twice: once
// now and once when the new orders arrive. A failure of that request reaches `on_error` even
// though the operation itself succeeded.
callback craft_orders_manager::wrap_success(callback on_success, callback on_error)
{
    return [this, on_success, on_error] {
        on_update_board_on_field();
        check_and_send_get_orders(false, on_success, on_error);
        call_if_set(on_success);
    };
}

// Runs as well for an operation that `m_data` refuses at once, before a command is sent.
callback craft_orders_manager::wrap_error(callback on_error)
{
    return [this, on_error] {
        on_update_board_on_field();
        call_if_set(on_error);
    };
}

// An unknown type counts as one that can't be made. Each material is compared on its own: with 3
// required, 2 in the barn fails and 3 passes. A required unlock is asked about only after the
// materials suffice.
bool craft_orders_manager::check_produce_material_requires(object_type_id material_type_id) const
{
    const object_info* material = find_info(material_type_id);
    if (!material)
        return false;
    for (const auto& [type_name, quantity] : material->require_material) {
        if (game().get_barn_items_count_by_type_name(type_name) < quantity)
            return false;
    }
    return material->require_unlock.empty() || game().get_unlocker(material->require_unlock);
}

// Slots are tried in their order and the first failure wins. The pointer leads into `order.slots`,
// so it must not outlive the order.
const order_item* craft_orders_manager::find_unproducible_slot(const board_order& order) const
{
    return find_first(
        order.slots, [this](const order_item& slot) { return !check_produce_material_requires(slot.item_id); });
}

bool craft_orders_manager::check_produce_material_requires_for_order(const board_order& order) const
{
    return !find_unproducible_slot(order);
}

// The callback is asked about the first failing slot only, even if several fail. There is no
// result when the whole order can be made or when no callback was given.
std::optional<required_factory_info> craft_orders_manager::get_required_info_for_order(
    const board_order& order, const factory_lookup& get_factory_callback) const
{
    const order_item* slot = find_unproducible_slot(order);
    if (!slot || !get_factory_callback)
        return std::nullopt;
    return required_factory_info{slot->item_id, get_factory_callback(slot->item_id)};
}

bool craft_orders_manager::is_competition_active(std::optional<vorn_quest_id> competition_id)
{
    const auto* quest = competition_id ? quests_processor().get_quest_by(*competition_id) : nullptr;
    // The end is exclusive: with an end at second 1000, the competition is active at 999 and over
    // at 1000.
    return quest && quest->started && !quest->completed && quest->end_date_time > game().get_server_time_sec();
}

// Returns the object itself, or null; type 0 stands for no type and skips the lookup.
game_object* craft_orders_manager::is_factory_exists_on_field(object_type_id type_id)
{
    const object_info* info = type_id != 0 ? find_info(type_id) : nullptr;
    return info ? misc_functions::find_object_on_field(info->type_name) : nullptr;
}

void craft_orders_manager::show_on_field(object_type_id type_id)
{
    if (const game_object* factory = is_factory_exists_on_field(type_id))
        framework().scene_view().focus_on_object(*factory, true);
}

void craft_orders_manager::goto_shop(object_type_id type_id)
{
    const object_info* info = find_info(type_id);
    if (!info)
        return;
    const auto stages = framework().object_factory().get_build_line_object_info(info->type_name);
    // The shop opens on the first stage of the build line that has a build site, which need not be
    // the type passed in. If no stage has one, no dialog is shown.
    if (const auto* site = find_first(stages, [](const object_info* stage) { return !stage->build_site.empty(); }))
        framework().dialogs().show_shop_dialog_with_category("all", (*site)->type_name);
}

} // namespace city::craft
