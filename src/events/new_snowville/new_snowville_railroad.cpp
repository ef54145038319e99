#include "events/new_snowville/new_snowville_railroad.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/upgrade_rules.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "events/lost_island/leisure/lost_island_leisure_upgrade.h"

namespace city::new_snowville {
namespace {

constexpr std::string_view mine_quest_tag = "new_santa_mine";

void move_to_mine()
{
    game_object* mine = quests_processor().find_object_on_field_by_quest_tag(mine_quest_tag);
    if (!mine)
        return;
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(*mine, true);
}

} // namespace

void show_go_to_mine_message()
{
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityChristmasTreeSantaStashInfoCaption", "Info"),
        .dlg_text = tr("*CityNewSnovilleSantaStashInfoDescription", "Go to the Santa's cache to get material"),
        .button_text = tr("*CityChristmasTreeSantaStashInfoButton", "Go to"),
        .on_ok_callback = move_to_mine,
        .on_close_callback = [] {},
    });
}

bool new_snowville_railroad_buildsite::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = "new_snowville_railroad_bubble";
    return true;
}

void new_snowville_railroad_bubble::set_content()
{
    load_content("new_snowville_railroad_bubble");
}

std::optional<std::string> new_snowville_railroad_upgrade::get_apply_button_text()
{
    return tr("*CityInputMaterialLabel", "Input");
}

void new_snowville_railroad_upgrade::load_resource()
{
    common_upgrade_panel::load_resource();
    const auto line = framework().object_factory().get_build_line_object_info(curr_object_info->type_name);
    if (line.empty())
        return;
    set_caption_tab(replace_fields(tr("*CityNewSnovilleUpgradeRailroadCaption", "Железная дорога ({value1}/{value2})"),
        {{"value1", object_stage_current_number.value_or(0)}, {"value2", line.size()}}));
}

void new_snowville_railroad_upgrade::fill_next_stage(const object_info& next)
{
    const widget experience = find_child("after").find_child("coins_widget");
    if (!experience)
        return;
    experience.set_visible(next.exp != 0);
    if (next.exp == 0)
        return;
    experience.find_child("label").set_caption(fmt::format("+{}", next.exp));
    // The same picture on every device.
    ui_utils::set_picture(experience.find_child("image"), "experience_icon_ipad");
}

void new_snowville_railroad_upgrade::info_button_action(const object_info& next)
{
    const window info = create_dialog("lost_island_leisure_upgrade_info");
    if (auto* params = info.scripting_object<lost_island::leisure_upgrade_info_params>()) {
        params->m_object_info = &next;
        params->is_last_stage = false;
        params->drop_item_name = "";
        params->drop_item_amount = 0;
    }
    info.do_modal();
}

void new_snowville_railroad_upgrade::on_apply_all_material_disabled()
{
    show_go_to_mine_message();
}

void new_snowville_railroad_upgrade_balance_widget::layout_controls()
{
    const rectangle area = parent.rect();
    m_content =
        parent.create_child("new_snowville_railroad_upgrade_balance_widget", rectangle{0, 0, area.width, area.height});
    m_content.find_child("buy_bucks_button").set_action(show_go_to_mine_message);
}

void new_snowville_railroad_upgrade_balance_widget::update()
{
    const game_object* object = get_object();
    if (!m_content || !object)
        return;
    int position = 0;
    for (const auto& [material, quantity] : object->info().materials) {
        const widget cell = m_content.find_child(fmt::format("cell_{}", ++position));
        if (!cell)
            continue;
        cell.find_child("res_img").set_image_name(ui_utils::get_texture_name(material + "_balance_widget"));
        cell.find_child("res_count").set_caption(to_text(game().get_barn_items_count_by_type_name(material)));
    }
}

void register_new_snowville_railroad(engine& host)
{
    host.object_classes().add_class<new_snowville_railroad_buildsite>("new_snowville_railroad_buildsite");
    auto& modules = host.modules();
    modules.add<new_snowville_railroad_bubble>("new_snowville_railroad_bubble");
    modules.add<new_snowville_railroad_upgrade>("new_snowville_railroad_upgrade");
    modules.add<new_snowville_railroad_upgrade_balance_widget>("new_snowville_railroad_upgrade_balance_widget");
}

} // namespace city::new_snowville
