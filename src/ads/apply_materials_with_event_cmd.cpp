/*
 * Turns a watched video into building material: a registered command drops the configured units
 * into the storage, then moves as many as the buildsite lacks from there into the site, and the
 * surplus stays stored. The shown video and the mechanic's configuration are checked before the
 * first change. The same count of lacking units serves the command here and the dialog row that
 * offers the video.
 */
#include "ads/apply_materials_with_event_cmd.h"

#include "ads/ad_monetization_manager.h"
#include "ads/ad_monetization_pick_bubble_cmd.h"
#include "core/scriptable_commands.h"
#include "engine/commands/native_commands.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"

namespace city::ads {
namespace {

constexpr auto wire_name = "apply_materials_with_event";

vorn_cmd_local_status apply_materials_with_event(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // Read as a number here, while require_shown_for takes the same parameter as text.
    params.integer("cooldown_event_id");
    const object_id item_id = params.integer("item_id");
    const std::string material = params.text("material");

    objects_checks& checks = services.get_objects_checks();
    const drop_check drop = checks.get_drop_check(state);
    city_game& game = services.get_game();
    game_object* real_object = &require_object(params);
    // The key's kind has refused a name of no material that the site takes.
    const object_info* material_info = find_site_material(*real_object, material);
    if (!material_info)
        fail("object info is nil for: {}", material);
    ad_monetization* host = find_ad_monetization();
    if (!host)
        fail("ad_monetization is nil");
    ad_monetization_scripting* manager = host->scripting_object();
    if (!manager)
        fail("ad_monetization_manager is nil");
    // The manager sends the command at the end of the material row's video, and only then, for that row.
    require_shown_for(*manager, buildsites, {params.text("cooldown_event_id"), item_id, material});
    const ad_mechanic_info* config = manager->get_mechanic_config(buildsites);
    if (!config)
        fail("mechanic_config is nil");
    if (!config->material_count)
        fail("material_count is nil");
    const amount material_count = *config->material_count;
    // With zero or fewer units the loop below would run no times and the completion would still be
    // reported.
    if (material_count <= 0)
        fail("wrong material count");

    // The whole count is dropped first, because the loop pays for each applied unit out of the
    // storage.
    if (!checks.apply_drop_item(material, material_count, drop))
        fail("can't give {} of {}", material_count, material);
    const amount stored = game.get_barn_items_count_by_type_name(material);
    if (stored < material_count)
        fail("not enought materials in barn for {}; current ={}; need = {}", material, stored, material_count);
    const amount lacking = material_units_lacking(*real_object, material);
    if (lacking <= 0)
        fail("material {} is full for object {}", material, item_id);

    // With 3 units from the video and 2 lacking, two go into the site and one stays stored; with 5
    // lacking, all 3 go in.
    const amount units = std::min(lacking, material_count);
    for (amount unit = 0; unit < units; ++unit) {
        checks.apply_material(game.room_id, state, *real_object, *material_info);
        state.append_barn_quantity(material, -1);
    }
    state.add_modified_object_id(item_id);
    state.update_modify_flag(vorn_country_update_flag_field);
    // The reported value covers the video's full count, surplus included: at a cost of 2, 3 units
    // report 6 even if the site took only 2.
    manager->local_processing_complete(
        state, buildsites, "material", bounded_product(material_info->cost_buy_real, material_count));
    return cmd_local_processed;
}

} // namespace

amount material_units_lacking(const game_object& site, const std::string& material)
{
    // A material without an entry counts as 0, and so does a negative amount.
    const auto units_of = [&material](const item_amounts& amounts) {
        const auto found = amounts.find(material);
        return found == amounts.end() ? amount{0} : std::max<amount>(found->second, 0);
    };
    // A need of 10 with 7 applied gives 3; with 12 applied it gives 0, not -2.
    return std::max<amount>(units_of(site.info().materials) - units_of(site.applied_materials), 0);
}

vorn_scriptable_command create_apply_materials_with_event_cmd(
    const std::string& cooldown_event_id, object_id item_id, const std::string& material_name)
{
    // The keys must match those that the handler reads and the registration below declares.
    return vorn_scriptable_command(wire_name,
        {{"cooldown_event_id", cooldown_event_id}, {"item_id", item_id}, {"material", material_name}}, game().room_id);
}

void apply_materials_with_event_init()
{
    city_scriptable_commands().add_command(
        wire_name, "item_id=ID:room_object cooldown_event_id=ID material=TEXT:site_material", apply_materials_with_event);
}

} // namespace city::ads
