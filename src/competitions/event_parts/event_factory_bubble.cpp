#include "competitions/event_parts/event_factory_bubble.h"

#include "core/bubble_stack.h"
#include "core/ui_utils.h"
#include "core/upgrade_caption.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "ui_common/price_labels.h"

namespace city::event_parts {

struct shown_contract {
    const object_info& contract;
    const object_info& product;
};

namespace {

constexpr double section_spacing = 3;

void show_product(const widget& section, const object_info& product)
{
    ui_utils::set_picture(section.child("producing_texture").show(), product.shop_image_path);
}

} // namespace

void event_factory_bubble::set_content()
{
    load_content(m_style.layout);
    const game_object* object = get_object();
    if (!object)
        return;
    m_countdown.start(object->time_left());

    bubble_stack stack(view(), section_spacing);
    stack.add(child("caption")).set_caption(object->info().description);
    const bool can_put = misc_functions::object_has_avaliable_contracts(*object);
    if (fill_state(*object, stack, can_put))
        fill_buttons(*object, stack, can_put);
}

std::optional<shown_contract> event_factory_bubble::find_shown(
    const game_object& object, queue_contract_state state) const
{
    const contract_list queue = get_contract_queue(object);
    const auto index = find_last_contract(queue, state);
    const object_type_id id = index ? element_at(queue, *index)->id : 0;
    const object_info* contract = find_info(id);
    if (!contract) {
        errlog("[{}] [set_content] ERROR! No object_info for object with type_id = {}", m_style.log_name, id);
        return std::nullopt;
    }
    const object_info* product = find_info(contract->produce_model);
    if (!product) {
        errlog("[{}] [set_content] ERROR! Can't get mproduce_model for contract with id = {}", m_style.log_name, id);
        return std::nullopt;
    }
    return shown_contract{*contract, *product};
}

bool event_factory_bubble::fill_state(const game_object& object, bubble_stack& stack, bool can_put)
{
    if (object.object_state == object_state_working)
        return fill_working(object, stack);
    if (object.object_state == object_state_abandoned)
        return fill_ready(object, stack);
    if (can_put)
        stack.insert(child("standby_widget"));
    return true;
}

bool event_factory_bubble::fill_working(const game_object& object, bubble_stack& stack)
{
    const auto working = find_shown(object, queue_contract_state::work);
    if (!working)
        return false;
    const widget state = stack.insert(child("state_widget"));
    show_product(state, working->product);
    state.child("description").set_caption(working->product.description);

    stack.insert(child("timer_widget"));
    child("timer").set_time(m_countdown.seconds_left());

    const amount price = misc_functions::get_contract_force_cost_helper(working->contract, object.time_left());
    const widget force = stack.insert(child("force"));
    show_force_price(force.child("force_label"), price, "Force  {tb_icon}{value}");
    force.set_action([this, price] {
        if (framework().dialogs().check_enough_bucks(shop_result_need_more_gold, price))
            use_action(action_force_contract, create_action_params());
    });
    return true;
}

bool event_factory_bubble::fill_ready(const game_object& object, bubble_stack& stack)
{
    const auto ready = find_shown(object, queue_contract_state::ready);
    if (!ready)
        return false;
    show_product(stack.insert(child("ready_widget")), ready->product);
    // The take button moves down with the bubble's growth for it.
    const widget take = stack.add(child("take").show());
    stack.vertical_size_correction(take, true);
    take.set_action([this] { use_action(action_pick); });
    return true;
}

void event_factory_bubble::fill_buttons(const game_object& object, bubble_stack& stack, bool can_put)
{
    const widget production = stack.add(child("production"));
    production.set_action([this] {
        vorn_action_params params = create_action_params();
        params.str_value = "build";
        use_action(action_show_metro_style, params);
    });
    if (!can_put)
        stack.remove(production);

    const widget upgrade = child("upgrade").set_action([this] {
        vorn_action_params params = create_action_params();
        params.str_value = std::string(metro_style_upgrade_page);
        use_action(action_show_metro_style, params);
    });
    upgrade.child("upgrade_label").set_caption(get_upgrade_caption(object));
    if (object.info().produce.empty())
        stack.remove(upgrade);
}

void event_factory_bubble::on_timer(millis tick)
{
    if (m_countdown.step(tick))
        child("timer").set_time(m_countdown.seconds_left());
}

} // namespace city::event_parts
