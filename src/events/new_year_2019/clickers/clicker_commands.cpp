// The rules of the clickers' commands. The clickers lie outside the local state, so each command puts them back when
// it fails after all.

#include "events/new_year_2019/clickers/clicker_commands.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/quests/tutorial.h"
#include "events/new_year_2019/clickers/ny_2019_clickers.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "support/text.h"

namespace city::new_year {
namespace {

constexpr auto gen_click_object = "gen_click_object";
constexpr auto get_click_reward = "get_click_reward";
constexpr auto fake_gen_click_object = "fake_gen_click_object";

vorn_scriptable_command make(std::string_view name)
{
    vorn_scriptable_command command{std::string(name), {}, game().room_id};
    return command;
}

struct clicker_services {
    drop_check check;
    ny_2019_clickers_manager& clickers;
    const clickers_room_config& config;
};

clicker_services require_clickers(local_state& state, delegate_obj_info& services)
{
    drop_check check = services.get_objects_checks().get_drop_check(state);
    const new_year_2019* component = framework().find_component<new_year_2019>();
    if (!component)
        fail("new_year_2019 is nil");
    auto* manager = dynamic_cast<new_year_2019_manager*>(&component->get_new_year_2019_manager());
    if (!manager)
        fail("new_year_2019_manager is nil");
    auto* clickers = dynamic_cast<ny_2019_clickers_manager*>(manager->get_clickers_manager());
    if (!clickers)
        fail("new_year_2019_clickers_manager is nil");
    const clickers_room_config* config = clickers->get_clickers_config();
    if (!config)
        fail("new_year_2019_clickers_config is nil");
    return {std::move(check), *clickers, *config};
}

vorn_cmd_local_status gen_click_object_rule(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string* zone = params.find("zone");
    const std::string* x = params.find("x_coord");
    const std::string* y = params.find("y_coord");
    if (!zone || !x || !y)
        fail("incorrect params");
    clicker_services found = require_clickers(state, services);
    ny_2019_clickers_manager& clickers = found.clickers;
    const ny_clicker_entry* entry = clickers.get_clicker_exists_in_zone(*zone, *x, *y);
    if (!entry)
        fail("clicker_entry for zone = {}, x = {}, y = {} not found", *zone, *x, *y);
    if (const std::string* type = params.find("clicker"); type && *type != entry->type)
        fail("clicker_entry for zone = {}, x = {}, y = {} is {} not {}", *zone, *x, *y, entry->type, *type);
    // The clickers announce a clicker once, right after they have entered it, with its slots and its animation.
    if (!entry->need_sync_cause_newborn)
        fail("clicker_entry for zone = {}, x = {}, y = {} is known to the server already", *zone, *x, *y);
    if (const std::string slots = join(entry->reward_slots, ","); params.text("slots") != slots)
        fail("clicker_entry for zone = {}, x = {}, y = {} has the slots {} not {}", *zone, *x, *y, slots,
            params.text("slots"));
    if (params.find_integer("state") != entry->anim_state)
        fail("clicker_entry for zone = {}, x = {}, y = {} has the state {} not {}", *zone, *x, *y, entry->anim_state,
            params.text("state"));
    // A zone brings its first clicker when it has been cleared after the tutorial, of the type that the zone names,
    // and only while it has had none: as the clickers decide it before they send. The announcement marks the zone.
    const std::int64_t first = params.integer_or("first_clicker", 0);
    if (first < 0 || first > 1)
        fail("first_clicker {} is neither 0 nor 1", params.text("first_clicker"));
    if (first == 1) {
        const auto zone_config = found.config.zones.find(*zone);
        if (zone_config == found.config.zones.end() || zone_config->second.first_clicker != entry->type ||
            clickers.tutorial_state != ny_2019_clickers_manager::clicker_tutorial_completed ||
            !clickers.is_zone_unlocked(*zone))
            fail("zone {} brings no first clicker {}", *zone, entry->type);
        if (clickers.has_had_first_clicker(*zone))
            fail("zone {} has had its first clicker", *zone);
    }
    if (framework().cmd_processor().is_awaiting_answer(gen_click_object, [&](const command_params& sent) {
            return sent.text("zone") == *zone && sent.text("x_coord") == *x && sent.text("y_coord") == *y;
        }))
        fail("clicker_entry for zone = {}, x = {}, y = {} is announced already", *zone, *x, *y);

    const bool tutorial = entry->type == found.config.tutorial_typename;
    clickers.write_clicker(*entry).need_sync_cause_newborn = true;
    if (first == 1)
        clickers.first_clicker_created_table.set(std::string(*zone), json_value(true));
    if (!tutorial) {
        if (clickers.current_cooldown > 0) {
            clickers.current_cooldown.write() += found.config.increase_timeout;
            // As of the command's processing time: one that runs again after a refusal, or comes as of the end of
            // the wait, starts the next wait then.
            clickers.process_end.set(clickers.check_place_for_new_clicker()
                    ? std::optional<millis>(clickers.current_cooldown - state.time_since_processing())
                    : std::nullopt);
        } else {
            clickers.process_end.set(std::nullopt);
            vrblog("general", "[gen_click_object] clickers_manager.current_cooldown is nil or <= 0");
        }
    }
    vrblog("general", "[gen_click_object] set_process_end, process_end = {}",
        *clickers.process_end ? to_text(**clickers.process_end) : "nil");
    if (clickers.tutorial_state == ny_2019_clickers_manager::clicker_tutorial_none && tutorial)
        clickers.tutorial_state.set(ny_2019_clickers_manager::clicker_tutorial_active);
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status get_click_reward_rule(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    clicker_services found = require_clickers(state, services);
    const ny_clicker_entry* held =
        found.clickers.get_clicker_exists_in_zone(params.text("zone"), params.text("x_coord"), params.text("y_coord"));
    if (!held)
        fail("clicker is nil");
    // The tutorial's step takes as many taps as its goal counts, as the tap on the field does.
    const tutorial_quest* step = found.clickers.tutorial_step_counting_taps(*held);
    if (!found.clickers.tutorial_takes_tap(*held))
        fail("the tutorial's step {} takes no more taps on its clicker", step->id);

    ny_clicker_entry* entry = &found.clickers.write_clicker(*held);
    if (entry->reward_slots.empty())
        fail("clickers's reward_slots is nil");
    // The reward is the one of the slot that this tap takes, not what an earlier tap left behind; the tap sends
    // nothing for a slot that its type pays nothing for.
    const drop_rolls* rolls = found.clickers.next_reward_rolls(*entry);
    if (!rolls)
        fail("no rewards for the slot {}", entry->reward_slots.front());
    // Nor for a slot whose reward gives nothing, which the tap on the field passes over.
    const item_amounts preview = services.get_objects_checks().preview_drop_rewards(*rolls);
    if (preview.empty())
        fail("the slot {} gives nothing", entry->reward_slots.front());
    entry->action_rolls = *rolls;
    // Whoever sent the tap, the rule checks the storage for its reward as the tap on the field does.
    entry->can_apply_and_fly = ny_2019_clickers_manager::can_apply_reward(preview);
    vrblog("general", "[get_click_reward] tap {} of {}, reward {}", entry->current_num_click + 1,
        entry->maximal_num_click, entry->can_apply_and_fly ? "applied" : "lost");
    if (step)
        ++found.clickers.tutorial_clicker_count.write(step->id);
    ++entry->current_num_click;
    entry->reward_slots.erase(entry->reward_slots.begin());
    if (entry->can_apply_and_fly) {
        if (!entry->action_rolls)
            fail("clicker's action_rolls is nil");
        if (!services.get_objects_checks().apply_drop_rolls(*entry->action_rolls, found.check))
            fail("can not apply the clicker's reward");
    }
    return cmd_local_processed_need_send;
}

vorn_cmd_local_status fake_gen_click_object_rule(const command_params&, local_state& state, delegate_obj_info&)
{
    state.update_modify_flag(vorn_country_update_flag_field);
    return cmd_local_processed_not_need_send;
}

} // namespace

vorn_scriptable_command create_gen_click_object_cmd(std::string_view zone, std::string_view clicker,
    std::string_view slots, std::string_view x, std::string_view y, bool first_clicker, int anim_state)
{
    vorn_scriptable_command command = make(gen_click_object);
    command.add_param("user_id", game().user_id)
        .add_param("zone", zone)
        .add_param("clicker", clicker)
        .add_param("slots", slots)
        .add_param("x_coord", x)
        .add_param("y_coord", y)
        .add_param("first_clicker", first_clicker ? 1 : 0)
        .add_param("state", anim_state);
    return command;
}

vorn_scriptable_command create_get_click_reward_cmd(std::string_view zone, std::string_view x, std::string_view y)
{
    vorn_scriptable_command command = make(get_click_reward);
    command.add_param("user_id", game().user_id)
        .add_param("zone", zone)
        .add_param("x_coord", x)
        .add_param("y_coord", y);
    return command;
}

vorn_scriptable_command create_fake_gen_click_object_cmd()
{
    return make(fake_gen_click_object);
}

void gen_click_object_init()
{
    city_scriptable_commands().add_command(gen_click_object,
        "user_id=ID:player zone=TEXT clicker=TEXT slots=TEXT x_coord=INT y_coord=INT first_clicker=N state=N",
        gen_click_object_rule);
}

void get_click_reward_init()
{
    city_scriptable_commands().add_command(
        get_click_reward, "user_id=ID:player zone=TEXT x_coord=INT y_coord=INT", get_click_reward_rule);
    // A tap counts for the quests, and the one that uses its clicker up collects it, once the server takes it,
    // whoever sent it, ahead of the sender's callbacks.
    framework().cmd_processor().add_confirmation_lead(get_click_reward, [](const command_params& params) {
        clickers_manager().on_tap_confirmed(params.text("zone"), params.text("x_coord"), params.text("y_coord"));
    });
}

void fake_gen_click_object_init()
{
    city_scriptable_commands().add_command(fake_gen_click_object, "", fake_gen_click_object_rule);
}

} // namespace city::new_year
