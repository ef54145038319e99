#include "events/new_year_2017/new_year_apply_balls_cmd.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/commands/native_commands.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/stage_materials.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::new_year_2017 {
namespace {

constexpr auto wire_name = "multi_apply_item_from_barn";

std::optional<amount> whole_number(std::string_view text)
{
    if (text.empty() || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return to_exact_integer(text);
}

/// The material that the ball's entry puts it for, where the tree takes that material and the ball's kind replaces
/// it; null otherwise. The key kind "tree_balls" and the rule share it.
const object_info* ball_material(const game_object& tree, const ball_entry& entry)
{
    const object_info* material = find_site_material(tree, entry.apply_type);
    return material && contains(material->facet<any_material_info>().get_any_material_items(), entry.type) ? material
                                                                                                          : nullptr;
}

/// Whether every entry of the list puts a ball on the tree that "item_id" names; a list with no entry is for the rule.
bool names_tree_balls(std::string_view value, const command_params& params)
{
    const game_object* tree = find_named_object(params);
    return tree && std::ranges::all_of(split_materials(value),
                       [tree](const ball_entry& entry) { return ball_material(*tree, entry) != nullptr; });
}

/// Lists that look like the window's and name a ball of no such kind, or a material that the tree does not take.
std::vector<std::string> other_tree_balls(const command_params& params)
{
    const game_object* tree = find_named_object(params);
    const std::string material = tree && !tree->info().materials.empty() ? tree->info().materials.begin()->first : "";
    return {fmt::format("{}:1:{}", material, material), fmt::format("{}:1:{}", material, tree ? tree->info().type_name : "")};
}

vorn_cmd_local_status apply_balls(const command_params& params, local_state& state, delegate_obj_info& services)
{
    const std::string item_id = params.text("item_id");
    const std::string materials = params.text("materials");
    city_game& game = services.get_game();
    game_object* tree = &require_object(params);
    objects_checks& checks = services.get_objects_checks();
    const drop_check drops = checks.get_drop_check(state);
    const std::string competition_point = tree->info().facet<event_stage_links>().competition_point;
    if (competition_point.empty())
        fail("competition_type_name is null");
    // The tree's bubble takes no balls once its competition has ended.
    if (competition_manager().active_competition_expired())
        fail("competition is expired for {}", competition_point);

    const std::vector<ball_entry> entries = split_materials(materials);
    std::set<std::string, std::less<>> listed;
    amount total = 0;
    for (const ball_entry& entry : entries) {
        // The bubble lists each kind once with its whole stock; anything else would compare each entry alone with
        // the storage, so that one stock could be spent twice.
        if (entry.quantity <= 0 || !listed.insert(entry.type).second)
            fail("Wrong material count");
        const amount stored = game.get_barn_items_count_by_type_name(entry.type);
        if (stored < entry.quantity)
            fail("Not enought materials in barn for {}; current ={}; need = {}", entry.type, stored, entry.quantity);
        total += entry.quantity;
    }
    if (total == 0)
        fail("Wrong material count");

    const object_id tree_id = tree->id();
    for (const ball_entry& entry : entries) {
        // The key's kind has refused a ball that the tree does not take.
        const object_info* material = ball_material(*tree, entry);
        if (!material)
            fail("Object info is null for: {}", entry.apply_type);
        for (amount ball = 0; ball < entry.quantity; ++ball) {
            // A stage that is complete becomes the next one, so the object is looked up for every unit.
            game_object* applied = state.get_game_object_by_id(tree_id);
            if (!applied)
                fail("real object is null for: {}", item_id);
            checks.apply_material(game.room_id, state, *applied, *material);
            state.append_barn_quantity(entry.type, -1);
        }
    }
    if (!checks.apply_drop_item(competition_point, total, drops))
        fail("competition points {} cannot be dropped", competition_point);
    state.add_modified_object_id(tree_id);
    state.update_modify_flag(vorn_country_update_flag_field);
    vrblog("commands", "[multi_apply_item_from_barn] processed!");
    return cmd_local_processed_need_send;
}

} // namespace

std::vector<ball_entry> split_materials(std::string_view materials)
{
    std::vector<ball_entry> entries;
    for (const std::string& entry : split_keeping_empty(materials, ',')) {
        const std::vector<std::string> fields = split_keeping_empty(entry, ':');
        if (fields.size() < 3)
            continue;
        entries.push_back({fields[0], whole_number(fields[1]).value_or(0), fields[2]});
    }
    return entries;
}

vorn_scriptable_command create_apply_balls_cmd(object_id object_id, std::string_view materials)
{
    vorn_scriptable_command command(wire_name, {{"item_id", object_id}, {"materials", materials}}, game().room_id);
    command.append_complete_callback([] { vrblog("commands", "multi_apply_item_from_barn complete"); });
    command.append_error_callback([] { vrblog("commands", "multi_apply_item_from_barn error"); });
    return command;
}

void new_year_apply_balls_cmd_init()
{
    framework().cmd_processor().add_key_kind("tree_balls",
        {names_tree_balls, "a list of balls, each of a kind that replaces a material the object item_id names takes",
            other_tree_balls});
    city_scriptable_commands().add_command(
        wire_name, "item_id=ID:room_object materials=TEXT:tree_balls", apply_balls);
}

} // namespace city::new_year_2017
