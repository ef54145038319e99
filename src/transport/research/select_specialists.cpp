/*
 * Offers a vehicle contract with a fixed number of specialists and starts it, or leads the player
 * to coins or to the training building. on_init_dialog settles the number, update_dialog derives
 * the shown time from it, and the start button sends the same number in its command. That command
 * is tried out before it is scheduled, so a refusal can be answered while the dialog is still
 * open.
 */
#include "transport/research/select_specialists.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/country_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city::transport {
namespace {

constexpr std::string_view training_building_tag = "technical_university_building";
constexpr std::string_view training_building_type = "technical_university_city_factory_base";
/// The engine's frame without buttons, drawn as a plain dialog.
constexpr int plain_frame = 0;
constexpr int plain_dialog_type = 1;

} // namespace

void select_specialists::on_init_dialog()
{
    host().set_theme_flags(plain_frame).set_bevel_type(lumo_bevel_type_none).set_draw_arg_type(plain_dialog_type);
    bind_action("on_start_btn_action", [this] { on_start_btn_action(); });
    bind_action("on_train_btn_action", [this] { on_train_btn_action(); });
    bind_action("on_close_btn_action", [this] { on_close_btn_action(); });
    load_content("select_specialists_dlg");
    if (!object_info)
        return;
    // The order matters: this sets m_current_use_specialists, from which update_dialog works out
    // the time.
    create_dialog_elements();
    update_dialog();
}

void select_specialists::create_dialog_elements()
{
    const auto& terms = object_info->facet<vehicle_contract_info>();
    // The smaller of the contract's limit and the free specialists: a limit of 5 with 3 free gives
    // 3, with 8 free gives 5. The comparison is made as amount, and only the result is narrowed to
    // int.
    m_current_use_specialists = static_cast<int>(std::min<amount>(terms.max_man, all_specialists));

    const widget title = child("dialog_title");
    // The loaded caption is the pattern, so it is read before it is replaced. A contract with a
    // single level shows its description without level figures.
    title.set_caption(terms.contract_lvl_count > 1
            ? format_checked(
                  title.caption(), {object_info->description, terms.next_contract_level, terms.contract_lvl_count})
            : object_info->description);

    const info_plate_widget plate = create_child(child("info_plate"), *object_info);
    plate.set_object_name(object_info->type_name);
    if (contract_exp > 0)
        plate.add_show_property(vorn_show_experience_property, contract_exp);
    plate.layout_controls();

    // A contract that costs nothing shows no price; the caption set below then goes to a hidden
    // label.
    if (contract_cost == 0) {
        child("coins_icon").hide();
        child("cost_label").hide();
    }
    child("cost_label").set_caption(framework().formats().format_digit_grouping(contract_cost));
}

void select_specialists::update_dialog() const
{
    const auto& terms = object_info->facet<vehicle_contract_info>();
    const millis time = terms.get_stage_length_vehicle(framework().object_factory(), m_current_use_specialists);
    child("time_label").set_caption(framework().formats().format_time_as_flash(to_seconds(time)));
    const widget start = child("start_btn");
    // The inactive button still answers: without free specialists a press leads to training.
    start.set_active(all_specialists > 0).set_unactive_action([this] { on_start_btn_unactive_action(); });
}

void select_specialists::on_start_btn_action()
{
    // The contract's rules say whether it starts: short of the coins that it costs, the shop is the way on.
    vorn_command command = vorn_produce_bus(object_info->type_name, object_id, 0, m_current_use_specialists);
    // The dry run gives a verdict without scheduling anything. The same command object is
    // scheduled later with only the callback added, so what was checked is what is sent.
    const rule_verdict verdict = framework().cmd_processor().dry_run(command);
    // Coins come before specialists, so a player short of both hears about the coins first.
    if (verdict.is_refused_as(refusal_kind::money_short)) {
        framework().dialogs().show_not_enough_coins_dialog();
        return;
    }
    // Stands before the general refusal, so that having no specialists leads to training instead
    // of a log line.
    if (all_specialists <= 0)
        return on_train_btn_action();
    if (!verdict)
        return conlog("[select_specialists] the contract does not start: {}", verdict.reason);

    // The callback has to be attached before the command is moved into the queue. The dialog then
    // closes without waiting for it.
    command.append_complete_callback(start_cb);
    framework().cmd_processor().schedule(std::move(command));
    close();
}

void select_specialists::on_start_btn_unactive_action() const
{
    on_train_btn_action();
}

void select_specialists::on_train_btn_action() const
{
    game_object* university = field().find_object_by_quest_tag(training_building_tag);
    // Open windows are closed before anything new is shown, so this call cannot take the new one
    // with it.
    framework().windows().close_all_modals();
    // Without the building on the field, the shop is opened on the type to buy.
    if (!university)
        return void(framework().dialogs().show_object_in_shop_dialog(training_building_type));
    // A building on standby also gets its contracts shop, so the focus leaves out the bubble; in
    // other states the player is only taken to it.
    if (university->object_state == object_state_standby) {
        framework().scene_view().focus_on_object_without_bubble(*university, true);
        country_view::show_contracts_shop(university->id(), false, {});
    } else {
        framework().scene_view().focus_on_object(*university, true);
    }
}

void select_specialists::on_close_btn_action()
{
    // Runs for the close button alone; starting a contract closes the dialog without it.
    call_if_set(close_cb);
    close();
}

} // namespace city::transport
