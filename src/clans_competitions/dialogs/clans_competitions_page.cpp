/*
 * Runs the life of a hosted page and gives table pages their shared helpers. create_root keeps the
 * root that get_tag reads, and end_page drops it. A table page first calls chest_bank_room::init,
 * then make_room or give_back as the chest bank comes and goes, and hands the resulting scroll
 * shift to update_table_scrolled.
 */
#include "clans_competitions/dialogs/clans_competitions_page.h"

#include "clans_competitions/clans_competitions_utils.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "neighborhood/chest_bank/chest_bank_cell.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/records/neighborhood_dialogs.h"

#include <algorithm>
#include <utility>

namespace city::clans_competitions {

void clans_competitions_page::end_page()
{
    // A second call stops here, so on_end_page runs once. It runs first because it may still need
    // the root and live guards, which are gone after the two lines below it.
    if (is_ended())
        return;
    on_end_page();
    m_page_life.end();
    m_root = {};
}

std::optional<std::string> clans_competitions_page::get_tag() const
{
    if (!m_root)
        return std::nullopt;
    return m_root.tag();
}

widget clans_competitions_page::create_root(const dialog& host, std::string_view layout, std::string_view tag)
{
    const rectangle area = host.view().rect();
    m_root = host.view().create_child(rectangle{0, 0, area.width, area.height});
    if (!layout.empty())
        m_root.load_content(layout);
    m_root.set_tag(tag);
    return m_root;
}

std::unique_ptr<clans_competitions_page> create_clans_competitions_page(std::string_view module_name)
{
    return framework().modules().create<clans_competitions_page>(module_name);
}

void season_countdown::on_timer(
    millis tick, double end_date, const widget& date_time, const std::function<void(bool)>& set_timer_visible)
{
    if (!m_steps.is_due(tick))
        return;
    const double remaining = end_date - static_cast<double>(game().get_server_time_sec());
    if (!date_time)
        return;
    if (remaining > 0) {
        date_time.show().set_time(remaining);
        // m_shown starts empty and so differs from both true and false: the first step with a live
        // label always reports. With an end date of 1000, server time 990 shows 10 and reports
        // true once; at 1000 the remainder is 0, which counts as run out and reports false.
        if (m_shown != true) {
            set_timer_visible(true);
            m_shown = true;
        }
    } else if (m_shown != false) {
        set_timer_visible(false);
        m_shown = false;
    }
}

void chest_bank_room::init(const widget& host, const widget& plate, const widget& table)
{
    m_plate = plate;
    m_table = table;
    m_height = host.find_child(chest_bank::chest_bank_cell_placeholder).rect().height;
}

double chest_bank_room::update()
{
    const chest_bank::chest_bank_manager* bank = chest_bank_utils::get_chest_bank_manager();
    if (bank && bank->need_show_chest_bank())
        return make_room() ? m_scroll_shift : 0;
    return give_back() ? m_scroll_shift : 0;
}

bool chest_bank_room::make_room()
{
    if (m_made_room)
        return false;
    m_made_room = true;
    // With a height of 120 the first shift is 120. If the room was given back at scroll 50, that
    // shift was -50, so the next one is 50 and not 120. The exchange empties the stored value, so
    // it is used once.
    m_scroll_shift = m_given_back_by ? -*std::exchange(m_given_back_by, std::nullopt) : m_height;
    apply(m_height);
    return true;
}

bool chest_bank_room::give_back()
{
    if (!m_made_room)
        return false;
    m_made_room = false;
    // The scroll stops at the table's top: it moves back only as far as it stands from there.
    const double scroll = m_table ? list_widget(m_table).scroll_pos().y : 0;
    // Taken before apply makes the table taller. With a height of 120, scroll 50 gives -50 and
    // scroll 300 gives -120.
    m_scroll_shift = -std::clamp(scroll, 0.0, m_height);
    m_given_back_by = m_scroll_shift;
    apply(-m_height);
    return true;
}

void chest_bank_room::apply(double shift) const
{
    // The plate's y and height change by opposite amounts, so their sum stays put. The table only
    // changes height, and a negative shift undoes the change.
    rectangle plate = m_plate.rect();
    plate.y += shift;
    plate.height -= shift;
    m_plate.set_rect(plate);
    rectangle table = m_table.rect();
    table.height -= shift;
    m_table.set_rect(table);
}

std::optional<table_page_managers> find_table_page_managers(const std::function<void(std::string_view)>& log_error)
{
    table_page_managers found{.competitions = clans_competitions_utils::get_clans_competitions_manager()};
    // The search stops at the first missing manager, so at most one error is logged and a returned
    // value has its pointers set.
    if (!found.competitions) {
        log_error("error: invalid clans_competitions_manager ");
        return std::nullopt;
    }
    found.neighborhoods = neighborhood_utils::get_neighborhood_manager();
    if (!found.neighborhoods) {
        log_error("error: invalid neighborhood_manager ");
        return std::nullopt;
    }
    found.chest_bank = chest_bank_utils::get_chest_bank_manager();
    if (!found.chest_bank) {
        log_error("error: invalid chest_bank_manager ");
        return std::nullopt;
    }
    return found;
}

neighborhood::additional_view_param clan_view_params()
{
    using namespace neighborhood::ui_neighborhood_tab_ids;
    return {
        .tab_id = {create_and_edit_neighborhood, levels}, .show_common_top_button = false, .show_raiting_exp = true};
}

void update_table_scrolled(const widget& table, double add_scroll_delta, bool animated)
{
    if (!table)
        return;
    const list_widget list(table);
    // Held within what can be scrolled, the cells' height and not the table's own: a place far down a long table
    // stays where it is as the chest cell's room comes and goes.
    const double scroll = std::clamp(list.scroll_pos().y + add_scroll_delta, 0.0, list.scroll_area().height);
    // The target was worked out from the scroll before this redraw and is set after it.
    list.update_content();
    list.set_scroll_pos_validate({0, scroll}, animated);
}

} // namespace city::clans_competitions
