/*
 * Shows a table of earning quests and lets the player continue one or collect its reward. The
 * dialog takes its rows after the layout is loaded, and fill_cell draws each by the quest's state:
 * a done quest shows just its rewards, the others also get progress or a caption and a button.
 * Both button actions act on the quest and then close the dialog. The rows and the actions refer
 * to quests without owning them, so the quests must outlive both.
 */
#include "ui_common/quests/city_earn_money_dialog.h"

#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/quests/event_controllers.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/reward_info.h"

namespace city {
namespace {

constexpr int star_count = 3;
constexpr int most_rewards = 3;
constexpr double bar_position = 100;

constexpr std::pair<std::string_view, std::string_view> fixed_icons[] = {
    {"exp", "achievements_list_star_on"},
    {"gold", "icon_tarvbucks"},
    {"coins", "tax_big_coins_icon"},
    {"auto", "zp_icon"},
    {"population", "icon_population"},
};

std::string get_texture_name(std::string_view name)
{
    return hdpi_texture_name(ui_utils::get_device_texture_name(name));
}

// The fixed table comes before the reward's own info, whose image path is used only if it has no
// icon name. Only a type unknown to both gives nothing.
std::optional<std::string> icon_of(std::string_view type_name)
{
    for (const auto& [name, icon] : fixed_icons)
        if (name == type_name)
            return get_texture_name(icon);
    const object_info* info = find_reward_info(type_name);
    if (!info)
        return std::nullopt;
    return info->icon_name.empty() ? info->image_path : info->icon_name;
}

// A goal's description replaces the quest's name only if the updates skip the goal dialog and name
// a goal the quest has. field_updates must be set for each quest shown, and the returned reference
// belongs to the quest.
const std::string& caption_of(const vorn_quest& quest)
{
    const quest_field_updates& updates = *quest.field_updates;
    const vorn_quest_goal* goal = updates.skip_goal_dialog ? quest.get_goal(updates.goal_for_action) : nullptr;
    return goal ? goal->description : quest.name;
}

// In a chain of three, stage 2 in progress lights star 1, and once completed lights stars 1 and 2.
// At stage 4 the first two stay lit and the third is dark.
void fill_stars(const widget& cell, int stage, int chain_length, bool is_completed)
{
    cell.child("ern_star_des_2").set_visible(chain_length > 1);
    cell.child("ern_star_des_3").set_visible(chain_length > 2);
    for (int star = 1; star <= star_count; ++star) {
        // A chain that runs on past the last star does not light it by doing so.
        const bool is_passed = stage > star && star < star_count;
        cell.child(fmt::format("ern_star_gold_{}", star)).set_visible(is_passed || (stage == star && is_completed));
    }
}

/// `place` is "active" or "completed".
void fill_rewards(const widget& cell, std::string_view place, const vorn_quest& quest)
{
    const drop_rolls& rolls = quest.rewards.get_drop_action_rolls("complete");
    if (rolls.empty())
        return;
    // Counts only items that have an icon, so an unknown one leaves no gap between the numbered
    // slots.
    int shown = 0;
    for (const vorn_reward_item& item : rolls.front().items) {
        const auto icon = icon_of(item.type_name);
        if (!icon)
            continue;
        // Raised before the test, so slots 1 to 3 are filled and a fourth item ends the method.
        if (++shown > most_rewards)
            return;
        cell.child(fmt::format("reward_icon_{}_{}", place, shown)).set_texture_name(*icon);
        cell.child(fmt::format("reward_caption_{}_{}", place, shown)).set_caption(to_text(item.min_quantity));
    }
}

/// The whole row does what its button does.
void show_button(const widget& cell, std::string_view tag, const callback& action)
{
    cell.child(tag).show().set_action(action);
    cell.child("cell_bg").set_action(action);
}

} // namespace

void city_earn_money_dialog::on_init_dialog()
{
    bind_delegate("quests_table_delegate",
        cells_from(
            "city_earn_money_cell", [this] { return count_of(m_rows); },
            [this](int index, const widget& cell) { fill_cell(cell, m_rows.at(index)); }));
    load_content(module_name());
    // The delegate was bound while this list was empty, so the table has to be updated afterwards
    // to ask for its cells again.
    m_rows = earn_money_rows();
    list_widget(child("quests_table")).update_content().scroll_to_top();
}

void city_earn_money_dialog::fill_cell(const widget& cell, const earn_money_row& row) const
{
    const vorn_quest& quest = *row.quest;
    const earn_quest_state state = get_quest_state(quest);
    cell.child("cell_image").set_texture_name(get_texture_name(quest.image));
    cell.child("cell_caption").set_caption(caption_of(quest));
    // A missing, zero or negative order counts as stage 1. Both states other than in progress
    // light the star of the current stage.
    fill_stars(
        cell, std::max(quest.complete_order.value_or(1), 1), row.chain_length, state != earn_quest_state::in_progress);

    // Returns before a button is set up, as there is nothing left to do for a done quest.
    if (state == earn_quest_state::done)
        return fill_rewards(cell.child("cell_completed_quest_info").show(), "completed", quest);

    fill_rewards(cell.child("cell_reward_active").show(), "active", quest);
    cell.child("cell_active_quest_progress").show();
    if (state == earn_quest_state::reward_ready)
        offer_reward(cell, quest);
    else
        offer_continue(cell, quest);
}

void city_earn_money_dialog::offer_reward(const widget& cell, const vorn_quest& quest) const
{
    cell.child("ern_complited_caption").show();
    show_button(cell, "ern_button_take_reward", [this, &quest] { on_cell_earn_action_take_reward(quest); });
}

void city_earn_money_dialog::offer_continue(const widget& cell, const vorn_quest& quest) const
{
    const amount progress = quest.total_progress();
    cell.child("ern_progress_bg").show();
    // The position stays at 100 and the range is stretched instead: with progress 5 of 20 the
    // range ends at 100 * 20 / 5 = 400, so the bar is a quarter full. At zero progress the
    // division has no result, and the bar is left as the layout has it.
    if (progress > 0)
        cell.child("ern_progress").set_range(0, bar_position * quest.total_count() / progress).set_pos(bar_position);

    const widget label = cell.child("ern_progress_caption");
    // The label's own caption is the format that the two numbers are put into.
    label.set_caption(format_checked(label.caption(), {progress, quest.total_count()}));
    // The progress decides only which button is seen; both lead to the same action.
    show_button(cell, progress > 0 ? "ern_button_continue" : "ern_button_complete",
        [this, &quest] { on_cell_earn_action_continue(quest); });
}

void city_earn_money_dialog::on_cell_earn_action_continue(const vorn_quest& quest) const
{
    conlog("[city_earn_money_dialog] earn action continue");
    // A quest whose event the processor knows opens the choice of event stage; the others open the
    // quest choice.
    if (quests_processor().get_event_by_name(quest.event))
        show_choose_event_stage(quest.id);
    else
        quest_windows().show_choose_quest(quest.id);
    close();
}

void city_earn_money_dialog::on_cell_earn_action_take_reward(const vorn_quest& quest) const
{
    conlog("[city_earn_money_dialog] earn action take reward");
    // Nothing below reads `quest` after this call. Keep it so, since the reference is not owned
    // here and the quest has just been ended.
    quests_processor().end_non_auto_complete_quest(quest.id);
    quests_processor().update();
    close();
}

} // namespace city
