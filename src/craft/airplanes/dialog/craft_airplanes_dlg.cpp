#include "craft/airplanes/dialog/craft_airplanes_dlg.h"

#include "craft/airplanes/airplane_fleet.h"
#include "craft/airplanes/craft_airplane_orders_manager.h"
#include "craft/airplanes/dialog/craft_airplanes_dlg_config.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/ui/list.h"
#include "support/containers.h"

namespace city::craft {
namespace {

using craft_airplanes_dlg_config::log_prefix;

/// A plane that has none stands in the list with a placeholder.
std::optional<airplane_order> fresh_order(std::string_view airplane_idx)
{
    const craft_airplane_data& model = airplanes_manager().data();
    if (std::optional<airplane_order> order = model.get_airplane_data(airplane_idx))
        return order;
    for (airplane_order& listed : model.get_airplanes()) {
        if (listed.airplane_idx == airplane_idx)
            return std::move(listed);
    }
    return std::nullopt;
}

} // namespace

void craft_airplanes_dlg::on_init_dialog()
{
    m_selected_idx = get_airplane_index_by_object_id(native_object);
    bind_action("on_info_button_pressed", airplane_actions::on_info_button_pressed);
    bind_delegate("spinboard_delegate",
        {[this] { return count_of(m_airplanes_data); }, std::bind_front(&craft_airplanes_dlg::create_cell, this)});

    if (!load_content("craft_airplanes_dlg"))
        give_up("can't load content from \"craft_airplanes_dlg\"");
    else if (!update_dialog(true))
        give_up("can't init dialog table");
}

void craft_airplanes_dlg::give_up(std::string_view reason) const
{
    errlog("{} [on_init_dialog] {}", log_prefix, reason);
    close();
}

bool craft_airplanes_dlg::update_dialog(bool is_first_launch)
{
    craft_airplane_data& model = airplanes_manager().data();
    std::vector<airplane_order> orders = model.get_airplanes();
    if (orders.empty()) {
        errlog("{} [update_dialog] can't get airplanes", log_prefix);
        return false;
    }
    conlog("{} [update_dialog] successfully started", log_prefix);

    m_animations.clear_animation_data();
    m_airplanes_data = std::move(orders);
    m_does_factories_created = model.does_factories_created();
    m_cells_data.clear();

    const list_widget list(child("spinboard"));
    const vector2 scroll_pos = list.scroll_pos();
    list.update_content();
    const auto selected = std::ranges::find(m_airplanes_data, m_selected_idx, &airplane_order::airplane_idx);
    if (is_first_launch && selected != m_airplanes_data.end())
        list.center_on_cell(static_cast<int>(selected - m_airplanes_data.begin()));
    else
        list.set_scroll_pos(scroll_pos);
    return true;
}

widget craft_airplanes_dlg::create_cell(const widget& list, int index, const rectangle& rect)
{
    const widget cell = list.create_child("craft_airplanes_cell", rect);
    const airplane_order* order = element_at(m_airplanes_data, index);
    if (!order) {
        errlog("{} [create_cell] can't get airplane data by index {}", log_prefix, index + 1);
        return cell;
    }

    const std::string& airplane_idx = order->airplane_idx;
    cell.set_tag("airplane_cell_" + airplane_idx);
    m_cells_data.erase(airplane_idx);
    m_cells_data.try_emplace(airplane_idx, cell, *order, airplane_idx == m_selected_idx, m_actions);
    update_cell(airplane_idx, false);
    return cell;
}

airplane_cell* craft_airplanes_dlg::find_cell(std::string_view airplane_idx)
{
    return find_in(m_cells_data, airplane_idx);
}

bool craft_airplanes_dlg::update_cell(const std::string& airplane_idx, bool update_data)
{
    if (m_animations.postpone_update(airplane_idx)) {
        vrblog("general", "{} [update_cell] animation's in process, delay cell update", log_prefix);
        return true;
    }
    airplane_cell* cell = find_cell(airplane_idx);
    if (!cell) {
        errlog("{} [update_cell] can't find cell data by idx \"{}\"", log_prefix, airplane_idx);
        return false;
    }

    const bool was_in_flight = cell->order.is_away();
    if (update_data) {
        std::optional<airplane_order> order = fresh_order(airplane_idx);
        if (!order) {
            errlog("{} [update_cell] can't find airplane cell or data by idx \"{}\"", log_prefix, airplane_idx);
            return false;
        }
        cell->order = std::move(*order);
    }
    if (find_in(m_held_at_airport, airplane_idx) && cell->order.is_away())
        cell->order.process_end.reset();
    if (!cell->draw(m_does_factories_created))
        return false;

    if (cell->scoreboard.is_shown()) {
        // A board drawn between two passes blinks with the others.
        if (m_server_time)
            cell->scoreboard.set_colon_visible(m_colon_visible);
        return true;
    }
    if (was_in_flight && !cell->ground.is_left_right())
        m_animations.try_animate_arrival(airplane_idx);
    else
        cell->ground.view().set_translate({}); // A take-off has left it outside the cell, and no landing follows.
    return true;
}

bool craft_airplanes_dlg::update_cell_save(const std::string& airplane_idx)
{
    if (update_cell(airplane_idx, true))
        return true;
    update_dialog();
    return false;
}

bool craft_airplanes_dlg::show_current(const std::string& airplane_idx)
{
    airplane_cell* cell = find_cell(airplane_idx);
    if (!cell)
        return false;
    // Each shows the plane's stage as the field has it, as an upgrade's own word would redraw it: a moving plane its
    // level and name at once, and the rest when it stops.
    if (cell->is_behind_field()) {
        const bool is_drawn =
            m_animations.postpone_update(airplane_idx) ? cell->draw_moving_stage(m_does_factories_created)
                                                       : update_cell_save(airplane_idx);
        if (const airplane_cell* drawn = find_cell(airplane_idx))
            m_actions.follow_stage(airplane_idx, drawn->level());
        return is_drawn;
    }
    // One in flight or back with its rewards follows its own answers.
    if (cell->order.is_sent())
        return false;
    std::optional<airplane_order> order = fresh_order(airplane_idx);
    if (!order || *order == cell->order)
        return false;
    if (m_animations.is_animated(airplane_idx)) {
        // Coming back with its next order, the plane shows that order's slots as they stand, without stopping; any
        // other moving plane is redrawn when it stops.
        if (!m_animations.is_bringing_order(airplane_idx) || order->is_sent() ||
            order->order_id != cell->order.order_id)
            return false;
        cell->order = std::move(*order);
        return cell->draw(m_does_factories_created);
    }
    if (order->is_sent() && order->order_id == cell->order.order_id) {
        // Loaded and sent here, the plane stays at the airport until the take-off is answered: then it leaves.
        if (order->slots == cell->order.slots)
            return false;
        cell->order.slots = std::move(order->slots);
        return update_cell(airplane_idx, false);
    }
    return update_cell_save(airplane_idx);
}

void craft_airplanes_dlg::hold_at_airport(const std::string& airplane_idx, bool held)
{
    int& loads = m_held_at_airport[airplane_idx];
    loads += held ? 1 : -1;
    if (loads <= 0)
        m_held_at_airport.erase(airplane_idx);
}

void craft_airplanes_dlg::notify_callback(const notification& event)
{
    // A refusal, an answer or a state may have changed an order without a callback of the window's own: the cells
    // show it before the next tap.
    if (event.is(events::country_state_changed)) {
        // A factory built or sold, here or by a take-back, locks the planes without an order or frees them. Only
        // those cells are drawn again, each with the order it shows: a plane whose rewards are being taken keeps them
        // for their flight to the barn.
        const bool stands = airplanes_manager().data().does_factories_created();
        if (stands != m_does_factories_created) {
            m_does_factories_created = stands;
            for (const auto& [airplane_idx, cell] : m_cells_data)
                if (cell.order.slots.empty())
                    update_cell(airplane_idx, false);
        }
        for (const std::string& airplane_idx : keys_of(m_cells_data))
            show_current(airplane_idx);
        // A force taken back asks its price again.
        for (auto& entry : m_cells_data)
            entry.second.scoreboard.update_force_price();
    }
    if (!event.is(craft_plane_object_changed))
        return;
    const object_type_id type_id = event.value.as_integer().value_or(every_airplane);
    if (type_id == every_airplane)
        update_dialog();
    else
        update_cell_save(get_airplane_index_by_type_id(type_id));
}

void craft_airplanes_dlg::on_timer(millis tick)
{
    if (!m_refresh.is_due(tick))
        return;

    const std::int64_t now = game().get_server_time_sec();
    const bool has_second_passed = std::exchange(m_server_time, now) != now;
    m_colon_visible ^= has_second_passed;
    for (const std::string& airplane_idx : keys_of(m_cells_data))
        show_current(airplane_idx);
    for (auto& [airplane_idx, cell] : m_cells_data) {
        cell.scoreboard.update_cell_timer(now);
        if (has_second_passed)
            cell.scoreboard.set_colon_visible(m_colon_visible);
    }
}

void craft_airplanes_dlg::end_dialog()
{
    conlog("{} [end_dialog] called", log_prefix);
    m_animations.clear_animation_data();
    m_bubbles.close_bubble();
}

} // namespace city::craft
