/*
 * Runs buff buildings: a native command spends one of the building's stored runs and sets it
 * working, and the tick refills the count once it reaches zero. The command, the default tap
 * action and the status image share one availability test, so they agree on when a run is
 * possible. The count lives in a facet that is parsed and stored with the object.
 */
#include "engine/scene/buff_object.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/scene/object_classes.h"

namespace city {
namespace {

constexpr std::string_view buff_kind = "vorn_buff_object_base";

vorn_cmd_local_status run_buff(const command_params& params, local_state& state, delegate_obj_info&)
{
    game_object* object = state.get_game_object_by_id(params.integer("item_id"));
    auto* buff = object ? object->facet<buff_state>() : nullptr;
    // A missing object and an object without the buff facet fail alike; the code below relies on
    // `buff` being set.
    if (!buff)
        fail("object {} is no buff", params.text("item_id"));
    if (!can_run_buff(*object))
        fail("the buff is not available");

    // The count drops first, so the rest is added on the last run only. From 2 runs left, 1
    // remains and the process takes `stage_length`; from 1, none remains and it takes
    // `stage_length` plus `abandoned_length`.
    --buff->buff_attempts;
    const millis rest = buff->buff_attempts == 0 ? object->info().abandoned_length : 0;
    object->object_state = object_state_working;
    object->process_end = object->info().stage_length + rest;
    return field_changed(state, *object);
}

} // namespace

bool can_run_buff(const game_object& object)
{
    const auto* buff = object.facet<buff_state>();
    return buff && object.object_state == object_state_standby && buff->buff_attempts > 0;
}

rule_verdict ask_run_buff(const game_object& object)
{
    // A dry run puts the question to the command's own rules without spending a run.
    vorn_command command = vorn_command::native("run_buff", {{"item_id", object.id()}});
    command.item_id = object.id();
    return framework().cmd_processor().dry_run(command);
}

void buff_state::parse(game_object& object, const state_node& node)
{
    prize_buff_type = node.get_attribute("prize_buff_type");
    prize_buff_effect_perc = node.get_integer("prize_buff_effect_perc");
    buff_output_fill = node.get_integer("buff_output_fill");
    // A state without this attribute starts with the type's full number of runs.
    buff_attempts = node.get_integer("buff_attempts", object.info().actions);
}

void buff_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("prize_buff_type", prize_buff_type)
        .set_attribute("prize_buff_effect_perc", prize_buff_effect_perc)
        .set_attribute("buff_output_fill", buff_output_fill)
        .set_attribute("buff_attempts", buff_attempts);
}

vorn_action vorn_buff_object_base::get_default_action(vorn_action_params*)
{
    return can_run() ? action_run_buff : action_nop;
}

std::string vorn_buff_object_base::get_status_image_path_impl(int)
{
    return can_run() ? "status_buff_ready" : "";
}

bool vorn_buff_object_base::local_proc_do_tick(local_state& state, delegate_obj_info& services)
{
    // The refill may come while the building still works off its last run. That gives no early
    // run, because `can_run_buff` also demands the standby state, and the rest was already added
    // to `process_end`.
    if (auto* buff = native().facet<buff_state>(); buff && buff->buff_attempts <= 0)
        buff->buff_attempts = info().actions;
    return vorn_building_base::local_proc_do_tick(state, services);
}

void register_buff_object(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_buff_object_base>(buff_kind, "vorn_building_base");
    // The facet goes to every type whose kind is or derives from the buff kind. `classes` is
    // captured by reference, so it must outlive the field's use of this test.
    host.game().get_field().add_facet<buff_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, buff_kind); });
    host.cmd_processor().add_native_command("run_buff", "item_id=ID:room_object", run_buff);
}

} // namespace city
