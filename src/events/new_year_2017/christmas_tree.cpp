/*
 * Fills the bubble over the Christmas tree and runs its one button. set_content reads the tree's
 * stage, the competition's points and the balls in the barn, and set_materials_count then gives
 * the button one of two actions: put the balls on the tree through a scheduled command, or show a
 * message box that leads to the stash. The competition can run out while the bubble is open, so
 * the actions ask competition_expired again and on_timer closes the bubble.
 */
#include "events/new_year_2017/christmas_tree.h"

#include "competitions/event_parts/stage_progress.h"
#include "core/city_scriptable_buildingsite.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/stage_materials.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "events/new_year_2017/new_year_apply_balls_cmd.h"

namespace city::new_year_2017 {
namespace {

constexpr millis first_expiry_check_delay = 500;
constexpr rgba disabled_label_color = rgba::from_shares(0.7, 0.7, 0.7);

bool competition_expired()
{
    return competition_manager().active_competition_expired();
}

/// The tree's table: a tap runs nothing, and the bubble shows only while the competition runs.
class new_year_tree_table final : public buildsite_table {
public:
    answer<vorn_action> get_default_action(vorn_action_params*) override { return action_nop; }
    bubble_answer get_bubble_me_lua_script_name() override
    {
        if (competition_expired())
            return no_bubble();
        return std::string("christmas_tree_bubble");
    }
    answer<bool> is_need_transform_render_for_status() override { return true; }
    answer<std::string> get_status_image_path_lua_impl() override
    {
        return framework().device().hdpi ? "new_year_tree_status@2x" : "new_year_tree_status";
    }
};

} // namespace

void christmas_tree_bubble::set_content()
{
    load_content("christmas_tree_bubble");
    const game_object* tree = get_object();
    if (!tree)
        return;
    const object_info& stage = tree->info();
    find_child("caption").set_caption(stage.stage_name());

    const competition_info* competition = competition_manager().get_competition(tree_competition_event_id);
    // Without a competition record the bubble still opens and shows 0 points.
    const amount points = competition ? competition->rating : 0;
    const event_parts::stage_progress progress = event_parts::get_stage_progress(stage);
    event_parts::set_progress(
        view(), points, progress.points_for_next_stage, progress.stage_number, "christmas_tree_stage_label");

    amount balls = 0;
    for (const auto& [type_name, quantity] : game().get_barn_content_by_quest_tag(ball_quest_tag))
        balls += quantity;
    set_materials_count(balls);
}

// Gives the button its action and label for that number of balls. Both branches use the same text:
// with 5 balls {value} becomes 5, otherwise it becomes empty and the gray button leads to
// show_info, which does nothing once the competition has expired.
void christmas_tree_bubble::set_materials_count(amount count)
{
    const widget button = find_child("put_decorations_button");
    const widget label = find_child("put_decorations_button_label");
    const std::string text = tr("*CityChristmasTreeButtonPut", "Put {custom_icon} {value}");
    if (count > 0 && !competition_expired()) {
        button.set_action([this] { on_put_materials(); });
        label.set_label_data({ui_utils::get_texture_name("new_year_balls")}, replace_fields(text, {{"value", count}}));
        return;
    }
    button.set_action([this] { show_info(); }).set_button_type(city_theme_button_type::remove_gray);
    label.set_label_data({ui_utils::get_texture_name("new_year_balls_disabled")}, replace_fields(text, {{"value", ""}}))
        .set_color(disabled_label_color);
}

void christmas_tree_bubble::on_put_materials()
{
    // The action was chosen when the bubble was filled, so the competition may have ended before
    // the tap.
    if (competition_expired()) {
        vrblog("general", "[christmas_tree_bubble] the competition has expired");
        return;
    }
    const game_object* tree = get_object();
    if (!tree)
        return;
    const object_info_provider& infos = framework().object_factory();
    // The command takes one string of type:quantity:apply_type parts joined by commas: 3 balls of
    // type a and 2 of type b, both with the owner c, give "a:3:c,b:2:c".
    std::string materials;
    for (const auto& [type_name, quantity] : game().get_barn_content_by_quest_tag(ball_quest_tag)) {
        const object_info* ball = infos.get_object_info_by_type_name(type_name);
        if (!ball)
            continue;
        const std::vector<std::string>& owners = ball->facet<any_material_info>().get_any_material_owners();
        if (owners.empty())
            continue;
        // Only the first owner counts; a ball is left out when the tree's info does not list that
        // owner among its materials.
        const std::string& apply_type = owners.front();
        if (!tree->info().materials.contains(apply_type) || quantity <= 0)
            continue;
        if (!materials.empty())
            materials += ",";
        materials += fmt::format("{}:{}:{}", type_name, quantity, apply_type);
    }
    vrblog("general", "[christmas_tree_bubble] materials: {}", materials);
    if (materials.empty())
        return;
    vorn_scriptable_command command = create_apply_balls_cmd(tree->id(), materials);
    command.append_complete_callback([] { vrblog("general", "[christmas_tree_bubble] balls put"); });
    command.append_error_callback([] { vrblog("general", "[christmas_tree_bubble] balls were not put"); });
    framework().cmd_processor().schedule(std::move(command), 0);
}

void christmas_tree_bubble::show_info()
{
    if (competition_expired())
        return;
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityChristmasTreeSantaStashInfoCaption", "Info"),
        .dlg_text =
            tr("*CityChristmasTreeSantaStashInfoDescription", "Go to the Santa's cache to get christmas decorations"),
        .button_text = tr("*CityChristmasTreeSantaStashInfoButton", "Go to"),
        .on_ok_callback = guard([this] { move_to_santa_stash(); }),
        .on_close_callback = [] {},
    });
}

void christmas_tree_bubble::move_to_santa_stash()
{
    const game_object* tree = get_object();
    if (!tree)
        return;
    const std::string& goto_object = tree->info().facet<event_stage_links>().goto_object;
    if (goto_object.empty())
        return;
    game_object* stash = misc_functions::find_object_on_field(goto_object);
    if (!stash)
        return;
    // The windows are closed only after the stash is found, so they stay open when there is
    // nowhere to go.
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(*stash, true);
}

void christmas_tree_bubble::on_timer(millis tick)
{
    // The first tick only sets when the checks begin: a first tick of 12000 gives 12500, and the
    // bubble can close at a later tick past that. Until then even an expired competition leaves it
    // open.
    if (!m_expiry_check_after) {
        m_expiry_check_after = tick + first_expiry_check_delay;
        return;
    }
    if (tick <= *m_expiry_check_after || !competition_expired())
        return;
    hide_bubble();
    framework().scene_view().reset_selected_object();
}

void register_christmas_tree(engine& host)
{
    new_year_apply_balls_cmd_init();
    // The table names the bubble to show over the tree, and that name must be the one the bubble
    // is added under below.
    host.component<city_scriptable_buildingsite>().add_table(
        scriptable_new_year_tree_buildsite, std::make_unique<new_year_tree_table>());
    host.modules().add<christmas_tree_bubble>("christmas_tree_bubble");
}

} // namespace city::new_year_2017
