/*
 * Pays the rewards of a video cloud as the "pick_bubble" command and guards video rewards against
 * being claimed without a show. The manager builds the command when a video ends and schedules it;
 * the processor then runs the handler, which checks the show and the cloud, gives the rewards and
 * reports back to the manager. The handler relies on `fail` not returning, since the lines after a
 * check use what it tested.
 */
#include "ads/ad_monetization_pick_bubble_cmd.h"

#include "ads/ad_monetization_manager.h"
#include "ads/monetization_cloud.h"
#include "core/scriptable_commands.h"
#include "engine/model/game.h"

namespace city::ads {
namespace {

constexpr auto wire_name = "pick_bubble";

vorn_cmd_local_status pick_bubble(const command_params& params, local_state& state, delegate_obj_info& services)
{
    params.integer("cooldown_event_id");
    const object_id item_id = params.integer("item_id");

    objects_checks& checks = services.get_objects_checks();
    const drop_check drop = checks.get_drop_check(state);
    ad_monetization* host = find_ad_monetization();
    if (!host)
        fail("ad_monetization_pick_bubble_cmd ad_monetization is nil");
    ad_monetization_scripting* manager = host->scripting_object();
    if (!manager)
        fail("ad_monetization_pick_bubble_cmd ad_monetization_scripting is nil");
    // The manager sends the command at the end of the cloud's video, and only then, for that cloud.
    require_shown_for(*manager, bubbles, {params.text("cooldown_event_id"), item_id});
    // The cloud is the one whose bubble showed the video, a cloud of the field.
    const game_object* cloud = state.get_game_object_by_id(item_id);
    if (!cloud || !dynamic_cast<const monetization_cloud*>(&cloud->scripting_object()))
        fail("no video cloud with id {}", item_id);

    const ad_mechanic_info* config = manager->get_mechanic_config(bubbles);
    if (!config)
        fail("ad_monetization_pick_bubble_cmd mechanic_config is nil");
    // The amount given is `min_quantity`, and the totals serve the report alone: rewards of 5 "a"
    // and 3 "b" are reported as "a,b" with a count of 8.
    std::vector<std::string> reward_types;
    amount reward_count = 0;
    for (const vorn_reward_item& reward : config->get_rewards()) {
        if (!checks.apply_drop_item(reward.type_name, reward.min_quantity, drop))
            fail("ad_monetization_pick_bubble_cmd can't give {}", reward.type_name);
        reward_types.push_back(reward.type_name);
        reward_count += reward.min_quantity;
    }
    // Comes last because it moves the video from showing to showed, after which
    // `require_shown_for` refuses another command for the same view.
    manager->local_processing_complete(state, bubbles, join(reward_types, ","), reward_count);
    return cmd_local_processed;
}

} // namespace

void require_shown_for(const ad_monetization_scripting& manager, std::string_view mechanic, const shown_video& named)
{
    const std::optional<shown_video> shown = manager.get_shown_video(mechanic);
    if (!shown)
        fail("no video of {} is being shown", mechanic);
    // The whole value is compared. The cloud's command gives no material name, so its show must
    // have been started without one.
    if (*shown != named)
        fail("the video of {} was not shown for view {} of object {}{}", mechanic, named.cooldown_event_id,
            named.item_id, named.material_name.empty() ? "" : " with " + named.material_name);
}

vorn_scriptable_command create_ad_monetization_pick_bubble_cmd(const std::string& cooldown_event_id, object_id item_id)
{
    return vorn_scriptable_command(
        wire_name, {{"cooldown_event_id", cooldown_event_id}, {"item_id", item_id}}, game().room_id);
}

void ad_monetization_pick_bubble_init()
{
    city_scriptable_commands().add_command(wire_name, "item_id=ID:room_object cooldown_event_id=ID", pick_bubble);
}

} // namespace city::ads
