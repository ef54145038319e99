/*
 * Connects an object in the scene with the expedition event that its info names. The event is
 * looked up afresh on each query, with id 0 standing for none, and the answer decides the bubble,
 * the status picture and the click action.
 */
#include "clans_competitions/expedition/clans_expedition_place.h"

#include "competitions/event_pages/event_quest_fields.h"
#include "engine/clans_competitions/clans_expedition.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/platform/device.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"

namespace city::clans_competitions {
namespace {

constexpr int winter_expedition_room = 104;

} // namespace

// One quest of the competition that is ready but not completed is enough. An unknown event quest
// or competition gives false.
bool has_not_taken_rewards(vorn_quest_id event_id)
{
    const quest_service& quests = framework().quests_processor();
    const vorn_quest* quest = quests.get_quest_by(event_id);
    const vorn_quest_event* competition =
        quest ? quests.get_event_by_id(competitions::facts_of(*quest).competition_id) : nullptr;
    if (!competition)
        return false;
    return std::ranges::any_of(
        competition->quests_list, [](const vorn_quest* each) { return each->quest_ready && !each->completed; });
}

vorn_quest_id clans_expedition_place::get_event_id() const
{
    const std::string& event_name = native().info().facet<clans_expedition_place_info>().neighborhood_event;
    const vorn_quest_event* event = framework().quests_processor().get_event_by_name(event_name);
    return event ? event->get_main_event_quest_id() : 0;
}

bool clans_expedition_place::is_expedition_available() const
{
    return get_event_id() != 0;
}

// With an expedition the scene's selection is dropped and the result is false; without one nothing
// is touched and the result is true. The descriptor is left unfilled either way.
bool clans_expedition_place::fill_bubble_content_me(bubble_descriptor&)
{
    if (!is_expedition_available())
        return true;
    framework().scene_view().reset_selected_object();
    return false;
}

std::string clans_expedition_place::get_status_image_path_impl(int)
{
    const vorn_quest_id event_id = get_event_id();
    if (event_id == 0)
        return "";
    // The suffixes must keep this order to match the picture names. In room 104, with a reward
    // waiting on an hdpi device, the result is clans_expedition_bubble_104_1@2x.
    std::string image = "clans_expedition_bubble";
    if (game().room_id == winter_expedition_room)
        image += "_104";
    image += has_not_taken_rewards(event_id) ? "_1" : "_0";
    if (framework().device().hdpi)
        image += "@2x";
    return image;
}

// The event id travels in int_value beside the action. When there is no event, no params or the
// point misses the status, params stay unchanged.
vorn_action clans_expedition_place::get_default_action(vorn_action_params* params)
{
    const vorn_quest_id event_id = get_event_id();
    if (event_id == 0 || !params || !native().check_point_on_status(params->point))
        return action_non;
    params->int_value = event_id;
    return action_show_clans_expedition_dlg;
}

} // namespace city::clans_competitions
