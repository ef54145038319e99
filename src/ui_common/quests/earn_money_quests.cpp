/*
 * Builds the rows of the earn-money window and counts the gold that quests pay. Visible and
 * completed quests whose field updates carry the right gui position are grouped by quest_group,
 * sorted by complete_order, and reduced to one row per group. The rows are then ordered by the
 * state that get_quest_state works out. Nothing is cached: each call asks the quest service again,
 * and rows hold plain pointers to quests that the service hands out, so a row must not outlive
 * them.
 */
#include "ui_common/quests/earn_money_quests.h"

#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr int earn_money_gui_position = 2;

/// In stage order.
using quest_chain = std::vector<const vorn_quest*>;

/// The chain is put in stage order once it is whole.
void add_to_chain(quest_chain& chain, const vorn_quest& quest)
{
    // The first quest of a chain is accepted even without complete_order, since a lone quest needs
    // no order. From the second on it is required, and a quest that lacks it is logged and left
    // out. A chain therefore never stays empty once its key exists, which earn_money_rows needs
    // for back().
    if (!chain.empty() && !quest.complete_order)
        return conlog(
            "Error: quest with id == {} has quest_group == {} and hasn't complete_order", quest.id, quest.quest_group);
    chain.push_back(&quest);
}

name_map<quest_chain> earn_money_chains()
{
    const quest_service& quests = quests_processor();
    name_map<quest_chain> chains;
    // Completed quests are read too, so that a chain's length counts its finished stages and a
    // fully finished chain still gets a row.
    for (const auto& ids : {quests.get_visible_quests(), quests.get_complited_quests()})
        for (const vorn_quest_id id : ids) {
            const vorn_quest* quest = quests.get_quest_by(id);
            // A quest without a group is keyed by its own id, so quest 12 forms the chain "12"
            // alone.
            if (quest && quest->field_updates && quest->field_updates->gui_position == earn_money_gui_position)
                add_to_chain(chains[quest->quest_group.empty() ? to_text(id) : quest->quest_group], *quest);
        }
    // Stages of the same order keep the order in which they came.
    for (auto& [key, chain] : chains)
        std::ranges::stable_sort(chain, {}, &vorn_quest::complete_order);
    return chains;
}

} // namespace

earn_quest_state get_quest_state(const vorn_quest& quest)
{
    // Activity is tested first: an inactive quest is done whatever its progress. An active one at
    // 3 of 3 is reward_ready, and at 2 of 3 in_progress.
    if (!quest.is_active())
        return earn_quest_state::done;
    return quest.total_progress() == quest.total_count() ? earn_quest_state::reward_ready
                                                         : earn_quest_state::in_progress;
}

std::vector<earn_money_row> earn_money_rows()
{
    std::vector<earn_money_row> rows;
    for (const auto& [key, chain] : earn_money_chains()) {
        // The first active stage in order stands for the chain. When none is active, the last
        // stage does, and the row shows as done.
        const auto* active = find_first(chain, std::mem_fn(&vorn_quest::is_active));
        const vorn_quest* shown = active ? *active : chain.back();
        // A quest outside any chain may share its key with a chain named like its id.
        rows.push_back({shown, shown->quest_group.empty() ? 1 : count_of(chain)});
    }
    // State outranks sort_order: a reward_ready quest with sort_order 7 gives (1, 7) and comes
    // before an in_progress one with (2, 1).
    std::ranges::stable_sort(rows, {},
        [](const earn_money_row& row) { return std::pair(get_quest_state(*row.quest), row.quest->sort_order); });
    return rows;
}

amount get_earn_quest_count(const vorn_quest& quest)
{
    return check_drop_rolls_all_rewards(quest.rewards.get_drop_action_rolls("complete"))["gold"];
}

amount get_earn_count(const vorn_quest& quest)
{
    const vorn_quest_event* event = quests_processor().get_event_by_name(quest.event);
    if (!event)
        return get_earn_quest_count(quest);
    amount gold = 0;
    // The event's base is skipped by pointer. With a base and two stages worth 5 and 10 gold the
    // answer is 15, whichever of the event's quests was asked about.
    for (const vorn_quest* stage : event->quests_list)
        if (stage != event->quest_event_base)
            gold = bounded_sum(gold, get_earn_quest_count(*stage));
    return gold;
}

} // namespace city
