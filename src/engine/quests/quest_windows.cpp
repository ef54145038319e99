/*
 * Decides which window opens for a quest and what the quest list shows. Features register openers
 * by window name and sources of list entries; a press goes to a hook first and falls back to the
 * quest's own window. Reward windows are remembered when shown and checked each turn, and the
 * event that a reward is finished fires once its window is gone. The registration at the end ties
 * all this to commands and the HUD.
 */
#include "engine/quests/quest_windows.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest_dialogs.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "engine/ui/windows.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view quest_success_dlg_tag = "quest_success_dlg";

} // namespace

void quest_window_service::add_window(std::string_view name, opener open)
{
    // Adding a name again replaces its opener.
    m_openers[std::string(name)] = std::move(open);
}

void quest_window_service::add_list_entries(entry_source source)
{
    m_entry_sources.push_back(std::move(source));
}

std::vector<quest_list_entry> quest_window_service::list_entries() const
{
    std::vector<quest_list_entry> entries;
    // Entries from the sources come before the quests, source by source in the order they were
    // added.
    for (const entry_source& source : m_entry_sources)
        std::ranges::move(source(), std::back_inserter(entries));
    // Every visible id must belong to a known quest, as the lookup is used without a check.
    for (const vorn_quest_id id : quests_processor().get_visible_quests())
        entries.push_back({quests_processor().get_quest_by(id)->list_cell, id, ""});
    return entries;
}

window quest_window_service::show_quest_list() const
{
    return show_dialog(quest_list_dlg_name);
}

void quest_window_service::show_list_changed() const
{
    // Does nothing while the list is closed; it gathers its entries anew when it opens.
    if (auto* shown = framework().windows().find_module<quest_list_dlg>(quest_list_dlg_name))
        shown->refill();
}

void quest_window_service::press(const press_hook& hook, vorn_quest_id id) const
{
    // The quest's window opens when there is no hook or the hook leaves the press unprocessed. Any
    // other result means that the hook has dealt with it.
    if (!hook || hook(id) == quest_press_result::not_processed)
        show_choose_quest(id);
}

window quest_window_service::show_choose_quest(vorn_quest_id id) const
{
    const vorn_quest* quest = quests_processor().get_quest_by(id);
    if (!quest) {
        warnlog("[quests] there is no quest {} to show", id);
        return {};
    }
    // A quest that names no window gets the engine's plain one, which takes the id and looks the
    // quest up itself.
    if (quest->window_name.empty())
        return show_dialog(quest_dlg_name, quest_dlg_params{id});
    return open(quest->window_name, *quest);
}

window quest_window_service::open(std::string_view name, const vorn_quest& quest) const
{
    // Stays an empty window when the name is unknown, which callers must expect.
    window opened;
    if (const opener* known = find_in(m_openers, name))
        run_hook(name, [&] { opened = (*known)(quest); });
    else
        warnlog("[quests] quest {} names an unknown window: {}", quest.id, name);
    return opened;
}

void quest_window_service::show_reward(const vorn_quest& quest)
{
    const window opened = quest.reward_window_name.empty() ? window() : open(quest.reward_window_name, quest);
    // Recorded even when no window opened, so that such a quest also gets its finished event, on
    // the next turn.
    m_open_rewards.emplace_back(quest.id, opened);
}

void quest_window_service::on_turn()
{
    // The list is emptied before the loop because the loop adds to it, and because the event is
    // sent synchronously: a reward shown by a listener lands in the new list and waits for the
    // next turn. With quest 7's window open and quest 8's gone, 7 is kept and the event fires for
    // 8.
    for (const auto& [id, reward] : std::exchange(m_open_rewards, {})) {
        if (reward)
            m_open_rewards.emplace_back(id, reward);
        else
            framework().notify_center().fire_event(events::quests_new_reward_finished, call_sync, id);
    }
}

quest_window_service& quest_windows()
{
    return framework().component<quest_window_service>();
}

void register_quest_windows(engine& host)
{
    // The callbacks below keep this reference, so the component must live as long as they can be
    // called.
    auto& service = host.add_component<quest_window_service>();
    host.modules().add<quest_list_dlg>(quest_list_dlg_name);
    host.modules().add<quest_dlg>(quest_dlg_name);
    // The success dialog is a message box with no module of its own here, so only its tag is
    // declared.
    host.windows().declare_tag(quest_success_dlg_tag);

    host.dialogs().add_opener("show_quest_list", {}, [&service](const command_params&) { service.show_quest_list(); });
    host.dialogs().add_opener("show_quest", {id_key("id").required()},
        [&service](const command_params& arguments) { service.press_panel_button(arguments.integer("id")); });
    // The button depends on the same entries as the list, so it is never shown for an empty one.
    host.hud().add_button({
        .tag = "quests_button",
        .place = hud_place::quest_panel,
        .is_shown = [&service] { return !service.list_entries().empty(); },
        .fill = [&service](const widget& button) { button.set_action([&service] { service.show_quest_list(); }); },
    });
}

window create_quest_success_dialog(const vorn_quest& quest)
{
    return framework().dialogs().get_message_box({
        .dlg_title = tr("*CityQuestCompleted", "Quest completed"),
        .dlg_text = quest.name,
        .tag = std::string(quest_success_dlg_tag),
    });
}

} // namespace city
