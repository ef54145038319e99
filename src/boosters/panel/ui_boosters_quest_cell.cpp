/*
 * Fills one cell of the quest list from the manager's data about a booster type and opens the
 * boosters dialog when the cell is tapped. `create_cell` paints everything once, and later ticks
 * go only to the timer label. The helpers use the manager without checking it, so they may run
 * only after `create_cell` has found it.
 */
#include "boosters/panel/ui_boosters_quest_cell.h"

#include "boosters/boosters_texts.h"
#include "boosters/boosters_utils.h"
#include "core/ui_utils.h"
#include "engine/platform/strings.h"

namespace city::boosters {

void ui_boosters_quest_cell::create_cell()
{
    if (booster_type().empty())
        return;
    m_manager = boosters_utils::get_boosters_manager();
    if (!m_manager)
        return;

    // The content comes first, because the calls below look up its children.
    load_content(name);
    view().set_tag(name);
    // One call both writes the time and tells whether the booster is running. A missing label
    // gives 0, which counts as not running.
    show_state(update_timer() > 0);
    for (const auto tag : {"booster_quest_cell_show_btn", "booster_quest_cell"})
        child(tag).set_action([this] { show_booster_dlg(); });
    show_progress();
}

void ui_boosters_quest_cell::on_timer_tick(millis tick)
{
    // The manager is null when `create_cell` stopped early, and then there is no label to update.
    if (m_manager && m_seconds.is_due(tick))
        update_timer();
}

double ui_boosters_quest_cell::update_timer() const
{
    const widget label = find_child("booster_quest_cell_timer_label");
    if (!label)
        return 0;
    const double time_left = m_manager->get_boosters_end_time(booster_type());
    if (time_left > 0)
        label.set_time(time_left);
    else
        label.set_caption("-- / --");
    return time_left;
}

void ui_boosters_quest_cell::show_state(bool is_running) const
{
    // A running booster counts as available even when no item is left in the barn. The gray plate
    // is for a type with neither, and the caption tells all three cases apart.
    const bool is_available = is_running || m_manager->get_boosters_numbers_in_barn(booster_type()) > 0;
    const char* plate = is_available ? "booster_quest_list_info_plate" : "booster_quest_list_info_gray_plate";
    child("background_booster").set_image_name(ui_utils::get_texture_name(plate));
    if (const std::string icon = m_manager->get_boosters_icon(booster_type()); !icon.empty())
        child("booster_quest_cell_icon").set_texture_name(icon);

    const widget caption = child("booster_quest_cell_caption");
    if (is_running)
        caption.set_caption(current_acceleration_text(m_manager->get_boosters_acceleration(booster_type())));
    else if (is_available)
        caption.set_caption(tr("*CityNewYear2019BoosterCurrentAccNone", "Current acceleration is not available"));
    else
        caption.set_caption(tr("*CityNewYear2019BoosterNoUnits", "There aren't available accelerations now"));
}

void ui_boosters_quest_cell::show_progress() const
{
    const double acceleration = m_manager->get_boosters_acceleration(booster_type());
    const double maximum = m_manager->get_booster_max_time_ratio_by_type(booster_type());
    child("booster_multiply_label_max").set_caption(multiplier_text(maximum));

    const widget bar = child("booster_quest_cell_progress");
    if (acceleration < maximum) {
        bar.set_range(0, maximum - 1).set_pos(acceleration);
        return;
    }
    // Reached at or above the maximum. Range and position end at the same number, so an
    // acceleration of 6 with a maximum of 5 still shows a full bar of 5.
    bar.set_image_name(ui_utils::get_texture_name("booster_quest_list_progressbar_full"));
    bar.set_range(0, maximum).set_pos(maximum);
}

void ui_boosters_quest_cell::show_booster_dlg() const
{
    m_manager->show_boosters_dialog(booster_type());
}

} // namespace city::boosters
