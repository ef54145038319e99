#include "events/workshops/new_year_airballoon.h"

#include "core/ui_animations.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/notifications.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/sound.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/object_classes.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/containers.h"
#include "ui_common/field_reward_flight.h"

namespace city::new_year {
namespace {

constexpr event_name complete_airballoon_pick{"ny_2020_provider_id", "complete_airballoon_pick"};
constexpr double almost_full_share = 0.9;
constexpr std::string_view pick_sound = "new_snowville_leisure_clean";

/// One roll of the given roll's chance, each item's least quantity times the multiplier as both its bounds.
struct scaled_roll {
    drop_rolls rolls;
    std::vector<vorn_reward_item> items;
};

scaled_roll scale_roll(const vorn_drop_roll_info& roll, amount multiplier)
{
    scaled_roll scaled;
    for (const vorn_reward_item& item : roll.items) {
        const amount quantity = item.min_quantity * multiplier;
        scaled.items.emplace_back(item.type_name, quantity, quantity);
    }
    scaled.rolls.push_back({.roll = roll.roll, .items = scaled.items});
    return scaled;
}

/// Every total that the rolls take must be held; then they are applied.
void apply_scaled(const drop_rolls& rolls, local_state& state, delegate_obj_info& services, std::string_view prefix)
{
    objects_checks& checks = services.get_objects_checks();
    const drop_check check = checks.get_drop_check(state);
    for (const auto& [type_name, total] : check_drop_rolls_all_rewards(rolls))
        if (!check.check_item_quantity(type_name, total))
            fail("{}Not enought quantity for {}; need = {}", prefix, type_name, std::abs(total));
    if (!checks.apply_drop_rolls(rolls, check))
        fail("{}Error apply drop_rolls", prefix);
}

std::string error_prefix(std::string_view method)
{
    return fmt::format("[new_year_2020] [new_year_airballoon] {}: ", method);
}

/// The state's object, in the state that the command needs.
game_object& require_airballoon(
    const command_params& params, local_state& state, vorn_object_state needed, std::string_view prefix)
{
    const std::string id = params.text("item_id");
    game_object* object = state.get_game_object_by_id(params.find_integer("item_id").value_or(0));
    if (!object)
        fail("{}Real object not found on field {}", prefix, id);
    if (object->object_state != needed)
        fail("{}State object: {} is not correct", prefix, static_cast<int>(object->object_state));
    return *object;
}

void mark_changed(local_state& state, const game_object& object)
{
    state.add_modified_object_id(object.id());
    state.update_modify_flag(vorn_country_update_flag_field);
    state.update_modify_flag(vorn_city_update_flag_country);
}

std::string_view mapped(std::span<const std::pair<std::string_view, std::string_view>> map, std::string_view key)
{
    for (const auto& [name, value] : map)
        if (name == key)
            return value;
    return "";
}

} // namespace

namespace airballoon_figures {

amount capacity()
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    return manager ? game().get_resource(manager->get_new_year_airballoon_capacity()) : 0;
}

const object_info* first_contract(const object_info& airballoon)
{
    return airballoon.contracts.empty() ? nullptr : find_info(airballoon.contracts.front());
}

amount loaded(const object_info& airballoon)
{
    const object_info* contract = first_contract(airballoon);
    return contract ? game().get_resource(contract->facet<room_resource_contract_info>().consumable_resource) : 0;
}

} // namespace airballoon_figures

void new_year_airballoon::on_create()
{
    listen_to_notifications();
    conlog("[new_year_airballoon] listening for object {}", id());
    update_almost_full();
}

void new_year_airballoon::on_notification_received(const notification& event)
{
    if (event.is(events::country_field_changed))
        update_almost_full();
}

bool new_year_airballoon::is_almost_full() const
{
    if (info().contracts.empty())
        return false;
    const double capacity = static_cast<double>(airballoon_figures::capacity());
    return static_cast<double>(airballoon_figures::loaded(info())) >= capacity * almost_full_share;
}

vorn_action new_year_airballoon::get_default_action(vorn_action_params*)
{
    return native().object_state == object_state_abandoned ? action_pick : action_non;
}

void new_year_airballoon::play_action_sound(vorn_action action, const vorn_action_params&)
{
    if (action == action_pick)
        framework().sound().play_mp3_sample(pick_sound);
}

bool new_year_airballoon::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = std::string(bubble_name);
    return true;
}

std::string new_year_airballoon::get_status_image_path_impl(int)
{
    std::string image;
    if (const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager()) {
        const auto images = manager->get_airbaloon_status_bubbles();
        switch (native().object_state) {
        case object_state_standby: image = mapped(images, m_almost_full ? "almost_full" : "standby"); break;
        case object_state_working: image = mapped(images, "working"); break;
        case object_state_abandoned: image = mapped(images, "ready"); break;
        default: break;
        }
        if (!image.empty())
            image = hdpi_texture_name(image);
    }
    m_status_images[id()] = image;
    return image;
}

bool new_year_airballoon::local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string prefix = error_prefix("local_proc_put");
    game_object& object = require_airballoon(params, state, object_state_standby, prefix);
    const std::string contract_name = params.text("klass");
    const object_info* contract = services.get_object_info_provider().get_object_info_by_type_name(contract_name);
    if (!contract)
        fail("{}Contract object info not found: {}", prefix, contract_name);
    // The bubble sends the airship's own trip: another building's contract would be flown for its price.
    if (contract != airballoon_figures::first_contract(object.info()))
        fail("{}Contract is not the airballoon's: {}", prefix, contract_name);
    // A count below 0 would turn what the load takes into a gift.
    const std::optional<std::int64_t> sent = params.find_integer("resources_to_send");
    if (!sent || *sent < 0)
        fail("{}resources_to_send is not a count: {}", prefix, params.text("resources_to_send"));
    // The bubble's send button carries the whole load that the bubble shows, and stays inactive while none is loaded.
    if (const amount load = airballoon_figures::loaded(object.info()); *sent != load || load == 0)
        fail("{}resources_to_send {} is not the load {}", prefix, *sent, load);

    for (const vorn_drop_roll_info& roll : contract->get_drop_action_rolls("put"))
        apply_scaled(scale_roll(roll, *sent).rolls, state, services, prefix);
    object.object_state = object_state_working;
    set_quantity_sent(object, *sent);
    state.set_local_proc_contract_input(object, contract->type_id);
    local_proc_set_contract_output(contract->type_id);
    set_process_end(object, contract->stage_length);
    services.get_objects_checks().update_level(state);
    for (const std::string& tag : contract->quest_tags)
        framework().quests_processor().fire_event(tag + ":put", 1);
    mark_changed(state, object);
    return true;
}

bool new_year_airballoon::local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string prefix = error_prefix("local_proc_pick");
    game_object& object = require_airballoon(params, state, object_state_abandoned, prefix);
    const object_info_provider& infos = services.get_object_info_provider();
    const object_type_id contract_id = object.scripting_object().get_contract_id();
    const object_info* contract = infos.get_object_info_by_type_id(contract_id);
    if (!contract)
        fail("{}Can't get contract info{}", prefix, contract_id);

    for (const vorn_drop_roll_info& roll : contract->get_drop_action_rolls("pick")) {
        scaled_roll scaled = scale_roll(roll, quantity_sent(object));
        m_shared->rewards_pick_roll[object.id()] = scaled.items;
        apply_scaled(scaled.rolls, state, services, prefix);
    }
    object.object_state = object_state_standby;
    set_quantity_sent(object, 0);
    set_process_end(object, 0);
    services.get_objects_checks().update_level(state);
    if (const object_info* own = infos.get_object_info_by_type_id(object.info().type_id))
        framework().quests_processor().fire_event(own->superclass_name + ":pick", 1);
    for (const std::string& tag : contract->quest_tags) {
        framework().tutorial().fire_event(tag + ":pick", 1);
        framework().quests_processor().fire_event(tag + ":pick", 1);
    }
    mark_changed(state, object);
    return true;
}

callback new_year_airballoon::get_action_succes_callback2(vorn_action action, const vorn_command&, game_object&)
{
    if (action != action_pick)
        return {};
    return guard([this] { action_pick_succes_callback(); });
}

void new_year_airballoon::action_pick_succes_callback()
{
    std::vector<ui_utils::custom_tooltip> tooltips;
    if (const std::vector<vorn_reward_item>* rolled = find_in(m_shared->rewards_pick_roll, native().id()))
        for (const vorn_reward_item& item : *rolled) {
            const object_info* reward =
                framework().object_factory().get_surrogate_object_info_by_type_name(item.type_name);
            tooltips.push_back({
                "+ " + framework().formats().format_digit_grouping(item.min_quantity) + " " +
                    (reward ? reward->description : ""),
                (reward ? reward->shop_image_path : "") + "_popup",
            });
        }
    native().set_tooltips({});
    ui_utils::drop_custom_tooltips(tooltips, screen_centre_of(native()));
    framework().notify_center().fire_event(complete_airballoon_pick, call_async);
}

void register_new_year_airballoon(engine& host)
{
    auto& shared = host.add_component<airballoon_class_data>();
    host.object_classes().add_class<new_year_airballoon>(new_year_airballoon::class_name, &shared);
}

} // namespace city::new_year
