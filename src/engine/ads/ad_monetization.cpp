/*
 * Ties the ad manager to the engine: the input gate, the game state and the field's video clouds.
 * register_ad_monetization creates the component and hooks it up, while set_scripting attaches the
 * manager separately, so the code here copes with having none. States and server responses pass
 * through parse, which keeps the test group and the cooldowns and then hands the whole state to
 * the manager; save writes those two back.
 */
#include "engine/ads/ad_monetization.h"

#include "engine/ads/ad_mediator.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/effects.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

constexpr std::string_view cloud_type = "monetization_cloud";
constexpr std::string_view ab_test_attribute = "video_ab_test_group";
constexpr std::string_view cooldowns_node = "cooldowns";

std::optional<int> optional_small(json_view value)
{
    // A missing number stays empty instead of turning into 0, so a mechanic without a level
    // differs from one with level 0.
    const auto number = value.as_integer();
    return number ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

} // namespace

ads_service* ad_monetization::ads_mgr() const
{
    return framework().find_component<ads_service>();
}

ad_mechanic_info::ad_mechanic_info(json_view source)
    : id(source["id"].text()), available_level(optional_small(source["available_level"])),
      max_count(source["max_count"].integer()), cooldown(source["cooldown"].integer()),
      view_cooldown(source["view_cooldown"].integer()), session_cooldown(source["session_cooldown"].integer()),
      material_count(source["material_count"].as_integer())
{
    for (const json_view reward : source["rewards"].elements())
        rewards.emplace_back(reward["type_name"].text(), reward["min_quantity"].integer());
}

ad_monetization_config::ad_monetization_config(json_view source)
{
    for (const auto& [name, mechanic] : source["mechanics"].members())
        m_mechanics.emplace(std::string(name), ad_mechanic_info(mechanic));
}

const ad_mechanic_info* ad_monetization_config::get_mechanic_info(std::string_view name) const
{
    const auto found = m_mechanics.find(name);
    // The pointer leads into the config's own map, so it is good only as long as the config is.
    return found == m_mechanics.end() ? nullptr : &found->second;
}

const ad_monetization_config* get_ad_monetization_config()
{
    return framework().object_factory().config<ad_monetization_config>();
}

void ad_monetization_native::lock_interface()
{
    effects().lock_interface();
}

bool ad_monetization_native::takes_input() const
{
    // Without a predicate input passes, so a game with no manager attached is not locked.
    return !m_is_locked || !m_is_locked();
}

object_id ad_monetization_processor::place_cloud()
{
    // A cloud pays through a command that no friend's field runs, so clouds come only to the player's own fields; and
    // none to the one that he is leaving, which the arrival replaces.
    if (!game().is_own_field() || framework().rooms_api().is_travelling())
        return 0;
    game_field& cloud_field = field();
    // One cloud at a time: any that already stands on the field makes this return 0, whoever
    // placed it.
    if (!cloud_field.get_objects_by_type_name(cloud_type).empty())
        return 0;
    const object_info* info = find_info(cloud_type);
    if (!info)
        return 0;
    const game_object& placed = cloud_field.create_object(*info);
    trace("placed {} id={}", cloud_type, placed.id());
    // Remembered before the change is announced, so has_placed already knows the cloud when the
    // announcement goes out.
    m_placed.insert(placed.id());
    framework().game_state().mark_changed(true);
    framework().game_state().announce_changes();
    return placed.id();
}

void ad_monetization_processor::resume_ad_mechanics()
{
    effects().resume_ad_mechanics();
}

void ad_monetization::set_scripting(ad_monetization_scripting* scripting, std::function<bool()> is_locked)
{
    // The component and its native part both keep the bare pointer and own nothing. Whoever
    // attaches a manager has to detach it here, with null and an empty predicate, before
    // destroying it.
    m_scripting = scripting;
    m_native.m_scripting = scripting;
    m_native.m_is_locked = std::move(is_locked);
}

void ad_monetization::reset_state()
{
    // Clears only what parse read from the state. The attached manager and the ids of the placed
    // clouds stay.
    m_ab_test_group.reset();
    m_cooldowns.reset();
}

void ad_monetization::parse(const state_node& state)
{
    // Serves full states and server responses alike. Without a country node nothing changes, and
    // the manager isn't told either.
    const state_node* country = state.get_country_node();
    if (!country)
        return;
    // A missing attribute or node keeps the earlier value, so a response that brings only one of
    // them doesn't wipe the other. Clearing is left to reset_state.
    if (const std::string* group = country->find_attribute(ab_test_attribute))
        m_ab_test_group = *group;
    if (const state_node* cooldowns = country->find(cooldowns_node))
        m_cooldowns = *cooldowns;
    // Comes last, so the component already holds the new values when the manager reads the state.
    if (m_scripting)
        m_scripting->parse_game_state(state);
}

void ad_monetization::save(state_node& country) const
{
    // A value that never came is left out of the save rather than written empty.
    if (m_ab_test_group)
        country.set_attribute(ab_test_attribute, *m_ab_test_group);
    if (m_cooldowns)
        country.child(cooldowns_node) = *m_cooldowns;
}

ad_monetization* find_ad_monetization()
{
    return framework().find_component<ad_monetization>();
}

void register_ad_monetization(engine& host)
{
    // The gate, the handlers and the subscription below keep this reference, so the component must
    // stay in place for as long as they can be called.
    auto& ads = host.add_component<ad_monetization>();
    host.windows().set_input_gate([&ads] { return ads.native().takes_input(); });
    host.game_state().add_handler({
        .name = "ad_monetization",
        .reset_data = [&ads] { ads.reset_state(); },
        .parse_game_state = [&ads](const state_node& state) { ads.parse(state); },
        .parse_server_response = [&ads](const state_node& response) { ads.parse(response); },
        .save = [&ads](state_node& country) { ads.save(country); },
    });
    // The engine starts the manager once the first state is read, so that it knows the player's group.
    host.notify_center().subscribe(ads.m_life, [&ads](const notification& event) {
        // The manager is looked up when the event comes, not at registration, so it can be
        // attached at any time before the first state is loaded.
        if (event.is(events::initial_state_loaded) && ads.scripting_object())
            ads.scripting_object()->init();
    });
}

} // namespace city
