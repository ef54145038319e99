/*
 * Chains model commands so that one press by the player runs them in turn, each next step starting
 * from the completion of the one before. Loading a slot leads to sending the plane if the order is
 * then complete; collecting rewards leads to a request for the next order. The chains hold no
 * state of their own: they read the order from the model again when they need it.
 */
#include "craft/airplanes/craft_airplane_orders_manager.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "support/error.h"

namespace city::craft {

void craft_airplane_orders_manager::put_products_in_slot(
    const std::string& airplane_idx, int slot_index, put_callback on_complete, callback on_error)
{
    const std::optional<airplane_order> order = m_data.get_airplane_data(airplane_idx);
    // `slot` points into the local `order`, so `on_put`, which can run after this function has
    // returned, must not capture it.
    const airplane_slot* slot = order ? order->get_slot(slot_index) : nullptr;
    const amount quantity = slot ? get_quantity_for_put_command(*slot) : 0;
    if (quantity <= 0)
        return call_if_set(on_error);

    const auto on_put = [=, this] { on_products_put(airplane_idx, on_complete, on_error); };
    m_data.put_products_in_slot(airplane_idx, slot_index, *slot->item_name, quantity, on_put, on_error);
}

void craft_airplane_orders_manager::on_products_put(
    const std::string& airplane_idx, const put_callback& on_complete, const callback& on_error)
{
    // Read afresh, because the copy taken before the put lacks the units just loaded.
    const std::optional<airplane_order> order = m_data.get_airplane_data(airplane_idx);
    if (!order)
        call_if_set(on_error);
    else if (is_order_fully_equipped(*order))
        m_data.send_order(airplane_idx, on_complete ? std::bind_front(on_complete, true) : callback(), on_error);
    else if (on_complete)
        on_complete(false);
}

void craft_airplane_orders_manager::get_order_rewards(
    const std::string& airplane_idx, callback on_complete, callback on_error)
{
    // The caller hears of the collected rewards before the next order is requested, and an error
    // of that request does not reach `on_error`.
    const auto on_collected = [=, this] {
        call_if_set(on_complete);
        m_data.generate_order(airplane_idx);
    };
    m_data.get_order_rewards(airplane_idx, on_collected, on_error);
}

craft_airplane_orders_manager& airplanes_manager()
{
    auto* held = craft_utils::get_craft_manager().get_airplane_orders_manager();
    // The cast also gives null for a null `held`, so this one check covers both cases.
    auto* manager = dynamic_cast<craft_airplane_orders_manager*>(held);
    if (!manager)
        fail("not craft_airplane_orders_manager");
    return *manager;
}

} // namespace city::craft
