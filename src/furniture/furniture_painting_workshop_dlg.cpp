#include "furniture/furniture_painting_workshop_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/relative_requirements.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "furniture/furniture_factory_info_dlg.h"

namespace city::furniture {
namespace {

constexpr int theme_flags = theme_flag_close | theme_flag_info;
constexpr double tablet_bevel_width = 580;
constexpr double phone_bevel_width = 365;
constexpr int workshop_count = 2;

std::string coins_icon()
{
    return ui_utils::get_device_texture_name("coins_standard_icon");
}

std::string bucks_icon()
{
    return ui_utils::get_device_texture_name("price_bucks_icon");
}

std::string grouped(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

/// The coins that putting the contract costs, as the rest of the city makes it.
amount put_price(const object_info& contract)
{
    const auto modify = misc_functions::city_check_relative_object_requirenments(action_nop, contract);
    return modify ? modify->add_cost_buy : 0;
}

} // namespace

dialog_init_arg furniture_painting_workshop_dlg::get_dialog_init_arg()
{
    return {.title_args_bevel_width = framework().device().is_tablet ? tablet_bevel_width : phone_bevel_width};
}

void furniture_painting_workshop_dlg::on_init_page()
{
    on_init_dialog();
    on_post_init_dialog();
}

void furniture_painting_workshop_dlg::on_init_dialog()
{
    if (!get_object())
        return;
    if (const metro_style_window frame = parent_widget()) {
        frame.child("metro_style_balance_widget").hide();
        frame.child("you_have_label").hide();
        frame.set_theme_flags(theme_flags);
    }
    load_content("furniture_painting_workshop_dlg");
    parent_widget().center_dialog();
    create_cells();
    update_data();
}

void furniture_painting_workshop_dlg::on_post_init_dialog()
{
    child("info_button").set_action([] { info_button_action_callback(); });
}

void furniture_painting_workshop_dlg::on_destroy()
{
    m_progress.set_finish_callback({});
}

void furniture_painting_workshop_dlg::create_cells()
{
    for (int workshop = 1; workshop <= workshop_count; ++workshop) {
        const widget placeholder = find_child("cell_" + to_text(workshop));
        if (!placeholder)
            continue;
        rectangle rect = placeholder.rect();
        rect.x = 0;
        rect.y = 0;
        const widget cell = placeholder.create_child(rect);
        framework().json_ui_manager().build_from_resource("furniture_painting_workshop_cell", cell);
        cell.set_rect(rect);
        m_cells.push_back(cell);
    }
}

void furniture_painting_workshop_dlg::update_data()
{
    const game_object* object = get_object();
    if (!view() || !object)
        return;
    m_target = nullptr;
    m_items.clear();
    m_timer_label = {};
    m_countdown.start(0);
    m_state = not_all_items_build;

    read_state(*object);
    fill_cells();
    fill_prepare_widget(*object);
    tick_step();

    m_progress = progress_widget(find_child("progress_widget"));
    if (m_state == items_is_being_sold && m_target)
        start_progress(*m_target);
    else
        child("progress_contener_widget").hide();
}

void furniture_painting_workshop_dlg::read_state(const game_object& object)
{
    m_engine_state = object.object_state;
    if (object.object_state == object_state_standby) {
        furniture_prepare_state prepared = get_furniture_prepare_state(object);
        m_state = prepared.state;
        m_items = std::move(prepared.items);
        m_target = prepared.target;
        return;
    }
    if (object.object_state != object_state_working && object.object_state != object_state_abandoned)
        return;
    m_state = object.object_state == object_state_working ? items_is_being_sold : furniture_sold;
    m_target = find_info(object.scripting_object().get_contract_id());
    if (!m_target) {
        errlog("[furniture_painting_workshop_dialog::update_data] Cant find contract with id {}",
            object.scripting_object().get_contract_id());
        return;
    }
    for (const std::string& type_name : get_consume_items(*m_target))
        if (const object_info* item = find_info(type_name))
            m_items.push_back(item);
}

void furniture_painting_workshop_dlg::fill_cells() const
{
    for (std::size_t index = 0; index < m_cells.size(); ++index)
        fill_cell(m_cells[index], static_cast<int>(index) + 1);
}

void furniture_painting_workshop_dlg::fill_cell(const widget& cell, int workshop) const
{
    const object_info* item = find_workshop_item(m_items, workshop);
    if (!item) {
        cell.child("furniture_item_filled").hide();
        const widget empty = cell.child("furniture_item_empty").show();
        const std::string number = to_text(workshop);
        empty.child("furniture_name_label")
            .set_caption(tr("*CityFurnitureWorkshop_" + number, "Need item from workshop #" + number));
        empty.child("build_button").set_action([workshop] {
            const game_object* found =
                framework().quests_processor().find_object_on_field_by_quest_tag(workshop_quest_tag(workshop));
            if (!found)
                return;
            framework().windows().close_all_modals();
            framework().scene_view().focus_on_object(*found, true);
        });
        return;
    }
    cell.child("furniture_item_empty").hide();
    const widget filled = cell.child("furniture_item_filled").show();
    filled.child("furniture_name_label").set_caption(item->description);
    ui_utils::set_picture(filled.child("furniture_item_image"), item->shop_image_path);
    filled.child("furniture_item_button").set_disabled(true);
}

void furniture_painting_workshop_dlg::fill_prepare_widget(const game_object& object)
{
    if (m_state == not_all_items_build) {
        child("furniture_prepare_widget").hide();
        return fill_warning();
    }
    if (!m_target) {
        // A working or sold workshop whose contract is not known has no set to show.
        child("furniture_prepare_widget").hide();
        return;
    }
    // The cells have labels of the same tags.
    const widget set_panel = child("furniture_prepare_widget").show();
    set_panel.child("furniture_name_label")
        .set_caption(replace_fields(tr("*CityFurnitureComplect", "Furniture complect:\n {furniture_name}"),
            {{"furniture_name", m_target->description}}));
    ui_utils::set_picture(set_panel.child("furniture_image"), m_target->shop_image_path);
    const amount coins = misc_functions::get_object_states_value(*m_target, "pick", "coins");
    set_panel.child("reward_coins_label")
        .set_label_data({coins_icon()},
            replace_fields(tr("*CityFurnitureRewardCoinsValue", "{coins_icon} {value}"), {{"value", grouped(coins)}}));
    for (const std::string_view tag :
        {"widget_ready_for_prepare", "widget_furniture_is_preparing", "widget_furniture_is_prepared"})
        child(tag).hide();
    action_button().set_active(true);

    if (m_state == items_ready_for_sell)
        fill_ready(*m_target);
    else if (m_state == items_is_being_sold)
        fill_selling(object);
    else if (m_state == furniture_sold)
        fill_sold();
}

void furniture_painting_workshop_dlg::fill_warning() const
{
    const bool has_first = find_workshop_item(m_items, 1) != nullptr;
    const bool has_second = find_workshop_item(m_items, 2) != nullptr;
    std::string warning;
    if (!has_first && !has_second)
        warning = tr("*CityFurnitureNeedItemsFromBothWorkshop", "Need items from furniture workshops");
    else if (!has_first)
        warning = tr("*CityFurnitureNeedItemsFromWorkshop_1", "Need item from first furniture workshop");
    else if (!has_second)
        warning = tr("*CityFurnitureNeedItemsFromWorkshop_2", "Need item from second furniture workshop");
    child("warning_label").set_caption(warning);
}

void furniture_painting_workshop_dlg::fill_ready(const object_info& contract)
{
    child("widget_ready_for_prepare").show();
    child("time_label").set_caption(framework().formats().format_time_as_flash(to_seconds(contract.stage_length)));
    child("experience_label").set_caption(to_text(misc_functions::get_object_states_value(contract, "pick", "exp")));
    child("prepare_button_label")
        .set_label_data({coins_icon()},
            replace_fields(tr("*CityFurniturePrepare", "Prepare"), {{"value", grouped(contract.cost_buy_game)}}));

    const std::string required = misc_functions::check_requires_and_return_required(contract);
    if (!required.empty()) {
        action_button().set_button_type(city_theme_button_type::gray_buy).set_action([required] {
            framework().dialogs().show_object_required_dialog(
                city_shop_result_need_required_building_upgrade, required);
        });
        return;
    }
    action_button().set_button_type(city_theme_button_type::none).set_action([this] { put_contract(); });
}

void furniture_painting_workshop_dlg::fill_selling(const game_object& object)
{
    child("widget_furniture_is_preparing").show();
    m_countdown.start(game().time_left(object.process_end));
    m_timer_label = child("time_to_end");
    m_force_label = child("prepare_button_label");
    refresh_force_label();
    action_button().set_button_type(city_theme_button_type::none).set_action([this] { on_force_button_pressed(); });
}

void furniture_painting_workshop_dlg::fill_sold()
{
    child("widget_furniture_is_prepared").show();
    child("prepare_button_label").set_caption(tr("*CityFurnitureSellNow", "Sell"));
    action_button().set_button_type(city_theme_button_type::none).set_action([this] { pick_contract(); });
}

void furniture_painting_workshop_dlg::start_progress(const object_info& contract)
{
    child("time_to_end").show();
    if (!m_progress)
        return;
    child("progress_contener_widget").show();
    const millis remaining = m_countdown.left();
    m_progress.set_current_progress_time(contract.stage_length - remaining)
        .set_all_progress_time(contract.stage_length)
        .set_finish_callback([this] { refresh_if_state_changed(); })
        .start_animation();
}

void furniture_painting_workshop_dlg::on_timer(millis tick)
{
    if (!view()) {
        warnlog("[furniture_painting_workshop_dialog:on_timer] Warning! Invalid dialog");
        return;
    }
    if (m_countdown.step(tick))
        tick_step();
}

void furniture_painting_workshop_dlg::tick_step()
{
    if (m_timer_label && m_countdown.left() > 0) {
        m_timer_label.set_time(m_countdown.seconds_left());
        refresh_force_label();
    }
    refresh_if_state_changed();
}

void furniture_painting_workshop_dlg::refresh_force_label() const
{
    const game_object* object = get_object();
    if (!m_force_label || !object || object->object_state != object_state_working)
        return;
    const std::string text = tr("*CityFurnitureAccelerateBuilding", "Accelerate {coins_icon} {value}");
    m_force_label.set_label_data({bucks_icon()}, replace_fields(text, {{"value", force_price(*object)}}));
}

void furniture_painting_workshop_dlg::refresh_if_state_changed()
{
    const game_object* object = get_object();
    if (object && object->object_state != m_engine_state)
        update_data();
}

void furniture_painting_workshop_dlg::put_contract()
{
    game_object* object = get_object();
    if (!m_target) {
        conlog("[furniture_painting_workshop_dialog::put_contract] ERROR! contract_info is nil");
        return;
    }
    if (!object)
        return;
    if (game().coins < put_price(*m_target))
        return void(framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins));

    action_button().set_active(false);
    vorn_action_params params;
    params.contract_type_name = m_target->type_name;
    const auto refresh = guard([this] {
        action_button().set_active(true);
        update_data();
    });
    // A refused put leaves the workshop as it was; the button must work again.
    const auto unlock = guard([this] { action_button().set_active(true); });
    framework().scene_view().use_action(*object, action_load_single_contract, params, refresh, unlock);
}

void furniture_painting_workshop_dlg::on_force_button_pressed()
{
    const game_object* object = get_object();
    if (!object || object->object_state != object_state_working) {
        conlog("[furniture_painting_workshop_dialog::on_force_button_pressed] Wrong object state!");
        return;
    }
    const amount price = force_price(*object);
    if (game().gold < price)
        return void(framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold));
    if (!framework().settings_controller().gold_warning_enabled)
        return send_force_command();
    framework().dialogs().show_buy_for_tarvbucks_dialog(
        {.product = "", .price = price, .ok_callback = guard([this] { send_force_command(); })});
}

void furniture_painting_workshop_dlg::send_force_command()
{
    const game_object* object = get_object();
    if (!object)
        return;
    vorn_command command = vorn_force_contract_command(object->id(), game().room_id);
    command.append_complete_callback(guard([this] {
        if (m_progress) {
            child("time_to_end").hide();
            m_progress.force_progress();
            return;
        }
        update_data();
        action_button().set_active(true);
    }));
    command.append_error_callback(guard([this] { action_button().set_active(true); }));
    action_button().set_active(false);
    schedule(std::move(command));
}

void furniture_painting_workshop_dlg::pick_contract()
{
    game_object* object = get_object();
    if (!object)
        return;
    const object_type_id contract_id = object->scripting_object().get_contract_id();
    if (!find_info(contract_id)) {
        conlog("[furniture_painting_workshop_dialog:pick_contract] Cant find contract with id {}", contract_id);
        return;
    }
    framework().scene_view().use_action(*object, action_pick, {},
        [] {
            framework().scene_view().reset_selected_object();
            framework().windows().close_all_modals();
        },
        {});
}

} // namespace city::furniture
