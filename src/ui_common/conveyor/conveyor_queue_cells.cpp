/*
 * Fills the cells of a queue from the controller's last reading and ties their buttons to the
 * controller's actions. For each cell the list calls the delegate, which builds a short-lived
 * `queue_cell`; its `fill` shows the picture and name, then branches on the contract's state to
 * removal, forcing or picking. The working cell also hands its label and progress bar to the
 * controller's timer, which keeps them current between readings.
 */
#include "ui_common/conveyor/conveyor_queue_cells.h"

#include "core/string_extensions.h"
#include "engine/quests/tutorial.h"
#include "support/containers.h"
#include "ui_common/conveyor/conveyor_controller.h"
#include "ui_common/conveyor/small_image.h"

namespace city::conveyor {
namespace {

struct queue_cell {
    conveyor_controller& conveyor;
    const conveyor_queue_style& style;
    int index;
    widget cell;

    widget button() const { return cell.child("active_contract_button"); }

    void fill() const
    {
        const queued_contract* queued = element_at(conveyor.line().contract_queue(), index);
        cell.child("empty_bg").set_visible(!queued);
        const auto shown = conveyor.line().contract_at(index);
        // An entry whose contract or product is unknown stops here with "empty_bg" hidden too.
        // Past this point `queued` is not null, because `contract_at` found an entry at the same
        // index.
        if (!shown)
            return;

        button().show();
        set_small_image(cell.child("contract_texture").set_ready_progress_as_indicator(), shown->product);
        cell.child("contract_name").set_caption(replace_all(shown->product.description, "\n", " "));
        switch (queued->state) {
        case queue_contract_state::new_: return fill_waiting();
        case queue_contract_state::work: return fill_working(shown->contract);
        case queue_contract_state::ready: return fill_ready();
        }
    }

    void fill_waiting() const
    {
        // The action outlives this `queue_cell`, so it captures the index by value and the
        // controller itself, never `this`.
        const auto remove = [&conveyor = conveyor, index = index] { conveyor.remove_contract(index); };
        button().set_action(remove);
        cell.child("remove_button").show().set_action(remove);
        cell.child("state_bg").show();
    }

    void fill_working(const object_info& contract) const
    {
        const auto force = [&conveyor = conveyor, index = index, product = style.force_product] {
            conveyor.force_contract(index, product);
        };
        button().set_action(force);
        cell.child("force_button").show().set_action(force);
        const widget price = cell.child("force_label");
        price.set_caption(replace_field(price.caption(), "value", conveyor.drawn_force_cost()));

        // Both timer calls read the time left on the countdown, so it must be set for this reading
        // before the cells are drawn. The bar's end runs the owner's refresh.
        conveyor.timer().show_time_in(cell.child("time_to_end"));
        conveyor.timer().create_contract_progress_widget(button(), contract.stage_length, conveyor.refresh());
    }

    void fill_ready() const
    {
        const auto pick = [pick = style.pick, index = index, cell = cell] { pick(index, cell); };
        button().set_color_type(lumo_substrate_color_type::blue).set_action(pick);
        // The answer dims only "to_base_button"; the large button keeps its pick action even when
        // the rules refuse.
        const bool offered = conveyor.offers_pick(index, style.pick_bonus_ids ? style.pick_bonus_ids() : "");
        cell.child("to_base_button").show().set_active(offered).set_action([pick] {
            // The tutorial hears of the touch before the pick can redraw the cell.
            tutorial().fire_event("to_base_button:touch");
            pick();
        });
        tutorial().fire_event("active_contracts:updated");
    }
};

} // namespace

list_delegate conveyor_queue_cells(conveyor_controller& conveyor, conveyor_queue_style style)
{
    // The number of cells is fixed by `usual_queue_length`, not by the line's own queue length.
    // The style is copied into the delegate, while the controller is held by reference.
    return cells_from(
        style.cell_layout, [] { return conveyor_info::usual_queue_length; },
        [&conveyor, style](int index, const widget& cell) {
            queue_cell{conveyor, style, index, cell}.fill();
        });
}

} // namespace city::conveyor
