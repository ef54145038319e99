/*
 * Speeds up a contract that is in work, for tarvbucks or for the items of its "force" drop. choose
 * picks the way of paying, and both kinds end in force_contract, which sends the command. The
 * answer starts a chain: run_progress_out drives the bar to its end, and the bar's end has
 * pick_forced_product take the goods. Each link passes the dialog's guard and holds a shared
 * pointer to the logic, so the logic must already be owned by a shared_ptr when try_force is
 * called.
 */
#include "craft/production/force_contract_logic.h"

#include "core/ui_dialogs.h"
#include "craft/factories/craft_objects_commands.h"
#include "craft/production/produce_dlg_base.h"
#include "craft/production/production_utils.h"
#include "engine/craft/craft_info.h"
#include "engine/craft/craft_object_base.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/progress.h"

namespace city::craft {
namespace {

bool has_const_force(const object_info& contract)
{
    return contract.facet<craft_contract_info>().has_const_force();
}

/// None for a contract that is forced for items.
std::optional<amount> get_force_algorithm_cost(const object_info& contract)
{
    return find_gold_price(contract.get_drop_action_rolls("force"));
}

/// In tarvbucks, as of a moment of the server's clock.
amount force_cost(const craft_slot* slot, millis moment)
{
    if (!slot || !slot->contract())
        return 0;
    // A constant force costs the same whatever time is left, so moment plays no part in this
    // branch.
    if (has_const_force(*slot->contract()))
        return get_force_algorithm_cost(*slot->contract()).value_or(0);
    // The price follows the time left at the given moment, so the label, priced at the last timer
    // step, and a purchase priced now can differ.
    return misc_functions::get_action_cost("contract_force", game().time_left_at(slot->process_end, moment));
}

/// In tarvbucks, as of now.
amount force_cost(const craft_slot* slot)
{
    return force_cost(slot, game().get_server_time_msec());
}

void show_price(const widget& cell, amount price)
{
    cell.child("active_contract_force_button_label").show().set_caption(gold_price_text(price));
}

/// Paid for with the items of the contract's "force" drop, which the command checks and takes.
class force_contract_drop_logic final : public force_contract_logic {
public:
    using force_contract_logic::force_contract_logic;

    void show_batton_label() const override
    {
        m_cell.child("active_contract_button_label").show().set_caption(tr("*CraftContractForce", "Force"));
    }

    void try_force() const override { force_contract(); }
};

class force_contract_gold_logic final : public force_contract_logic {
public:
    using force_contract_logic::force_contract_logic;

    void show_batton_label() const override
    {
        show_price(m_cell, force_cost(m_owner.find_slot(m_idx), m_owner.stepped_at()));
    }

    void try_force() const override
    {
        // A callable rather than a number: it is called once for the price to show and handed on
        // so that the price can be asked for again. The guard covers the dialog's life and keep
        // covers this object's; after the dialog's end the answer is 0.
        const auto price_now = m_owner.guard_or(
            amount{0}, [this, keep = shared_from_this()] { return force_cost(m_owner.find_slot(m_idx)); });
        ui_utils::show_buy_at_shown_price(price_now(), price_now,
            m_owner.guard([this, keep = shared_from_this()] { force_contract(); }),
            m_owner.guard([this, keep = shared_from_this()] { show_batton_label(); }),
            tr("*CityBuyForceContractForTarvbucks", "contract acceleration"));
    }
};

} // namespace

std::shared_ptr<force_contract_logic> force_contract_logic::choose(
    produce_dlg_base& owner, const widget& cell, int idx, const object_info& contract)
{
    // Only a constant force without a gold price is paid in items. A constant force with a gold
    // price, and one priced by the time left, both go to the gold logic.
    if (has_const_force(contract) && !get_force_algorithm_cost(contract))
        return std::make_shared<force_contract_drop_logic>(owner, cell, idx);
    return std::make_shared<force_contract_gold_logic>(owner, cell, idx);
}

void force_contract_logic::force_contract() const
{
    // The slot is looked up at the last moment, since the contract may have finished or gone while
    // the player was deciding.
    const craft_slot* slot = m_owner.find_slot(m_idx);
    if (!slot || slot->state() != queue_contract_state::work)
        return;
    // Without its action the button cannot send a second force while the answer is on its way.
    m_cell.child("active_contract_button").set_action({});
    // Noted before the command goes out, so that a redraw from here on finds the cell listed and
    // leaves its bar alone.
    m_owner.keep_forced_cell(m_idx, m_cell);
    craft_objects_commands::craft_force_contract(*m_owner.current_object(), m_idx,
        {.complete_callback = m_owner.guard([self = shared_from_this()] { self->run_progress_out(); })});
    m_owner.take_own_change();
}

void force_contract_logic::run_progress_out() const
{
    const progress_widget progress(m_cell.child("progress_widget"));
    // The tutorial has a step of its own for taking the product.
    if (!is_tutorial_mode())
        progress.set_finish_callback(m_owner.guard([self = shared_from_this()] { self->pick_forced_product(); }));
    // The finish callback has to be in place before the bar is driven to its end, or the end could
    // pass without the pick.
    progress.force_progress();
}

void force_contract_logic::pick_forced_product() const
{
    // The redraw comes first, and the slot is looked up only after it. If the storage is full, the
    // goods stay in the slot, which has then just been drawn as it stands.
    m_owner.update_active_contract(m_idx);
    const craft_slot* slot = m_owner.find_slot(m_idx);
    if (!slot || craft_objects_commands::is_craft_storage_full(slot->contract_id))
        return;
    craft_objects_commands::craft_pick_contract(
        *m_owner.current_object(), m_idx, {.complete_callback = m_owner.redraw_later(m_idx)});
    m_owner.take_own_change();
}

void update_force_button_label(const craft_slot& slot, const widget& cell)
{
    // Contracts paid for in items have a constant force too, so no price is ever written over
    // their button by this path.
    if (slot.contract() && !has_const_force(*slot.contract()))
        cell.child("active_contract_force_button_label").set_caption(gold_price_text(force_cost(&slot)));
}

} // namespace city::craft
