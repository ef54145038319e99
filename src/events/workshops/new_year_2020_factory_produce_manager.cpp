#include "events/workshops/new_year_2020_factory_produce_manager.h"

#include "core/city_utils.h"
#include "core/floating_tooltip.h"
#include "core/ui_animations.h"
#include "engine/commands/command.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/notifications.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "engine/workshops/toy_product.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "ui_common/field_reward_flight.h"

namespace city::new_year {
namespace {

constexpr std::string_view log_prefix = "[new_year_2020_factory_produce_manager] ";
constexpr event_name complete_toy_creation_event{"ny_2020_provider_id", "complete_toy_creation_event"};

} // namespace

bool produce_manager::init(std::string_view produce_type_name)
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    m_produce_type_name = std::string(produce_type_name);
    m_produce_object_info = framework().object_factory().get_object_info_by_type_name(produce_type_name);
    if (!manager) {
        errlog("{}[ init ] new year manager is nil", log_prefix);
        return false;
    }
    if (!m_produce_object_info) {
        errlog("{}[ init ] produce_object_info is nil", log_prefix);
        return false;
    }
    m_valid = true;
    return true;
}

amount produce_manager::get_roll_quantity_by_type_name(std::string_view type_name) const
{
    return m_produce_object_info ? toy_product_roll_quantity(*m_produce_object_info, type_name) : 0;
}

amount produce_manager::get_produce_quantity() const
{
    return m_produce_object_info
        ? get_roll_quantity_by_type_name(m_produce_object_info->facet<toy_product_info>().produce_item)
        : 0;
}

std::vector<std::string> produce_manager::source_material() const
{
    return m_produce_object_info ? m_produce_object_info->facet<toy_product_info>().get_consume_items()
                                 : std::vector<std::string>{};
}

std::vector<std::string> produce_manager::get_missing_materials() const
{
    return m_produce_object_info ? toy_product_missing_materials(*m_produce_object_info) : std::vector<std::string>{};
}

bool produce_manager::is_enought_material_by_type_name(std::string_view type_name) const
{
    return !m_produce_object_info || toy_product_has_material(*m_produce_object_info, type_name);
}

bool produce_manager::is_enought_material() const
{
    return get_missing_materials().empty();
}

bool produce_manager::is_enought_capacity() const
{
    return m_produce_object_info && toy_product_fits(*m_produce_object_info);
}

bool produce_manager::is_object_in_valid_state(const game_object& object, const std::vector<vorn_object_state>& states)
{
    return std::ranges::find(states, object.object_state) != states.end();
}

bool produce_manager::check_require_conditions() const
{
    return m_produce_object_info && toy_product_waiting_tag(*m_produce_object_info).empty();
}

bool produce_manager::can_create_product() const
{
    return m_produce_object_info && !toy_product_refusal(*m_produce_object_info);
}

rule_verdict produce_manager::ask_create() const
{
    return framework().cmd_processor().dry_run(new_year2020_commands::make_create_command(m_produce_type_name));
}

void produce_manager::on_create_product(object_id factory, callback on_success, callback on_error) const
{
    const std::string type_name = m_produce_type_name;
    // Copies, for the command may be answered after this manager has gone.
    const produce_manager rules = *this;
    new_year2020_commands::create_command(
        type_name,
        [rules, factory, on_success] {
            // Closes the bubble too.
            framework().scene_view().reset_selected_object();
            framework().notify_center().fire_event(complete_toy_creation_event, call_async, factory);
            city_utils::emmit_event_by_quest_tags(rules.produce_object_info(), "create", 1);
            rules.show_tooltip_for_created_product(factory);
            call_if_set(on_success);
        },
        [type_name, on_error] {
            conlog("{}create of {} failed", log_prefix, type_name);
            call_if_set(on_error);
        });
}

void produce_manager::show_tooltip() const
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager) {
        errlog("{}[ show_tooltip ] new year manager is nil", log_prefix);
        return;
    }
    const auto& conditions = m_produce_object_info
        ? m_produce_object_info->facet<toy_product_info>().required_conditions
        : decltype(toy_product_info::required_conditions){};
    const std::string tag = conditions.empty() ? "" : conditions.front().first;
    const auto required = game().get_field().get_objects_by_quest_tag(tag);
    if (required.empty()) {
        errlog("{}[ show_tooltip ] can't get required_object object", log_prefix);
        return;
    }
    const vorn_object_state state = required.front()->object_state;
    std::string text;
    if (state == object_state_abandoned)
        text = tr(
            "*NewYearFactoryTooltipStateArrived", "The airship is not unloaded - get a reward for a completed order!");
    else if (state == object_state_working)
        text = tr("*NewYearFactoryTooltipStateInProgress", "The airship fulfills a contract - wait for it to finish");
    else if (!is_enought_capacity())
        text = tr("*NewYearFactoryTooltipStateFull", "The airship is already full - run a contract!");
    if (text.empty()) {
        warnlog("{}[ show_tooltip ] unknown required_object state for showing tooltip - {}", log_prefix,
            static_cast<int>(state));
        return;
    }
    constexpr neighborhood_utils::tooltip_colors red_on_white{.font = rgba::from_bytes(211, 3, 9), .border = {}};
    const vector2 screen = size_of(framework().windows().desktop().rect());
    neighborhood_utils::show_tooltip(text, screen / 2, red_on_white,
        {.text_box = {screen.x * 2 / 3, screen.y / 10}, .outline_type = surf_font_outline_type::double_});
}

void produce_manager::show_tooltip_for_created_product(object_id factory) const
{
    game_object* object = game().get_field().get_object_by_id(factory);
    if (!object) {
        errlog("{}[ produce_manager:show_tooltip_for_created_product ] can't get factory object by object id: {}",
            log_prefix, factory);
        return;
    }
    const std::string quantity = framework().formats().format_digit_grouping(get_produce_quantity());
    const std::string description = m_produce_object_info ? m_produce_object_info->description : "";
    const std::string icon = (m_produce_object_info ? m_produce_object_info->image_path : "") + "_popup";
    vrblog("general", "{}show_tooltip_for_created_product {} {} {}", log_prefix, quantity, description, icon);
    object->set_tooltips({});
    ui_utils::drop_custom_tooltips({{"+ " + quantity + " " + description, icon}}, screen_centre_of(*object));
}

namespace new_year2020_commands {

vorn_command make_create_command(std::string_view contract_type_name)
{
    return vorn_create_command(contract_type_name, {0, 0}, false, game().room_id);
}

void create_command(std::string_view contract_type_name, callback complete_callback, callback error_callback)
{
    vorn_command command = make_create_command(contract_type_name);
    command.append_complete_callback(std::move(complete_callback)).append_error_callback(std::move(error_callback));
    schedule(std::move(command));
}

} // namespace new_year2020_commands

} // namespace city::new_year
