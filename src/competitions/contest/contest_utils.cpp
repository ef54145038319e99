/*
 * Answers the questions that the contest's windows, pages and objects ask in common: which icon to
 * show, whether a competition runs, how long it lasts and which building it starts from. Each
 * answer is worked out from the engine's configuration, registry and quests at the time of the
 * call, and nothing is stored here. A missing link in a lookup gives an empty, null or zero result
 * that callers test for.
 */
#include "competitions/contest/contest_utils.h"

#include "competitions/contest/factories_competition_dlg.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "support/containers.h"

namespace city::competitions::contest {

contest_object_facts::contest_object_facts(json_view source)
    : competition_name(source["competition_name"].text()), competition_point(source["competition_point"].text()),
      is_factory(source["is_factory"].flag()), contest_drop_count(source["contest_drop_count"].integer()),
      extra_coins(source["extra_coins"].integer()), max_count(source["max_count"].small()),
      time_build_length(source["time_build_length"].integer())
{
}

const contest_object_facts& facts_of(const object_info& info)
{
    return info.facet<contest_object_facts>();
}

top_table_look contest_top_table_look(std::string cell_layout, std::string log_prefix)
{
    // The configuration and the cups are given as functions, so they are looked up when the table
    // asks for them and not when the look is built. For place 1 the icon key is
    // "competition_place_icon_1".
    return {
        .cell_layout = std::move(cell_layout),
        .log_prefix = std::move(log_prefix),
        .config = get_factories_competition_config,
        .points_cup = [] { return get_competition_icon("competition_top_points_icon"); },
        .place_cup = [](int place) { return get_competition_icon(fmt::format("competition_place_icon_{}", place)); },
        .try_get_progress_reward = "Get the chance to fight for the grand prizes",
        .cups_show_loading = true,
    };
}

std::string get_competition_icon(std::string_view key)
{
    // A missing configuration, an empty key and an unknown key all give an empty name, so callers
    // need only one test.
    const competition_config* config = get_factories_competition_config();
    if (!config || key.empty())
        return "";
    const std::string* icon = find_in(config->icons, key);
    return icon ? ui_utils::get_texture_name(*icon) : "";
}

bool is_competition_active(std::string_view competition_name)
{
    const auto active = competition_manager().get_active_competition();
    // The expiry is asked of the manager separately, because a competition may have run out while
    // its results are not yet calculated.
    return active && active->event_name == competition_name && !active->is_calculated &&
        !competition_manager().active_competition_expired();
}

const vorn_quest* find_competition_quest(vorn_quest_id competition_id)
{
    // Null can mean an unknown competition or a known one that has no quest attached.
    const competition_info* competition = competition_manager().get_competition(competition_id);
    return competition ? competition->quest_event_base : nullptr;
}

std::int64_t get_competition_remaining_time(const vorn_quest* competition_quest)
{
    // The quest's state is tested before the clock, so a completed quest gives 0 even if its end
    // is still ahead.
    if (!competition_quest || !competition_quest->started || competition_quest->completed)
        return 0;
    // An end at 1000 gives 60 at server time 940 and -10 at 1010. Callers therefore have to test
    // for 0 or less, not for 0 alone.
    return competition_quest->end_date_time - game().get_server_time_sec();
}

std::optional<std::string> find_main_building_type(const vorn_quest* competition_quest)
{
    if (!competition_quest)
        return std::nullopt;
    // The way leads from the competition's quest to its event, and from there to the start quest
    // that the event names.
    const vorn_quest_event* event = quests_processor().get_event_by_name(competition_quest->event);
    const vorn_quest* start_quest =
        event ? quests_processor().get_quest_by(facts_of_event(*event).start_quest) : nullptr;
    if (!start_quest)
        return std::nullopt;
    // The namespace is spelled out because facts_of for object types, declared in this namespace,
    // hides the one for quests.
    return competitions::facts_of(*start_quest).buy_item;
}

window show_factories_competition_dlg(vorn_quest_id competition_id, std::string_view page)
{
    const window opened = create_dialog(contest_dlg_name);
    // The parameters have to be set before do_modal, since the dialog closes itself when it is
    // initialised without a competition id. An empty page leaves the field untouched, and the
    // dialog then opens on the top.
    if (auto* params = opened.scripting_object<contest_dlg_params>()) {
        params->competition_event_id = competition_id;
        if (!page.empty())
            params->page = std::string(page);
    }
    return opened.do_modal();
}

bool is_on_field(std::string_view type_name)
{
    return misc_functions::find_object_on_field(type_name) != nullptr;
}

} // namespace city::competitions::contest
