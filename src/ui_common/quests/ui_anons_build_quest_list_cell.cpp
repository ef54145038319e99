/*
 * Builds the quest-list cell of an announced quest and refreshes its remaining time. create_cell
 * looks the quest up and keeps the pointer that the later timer ticks read. A cell without a quest
 * stays without one, and its ticks do nothing.
 */
#include "ui_common/quests/ui_anons_build_quest_list_cell.h"

#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/quests/quests_processor.h"

namespace city {
namespace {

constexpr std::string_view log_prefix = "[quests] [ui_anons_build_quest_list_cell] ";

/// For a quest that is started and not completed.
bool is_expired_quest(const vorn_quest& quest)
{
    // Only a quest that may outlive its lifetime is judged by the clock; the others go by their
    // expired flag. An end date of end_date_max_value counts as expired here, so such a quest gets
    // no countdown.
    if (!quest.active_after_lifetime)
        return quest.expired;
    return quest.end_date_time == end_date_max_value || quest_api::get_quest_remaining_time(quest) <= 0;
}

} // namespace

void ui_anons_build_quest_list_cell::create_cell()
{
    if (quest_id == 0)
        return;

    load_content(module_name());
    // This tag lasts only if the lookup fails: for an unknown quest 7 the cell keeps
    // "anon_build_quest_list_cell_7", and otherwise the common tag below replaces it.
    view().set_tag(fmt::format("anon_build_quest_list_cell_{}", quest_id));
    m_quest = quests_processor().get_quest_by(quest_id);
    if (!m_quest)
        return errlog("{}[on_init_dialog] error: wrong quest or quest_id", log_prefix);

    view().set_tag("anons_build_quest_cell");
    child("quest_icon").set_texture_name(ui_utils::get_device_texture_name(m_quest->image));
    child("anons_build_cell_description").set_caption(m_quest->name);
    bind_buttons();
    // Fills the label right away, so that it doesn't wait for the first due tick.
    set_timer_label();
}

void ui_anons_build_quest_list_cell::on_timer_tick(millis tick)
{
    if (m_refresh.is_due(tick))
        set_timer_label();
}

void ui_anons_build_quest_list_cell::bind_buttons() const
{
    // Without a callback the cell is still shown, but pressing it does nothing new.
    if (!quest_pressed_callback)
        return conlog("{}main_button_callback not exist", log_prefix);
    child("on_main_button").set_action(quest_pressed_callback);
    child("anons_quest_cell").set_action(quest_pressed_callback);
}

void ui_anons_build_quest_list_cell::set_timer_label() const
{
    // m_quest is null when create_cell returned early, and ticks can still arrive. In all these
    // cases the label keeps its last text.
    if (!m_quest || !m_quest->started || m_quest->completed || is_expired_quest(*m_quest))
        return;
    const widget label = child("cell_timer_label");
    // The dashes are for a quest whose time has run out while its expired flag is not yet set.
    if (const std::int64_t seconds = quest_api::get_quest_remaining_time(*m_quest); seconds > 0)
        label.set_time(seconds);
    else
        label.set_caption("--:--:--");
}

} // namespace city
