/*
 * Slides a plane's ground view across its cell with timed translations. One record per plane index
 * says whether it moves, whether its cell is owed a redraw and which hand-made look the cell
 * wears. Departure, arrival and the landing after a forced order turn back when the plane already
 * moves, leaving the redraw owed. Otherwise they fill the record and queue an animator, whose last
 * step lowers the mark and pays the redraw through the dialog. Collecting rewards is a longer
 * chain: hold the plane, fly the rewards, leave to the left, redraw out of sight, come back.
 */
#include "craft/airplanes/dialog/airplane_animations.h"

#include "craft/airplanes/dialog/craft_airplanes_dlg.h"
#include "craft/airplanes/dialog/craft_airplanes_dlg_config.h"
#include "engine/log.h"
#include "support/containers.h"

namespace city::craft {
namespace {

using craft_airplanes_dlg_config::log_prefix;

// One way only: a change of orders uses it twice, so leaving and coming back take 3 seconds.
constexpr double movement_seconds = 1.5;

vector2 beyond_right_edge(const airplane_cell& cell)
{
    // A whole cell width puts the plane just outside: for a cell 300 wide the offset is {300, 0},
    // and try_animate_orders_change negates it to {-300, 0} for the left side.
    return {cell.view.rect().width, 0};
}

animator leave_to(vector2 offset)
{
    // Starts slowly and speeds up, while come_from does the reverse and settles gently at zero
    // offset.
    return animation::translate({}, offset, movement_seconds).use_cubic_in();
}

animator come_from(vector2 offset)
{
    return animation::translate(offset, {}, movement_seconds).use_cubic_out();
}

} // namespace

airplane_animations::airplane_animations(craft_airplanes_dlg& dialog)
    : m_dialog(dialog), m_reward_flight(dialog, {.close_window = false, .disable_dialog = true})
{
}

bool airplane_animations::is_animated(std::string_view airplane_idx) const
{
    const animation_data* data = find_in(m_airplanes_animation_data, airplane_idx);
    // A record outlives its animation with the flag lowered, so finding one is not enough.
    return data && data->is_animated;
}

bool airplane_animations::is_bringing_order(std::string_view airplane_idx) const
{
    const animation_data* data = find_in(m_airplanes_animation_data, airplane_idx);
    // brings_order stays set after the plane has come to rest, so it counts only together with
    // is_animated.
    return data && data->is_animated && data->brings_order;
}

bool airplane_animations::postpone_update(std::string_view airplane_idx)
{
    if (!is_animated(airplane_idx))
        return false;
    // The lookup cannot fail here, as is_animated has just found the record. Any number of
    // requests merge into this one flag and cost one redraw.
    find_in(m_airplanes_animation_data, airplane_idx)->update = true;
    return true;
}

void airplane_animations::hold(const std::string& airplane_idx)
{
    // Creates the record if the plane has none. A new one has no widget yet, which is why
    // clear_animation_data tests moved before cancelling.
    m_airplanes_animation_data[airplane_idx].is_animated = true;
}

void airplane_animations::clear_animation_data()
{
    // The map is emptied before the first cancel, so code run by a cancel already finds every
    // plane at rest. Redraws still owed are dropped with the records.
    for (const auto& [airplane_idx, data] : std::exchange(m_airplanes_animation_data, {})) {
        if (data.moved)
            data.moved.cancel_animation();
    }
}

// Drawing a cell shows its order as it stands and so undoes what the start of an animation changed
// by hand. This puts that change back, by the look that init_animation_data or on_out_of_sight
// recorded.
void airplane_animations::keep_moving_look(const airplane_cell& cell) const
{
    const animation_data* data = find_in(m_airplanes_animation_data, cell.order.airplane_idx);
    if (!data || !data->is_animated)
        return;
    switch (data->look) {
    case ground_look::as_drawn: break;
    case ground_look::all_loaded: cell.ground.show_all_loaded(); break;
    case ground_look::landing: cell.ground.set_take_button_visible(false); break;
    case ground_look::emptied: cell.ground.show_emptied(); break;
    }
}

bool airplane_animations::check_animation_in_process(std::string_view caller_name, std::string_view airplane_idx)
{
    // Asking has an effect: when the answer is true, the cell's redraw is already owed, so a
    // caller that gives up loses no update.
    if (!postpone_update(airplane_idx))
        return false;
    errlog("{} {} animation's in process, skip", log_prefix, caller_name);
    return true;
}

airplane_cell* airplane_animations::find_cell(std::string_view caller_name, std::string_view airplane_idx) const
{
    // On null the callers part ways: departure and the change of orders redraw the cell at once,
    // while arrival just stops, having marked nothing as moving.
    airplane_cell* cell = m_dialog.find_cell(airplane_idx);
    if (!cell || !cell->order.airplane_stage) {
        errlog("{} {} can't get cell data by idx \"{}\" or airplane cell/data is empty", log_prefix, caller_name,
            airplane_idx);
        return nullptr;
    }
    // Nothing would move, and the plane would wait for the end of its animation for ever.
    if (!cell->ground.view()) {
        errlog(
            "{} {} can't find airplane image and slots holder for idx \"{}\"", log_prefix, caller_name, airplane_idx);
        return nullptr;
    }
    return cell;
}

/// Marks the plane as moving, and answers the widget to move.
const widget& airplane_animations::init_animation_data(const airplane_cell& cell, bool update, ground_look look)
{
    // Replaces the whole record, including an update owed from before. The change of orders passes
    // true for update, so requests made while its rewards were flying are still served.
    m_airplanes_animation_data[cell.order.airplane_idx] = {
        .moved = cell.ground.view(), .is_animated = true, .update = update, .look = look};
    return cell.ground.view();
}

animator airplane_animations::then(step next, const airplane_cell& cell)
{
    // Binds a copy of the index and not the cell, which may have been replaced by the time the
    // step runs. Each step looks up what it needs again.
    return animation::event(m_dialog.guard(std::bind_front(next, this, cell.order.airplane_idx)));
}

void airplane_animations::on_complete_animation(const std::string& airplane_idx)
{
    animation_data* data = find_in(m_airplanes_animation_data, airplane_idx);
    if (!data)
        return;
    // Has to come before the redraw, which would otherwise be postponed again with no animation
    // left to pay it. The record is not touched after the call, since a redraw may start a landing
    // that rewrites it.
    data->is_animated = false;
    if (std::exchange(data->update, false))
        m_dialog.update_cell_save(airplane_idx);
}

void airplane_animations::try_animate_departure(const std::string& airplane_idx, bool is_last_delivery)
{
    constexpr std::string_view caller_name = "[try_animate_departure]";
    if (check_animation_in_process(caller_name, airplane_idx))
        return;
    // A load that leaves something to deliver takes the same way out as a missing cell: a plain
    // redraw.
    const airplane_cell* cell = is_last_delivery ? find_cell(caller_name, airplane_idx) : nullptr;
    if (!cell) {
        m_dialog.update_cell_save(airplane_idx);
        return;
    }

    // The redraw waits until the plane is gone, so the slots still drawn as open are closed by
    // hand for the take-off.
    cell->ground.show_all_loaded();
    init_animation_data(*cell, true, ground_look::all_loaded)
        .set_anchor({})
        .add_animator(animation::sequence(
            {leave_to(beyond_right_edge(*cell)), then(&airplane_animations::on_complete_animation, *cell)}));
}

void airplane_animations::try_animate_arrival(const std::string& airplane_idx)
{
    constexpr std::string_view caller_name = "[try_animate_arrival]";
    if (check_animation_in_process(caller_name, airplane_idx))
        return;
    const airplane_cell* cell = find_cell(caller_name, airplane_idx);
    if (!cell)
        return;

    cell->ground.set_take_button_visible(false);
    const vector2 start = beyond_right_edge(*cell);
    // Nothing is owed at the start, so the landing ends without a redraw unless one is asked for
    // on the way.
    init_animation_data(*cell, false, ground_look::landing)
        .set_anchor(start)
        .add_animator(animation::sequence({come_from(start), then(&airplane_animations::on_arrived, *cell)}));
}

void airplane_animations::on_arrived(const std::string& airplane_idx)
{
    // A missing cell must not stop the completion below, or the plane would stay marked as moving.
    // The button comes first because the owed redraw may decide its visibility anew.
    if (const airplane_cell* cell = m_dialog.find_cell(airplane_idx))
        cell->ground.set_take_button_visible(true);
    on_complete_animation(airplane_idx);
}

void airplane_animations::on_force_order_successed(const std::string& airplane_idx)
{
    if (check_animation_in_process("[try_animate_arrival]", airplane_idx))
        return;
    // As a rule it is this redraw that starts the landing.
    if (!m_dialog.update_cell_save(airplane_idx))
        errlog("{} [try_animate_arrival] can't update cell with idx \"{}\"", log_prefix, airplane_idx);
    else if (!is_animated(airplane_idx))
        try_animate_arrival(airplane_idx);
}

void airplane_animations::on_get_order_rewards_successed(const std::string& airplane_idx)
{
    // Held before the rewards take off, so that the cell they fly from is not redrawn under them.
    // try_animate_orders_change does not test the mark, so the hold does not block it.
    hold(airplane_idx);
    if (!show_barn_update_animation(airplane_idx))
        try_animate_orders_change(airplane_idx);
}

bool airplane_animations::show_barn_update_animation(const std::string& airplane_idx)
{
    // All planes share this one flight. Rewards collected while it runs are not shown flying, and
    // their plane leaves at once.
    if (m_reward_flight.is_running())
        return false;
    const airplane_cell* cell = m_dialog.find_cell(airplane_idx);
    if (!cell) {
        errlog(
            "{} [show_barn_update_animation] can't show animation for plane {} 'cause dialog is empty or hasn't data",
            log_prefix, airplane_idx);
        return false;
    }
    if (cell->ground.rewards().empty()) {
        errlog("{} [show_barn_update_animation] can't get rewards info by idx \"{}\"", log_prefix, airplane_idx);
        return false;
    }

    flying_rewards rewards;
    for (const std::string& type_name : cell->ground.rewards())
        rewards.emplace_back(type_name, cell->ground.slot(count_of(rewards)));
    m_reward_flight.params.callback = m_dialog.guard([this, airplane_idx] { try_animate_orders_change(airplane_idx); });
    return m_reward_flight.fly(rewards);
}

void airplane_animations::try_animate_orders_change(const std::string& airplane_idx)
{
    const airplane_cell* cell = find_cell("[try_animate_orders_change]", airplane_idx);
    if (!cell) {
        // Lifts the hold first; with the record in place the redraw would only be postponed, and
        // no animation would come to carry it out.
        m_airplanes_animation_data.erase(airplane_idx);
        m_dialog.update_cell_save(airplane_idx);
        return;
    }

    cell->ground.show_emptied();
    const vector2 beyond_left_edge = beyond_right_edge(*cell) * -1;
    init_animation_data(*cell, true, ground_look::emptied)
        .set_anchor({})
        .add_animator(
            animation::sequence({leave_to(beyond_left_edge), then(&airplane_animations::on_out_of_sight, *cell),
                come_from(beyond_left_edge), then(&airplane_animations::on_complete_animation, *cell)}));
}

/// The one redraw that does not wait. It covers all that were asked for so far.
void airplane_animations::on_out_of_sight(const std::string& airplane_idx)
{
    // Lowered just for the redraw below, which would be postponed otherwise. The plane is outside
    // the cell now, so the new order appears unseen.
    m_airplanes_animation_data[airplane_idx].is_animated = false;
    m_dialog.update_cell_save(airplane_idx);
    // A redraw that failed has rebuilt the list, and the rest of the way is cancelled.
    if (animation_data* data = find_in(m_airplanes_animation_data, airplane_idx)) {
        data->is_animated = true;
        // The redraw just made covers the requests so far; one that comes during the return sets
        // the flag again for on_complete_animation.
        data->update = false;
        data->brings_order = true;
        data->look = ground_look::as_drawn;
    }
}

} // namespace city::craft
