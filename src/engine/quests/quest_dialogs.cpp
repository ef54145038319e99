/*
 * Fills the quest list and the window of a single quest. The list keeps a snapshot of its entries,
 * which its table reads through a delegate, and gives each entry either a plain cell or a cell
 * module named by the entry. The quest window instead reads the quest record live: notifications
 * make it redraw or close, and its button schedules the command that claims what is ready. Goal
 * cells show a plain count or are handed to a script.
 */
#include "engine/quests/quest_dialogs.h"

#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

// Captures the id by value, because the callback runs long after this call has returned.
callback press_action(vorn_quest_id id)
{
    return [id] { quest_windows().press_list_entry(id); };
}

void fill_plain_cell(const widget& cell, const vorn_quest& quest)
{
    cell.load_content("quest_list_dlg_cell");
    cell.set_tag(fmt::format("quest_{}", quest.id)).set_action(press_action(quest.id));
    cell.child("quest_name").set_caption(quest.name);

    // The counting function is optional. Without it, or when it gives 0 or less, the label stays
    // as the loaded content has it; 30 shows as "+30".
    const auto& get_earn_count = quest_windows().get_earn_count;
    if (const amount earned = get_earn_count ? get_earn_count(quest) : 0; earned > 0)
        cell.child("earn_count").show().set_caption(fmt::format("+{}", earned));
}

// Gives indices, not goals, because the claim command names goals by index. If only the second and
// third goals are ready, the result is 1 and 2.
std::vector<int> ready_goals(const vorn_quest& quest)
{
    std::vector<int> indices;
    for (int index = 0; index < count_of(quest.goals); ++index)
        if (quest.get_goal(index)->is_ready)
            indices.push_back(index);
    return indices;
}

} // namespace

void quest_list_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(module_name());
    host().center_dialog();

    // The delegate looks at `m_entries` whenever the table asks, so it is set once, and before the
    // first refill, which already makes the table update.
    list_widget(child("quests_table"))
        .set_delegate({
            .get_cell_count = [this] { return count_of(m_entries); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_cell(list, m_entries.at(index), rect); },
        });
    refill();
}

void quest_list_dlg::refill()
{
    // The entries are replaced before the table updates; the other way round it would draw the old
    // ones.
    m_entries = quest_windows().list_entries();
    list_widget(child("quests_table")).update_content();
}

widget quest_list_dlg::create_cell(const widget& list, const quest_list_entry& entry, const rectangle& rect) const
{
    const widget cell = list.create_child(rect);
    // May be null, since an entry can come from a source that adds more than quests. Such an entry
    // still gets its cell, but no press callback.
    const vorn_quest* quest = quests_processor().get_quest_by(entry.quest_id);
    auto created = entry.cell.empty() ? nullptr : framework().modules().create<quest_list_cell>(entry.cell);
    // Reached when the entry names no cell module or none could be created. Without a quest
    // either, the cell stays blank.
    if (!created) {
        if (quest)
            fill_plain_cell(cell, *quest);
        return cell;
    }

    // Taken before `created` is moved into the attach call below, after which that pointer is null
    // and only this reference reaches the module.
    quest_list_cell& module = *created;
    // The fields are set before the module starts, so that both its start and `create_cell` can
    // rely on them.
    module.quest_id = entry.quest_id;
    module.info_data = entry.info_data;
    if (quest)
        module.quest_pressed_callback = press_action(quest->id);
    framework().windows().attach(cell, std::move(created));
    framework().modules().start(module);
    run_hook(entry.cell, [&] { module.create_cell(); });
    return cell;
}

void quest_dlg::on_init_dialog()
{
    m_quest = quests_processor().get_quest_by(quest_id);
    // An unknown id leaves `m_quest` null, which is why `notify_callback` checks it before
    // anything else.
    if (!m_quest)
        return close();

    host().set_theme_flags(theme_flag_close);
    load_content(module_name());
    host().center_dialog();

    child("quest_name").set_caption(m_quest->name);
    child("quest_description").set_caption(m_quest->description);
    child("reward_button").set_action([this] { take_reward(); });
    list_widget(child("goals_table"))
        .set_delegate({
            .get_cell_count = [this] { return count_of(m_quest->goals); },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    // The two kinds of goal use different cell contents, so this test has to agree
                    // with the one in `fill_goal`.
                    const bool is_scripted = !m_quest->get_goal(index)->cell_script.empty();
                    const widget cell =
                        list.create_child(is_scripted ? "quest_dlg_script_goal" : "quest_dlg_goal", rect);
                    fill_goal(index, cell);
                    return cell;
                },
        });
    update_dialog();
}

void quest_dlg::notify_callback(const notification& event)
{
    if (!m_quest)
        return;
    // The quest is the country's: a refusal, a command run again or an outside change may move it in silence.
    if (event.is(events::country_state_changed))
        return update_dialog();
    // The other events carry a quest id as their value, and those of other quests are ignored. The
    // country's change above is not about one quest, so it must be handled before this test.
    if (event.value.as_integer() != quest_id)
        return;
    if (event.is(events::quests_new_quest_complete))
        close();
    else if (event.is(events::quests_goal_ready) || event.is(events::quests_goal_auto_complete))
        update_dialog();
}

void quest_dlg::fill_goal(int index, const widget& cell) const
{
    // The index comes from the table, whose cell count is the number of goals, so the goal exists.
    const vorn_quest_goal& goal = *m_quest->get_goal(index);
    cell.set_tag(fmt::format("goal_{}", index));
    cell.child("goal_title").set_caption(goal.description);
    if (goal.cell_script.empty())
        return void(cell.child("goal_progress").set_caption(fmt::format("{}/{}", goal.progress, goal.count)));

    auto* script = create_scriptable_widget<quest_goal_cell_script>(goal.cell_script, cell);
    // With an unknown script the cell keeps its tag and title, and the remaining goals are still
    // drawn.
    if (!script)
        return warnlog(
            "[quests] goal {} of quest {} names an unknown cell script: {}", index, quest_id, goal.cell_script);
    // The script gets the quest id as text. All three fields must be in place before `set_content`
    // runs.
    script->quest_id = to_text(quest_id);
    script->goal_index = index;
    script->object_quest_tag = goal.object_quest_tag;
    run_hook(goal.cell_script, [script] { script->set_content(); });
}

void quest_dlg::update_dialog() const
{
    list_widget(child("goals_table")).update_content();
    // Shown in just the cases that `take_reward` can serve: the whole quest is ready, or at least
    // one goal is.
    child("reward_button").set_visible(m_quest->quest_ready || !ready_goals(*m_quest).empty());
}

void quest_dlg::take_reward() const
{
    const quest_service& quests = quests_processor();
    // The quest's own reward comes first. Otherwise one command claims all the ready goals
    // together.
    schedule(m_quest->quest_ready ? quests.create_quest_complete_command(*m_quest)
                                  : quests.create_quest_goal_complete_command(*m_quest, ready_goals(*m_quest)));
}

} // namespace city
