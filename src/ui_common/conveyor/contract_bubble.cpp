/*
 * Looks up the contract that a bubble shows and draws it into the bubble's widgets.
 * `find_shown_contract` turns a queue entry into a contract with its product, which a caller can
 * hand to `show_working_contract`. That one puts the state, timer and force sections on the stack
 * in this order, the last only with a `force` callback.
 */
#include "ui_common/conveyor/contract_bubble.h"

#include "core/bubble_stack.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "support/throttle.h"
#include "ui_common/workshop_bubble.h"

namespace city::conveyor {

std::optional<contract_product> find_shown_contract(
    const game_object& object, queue_contract_state state, std::string_view log_prefix, shown_entry entry)
{
    const contract_list queue = get_contract_queue(object);
    const auto index =
        entry == shown_entry::last ? find_last_contract(queue, state) : find_first_contract(queue, state);
    // An id of 0 stands for no contract in that state; the lookup still runs with it, so a failure
    // is logged with id 0.
    const object_type_id id = index ? element_at(queue, *index)->id : 0;

    const object_info* contract = find_info(id);
    const auto shown = with_product(contract);
    if (!contract)
        errlog("{} ERROR! No object_info for object with type_id = {}", log_prefix, id);
    else if (!shown)
        errlog("{} ERROR! Can't get mproduce_model for contract with id = {}", log_prefix, id);
    return shown;
}

void show_working_contract(const widget& bubble_view, bubble_stack& stack, const game_object& object,
    const contract_product& working, const second_countdown& countdown, callback force)
{
    show_working_contract(
        bubble_view, stack, object, working, working.product.shop_image_path, countdown, std::move(force));
}

void show_working_contract(const widget& bubble_view, bubble_stack& stack, const game_object& object,
    const contract_product& working, std::string_view picture, const second_countdown& countdown, callback force)
{
    const widget state = stack.insert(bubble_view.child("state_widget"));
    show_product(state, picture);
    state.child("description").set_caption(working.product.description);

    stack.insert(bubble_view.child("timer_widget"));
    bubble_view.child("timer").set_time(countdown.seconds_left());
    if (!force)
        return;

    const widget button = stack.insert(bubble_view.child("force"));
    // Shared with the button's action, which outlives this call: the press compares against the
    // very price drawn here.
    const auto price = std::make_shared<force_price_label>();
    price->show(button.child("force_label"), object);
    // The id is kept instead of the reference, as the object may be gone by the press, which then
    // does nothing. With 5 shown and 7 asked now, `holds` fails and `force` does not run; with 3,
    // `ask_force` decides.
    button.set_action([price, id = object.id(), force = std::move(force)] {
        // The price may have fallen since it was shown: the force's rules say whether the gold pays the one of now.
        if (const game_object* forced = find_object(id); forced && price->holds(*forced) && ask_force(*forced))
            force();
    });
}

void show_product(const widget& section, const object_info& product)
{
    show_product(section, product.shop_image_path);
}

void show_product(const widget& section, std::string_view picture)
{
    ui_utils::set_picture(section.child("producing_texture").show(), picture);
}

} // namespace city::conveyor
