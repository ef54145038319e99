/*
 * Runs a factory page in two halves: a list of contracts to start and a queue of contracts in
 * progress. Each refresh reads the factory once through the conveyor controller, stores the
 * offered names in `m_conveyor_contracts`, then redraws both lists from that reading. Puts and
 * picks go to the controller, and their completion comes back as another refresh. Closing clears
 * the active flag and drops the countdown's callback, after which refreshes are refused.
 * Subclasses change single steps through the virtual methods.
 */
#include "competitions/event_parts/event_factory_production.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "ui_common/conveyor/contract_cell.h"
#include "ui_common/conveyor/conveyor_queue_cells.h"
#include "ui_common/conveyor/small_image.h"
#include "ui_common/price_labels.h"

namespace city::event_parts {
namespace {

/// How a building is named where something needs it: its "required_description", else its name.
struct required_description_info {
    explicit required_description_info(json_view source) : text(source["required_description"].text()) {}

    std::string text;
};

std::string get_required_description(const object_info& info)
{
    // An empty text counts as not given, so the label falls back to the object's own name.
    const std::string& text = info.facet<required_description_info>().text;
    return text.empty() ? info.description : text;
}

} // namespace

std::vector<std::string> listed_contracts(const object_info& factory)
{
    std::vector<std::string> listed;
    if (is_tutorial_mode())
        return listed;
    for (const std::string& name : factory.contracts) {
        const object_info* contract = find_info(name);
        // A name without an object info stays in the list, since only a contract known to belong
        // to the tutorial is left out. Its cell is then created but not filled.
        if (!contract || !contract->tutorial)
            listed.push_back(name);
    }
    return listed;
}

// The order matters: delegates and layout first, then the state is read, and `finish_init()` comes
// last so that an override finds both ready. Without an object nothing is loaded.
void event_factory_production_page::on_init_page()
{
    const game_object* object = get_object();
    if (m_style.marks_checked_object)
        framework().scene_view().set_checked_object_with_contracts(object);
    if (!object)
        return;
    // The delegates are bound by name ahead of the list updates below, which draw through them.
    bind_lists();
    load_content(m_style.layout);
    balance_widget(child("balance_widget_priority"))
        .set_composition(balance_composition::coins_and_gold)
        .set_use_standart_size(true)
        .layout_controls();
    contracts_spinboard().set_visible_count(m_style.contracts_visible_count).update_content();
    active_contracts_spinboard().update_content();
    if (m_style.marks_checked_object)
        child("info_button").set_action([] {});
    parent_widget().find_child("you_have_label").hide();
    parent_widget().find_child("metro_style_balance_widget").hide();

    m_conveyor.set_lock_interface(false);
    // Fills the contract names and the queue line before `finish_init()`, whose overrides may
    // depend on them.
    update_production_content();
    finish_init();
}

void event_factory_production_page::finish_init()
{
    // Only this version creates the barn animator. A subclass that replaces it without calling it
    // has none, and the base pick animation then falls back to a plain refresh.
    m_barn_animator.emplace();
    update_content();
}

bool event_factory_production_page::on_end_dialog()
{
    // A window kept open for the tutorial keeps its page working.
    if (tutorial().is_active())
        return false;
    // From here on `update_content()` refuses and a reading finds no object, so a late callback
    // cannot redraw a closing page. The countdown's callback is dropped for the same reason.
    m_is_dialog_active = false;
    m_conveyor.timer().drop_finish_callback();
    return true;
}

void event_factory_production_page::on_end_page()
{
    m_conveyor.timer().drop_finish_callback();
}

void event_factory_production_page::bind_lists()
{
    const auto create_cell = [this](const widget& list, int index, const rectangle& rect) {
        // The cell is created before its contract is looked up, so the list gets a widget for
        // every index even when the name or its product cannot be found.
        const widget cell = list.create_child(m_style.contract_cell, rect);
        const std::string* type_name = element_at(m_conveyor_contracts, index);
        if (const auto offer = conveyor::with_product(type_name ? find_info(*type_name) : nullptr))
            fill_contract_cell(cell, *offer);
        return cell;
    };
    bind_delegate("contracts_spinboard_delegate", {[this] { return count_of(m_conveyor_contracts); }, create_cell});
    bind_delegate("active_contracts_spinboard_delegate", queue_cells());
}

list_delegate event_factory_production_page::queue_cells()
{
    // The force text is translated only when the style gives a key; otherwise an empty string is
    // passed on. Taps on ready slots come back through `pick_tool()`.
    return conveyor::conveyor_queue_cells(m_conveyor,
        {.cell_layout = std::string(m_style.active_contract_cell),
            .force_product = m_style.force_product.empty() ? std::string()
                                                           : tr(m_style.force_product, m_style.force_product_default),
            .pick = [this](int index, const widget& cell) { pick_tool(index, cell); }});
}

std::vector<std::string> event_factory_production_page::offered_contracts(const object_info& factory) const
{
    // The order returned here is the order of the cells, because the list delegate uses the cell
    // index as an index into this result.
    return listed_contracts(factory);
}

void event_factory_production_page::notify_callback(const notification& event)
{
    if (event.is(events::country_state_changed))
        m_conveyor.follow_state([this] { on_state_changed(); });
}

bool event_factory_production_page::update_content()
{
    // `begin_refresh()` is tested last, so that a refresh is begun only for a page that is open
    // and attached. When any test fails nothing is redrawn, and the caller learns it from the
    // result.
    if (!m_is_dialog_active || !parent_widget().attached() || !m_conveyor.begin_refresh())
        return false;
    // The reading must come before the two list updates, as their delegates take counts and cells
    // from it.
    update_production_content();
    contracts_spinboard().update_content();
    active_contracts_spinboard().update_content();
    balance_widget(child("balance_widget_priority")).update_coins(game().coins).update_bucks(game().gold);
    return true;
}

void event_factory_production_page::update_production_content()
{
    // Cleared first, so that each early return leaves an empty list rather than the names of an
    // earlier reading.
    m_conveyor_contracts.clear();
    // One reading a refresh: the queue keeps what each reading found, and a line that is gone is read as none.
    const bool is_shown = m_is_dialog_active && parent_widget().attached();
    const game_object* object = is_shown ? get_object() : nullptr;
    // Called with null too, so that the queue line is emptied together with the contract list.
    m_conveyor.read(object);
    if (!object) {
        // A missing object is an error only while the page is shown; on a closing page it is
        // expected.
        if (is_shown)
            errlog("[{}] update_production_content: the factory is gone", module_name());
        return;
    }
    m_conveyor_contracts = offered_contracts(object->info());
    after_read(*object);
}

void event_factory_production_page::fill_contract_cell(const widget& cell, const conveyor::contract_product& offer)
{
    cell.set_tag(offer.contract.type_name).child("contract_tittle").set_caption(offer.product.description);
    // The object is tested before the requirements, so a contract shows as locked when the factory
    // is gone, even if its requirements are met.
    if (get_object() && misc_functions::check_requires(offer.contract))
        fill_available_contract(cell, offer);
    else
        fill_locked_contract(cell, offer);
}

void event_factory_production_page::fill_available_contract(const widget& cell, const conveyor::contract_product& offer)
{
    const auto put = [this, &contract = offer.contract] {
        // The quest events are handed over as a callback instead of being fired at the tap. A
        // contract tagged "bake" fires "bake:put" with a count of 1, and one with several tags
        // fires one event for each.
        m_conveyor.put_contract(contract.type_name, [&contract] {
            for (const std::string& tag : contract.quest_tags)
                framework().quests_processor().fire_event(tag + ":put", 1);
        });
    };
    conveyor::fill_available_contract(cell, offer, put, m_conveyor.offers_put(offer.contract.type_name));
    const std::string price = tr("*CityMilitaryContractPriceLabel", "{coins_icon} {value}");
    // Only the value field is filled in here: with the default text, a cost of 50 gives
    // "{coins_icon} 50", and `show_coins_text()` gets the icon field still in place.
    show_coins_text(cell.child("price").show(), replace_field(price, "value", offer.contract.cost_buy_game));
    conveyor::set_small_image(
        cell.child("contract_button").child("contract_texture").show().set_ready_progress_as_indicator(),
        offer.product);
}

void event_factory_production_page::fill_locked_contract(
    const widget& cell, const conveyor::contract_product& offer) const
{
    cell.child("contract_button").hide();
    const widget locked = cell.child("locked").show();
    conveyor::set_small_image(locked.child("contract_texture").show().set_ready_progress_as_indicator(), offer.product);

    const std::string required = misc_functions::check_requires_and_return_required(offer.contract);
    const object_info* required_info = find_info(required);
    const widget label = locked.child("required_label");
    // Three cases: an unknown requirement gives an empty name, a style with
    // `required_by_progress_text` gives the progress text, and the rest use the required
    // description or the plain name.
    const std::string named = !required_info ? ""
        : m_style.required_by_progress_text  ? required_info->progress_text
                                             : get_required_description(*required_info);
    // The label's own caption is the template. This works because each cell is newly created from
    // its layout, so the field has not been replaced yet.
    label.set_caption(replace_field(label.caption(), "required", named));
    // The name is captured by copy, since the tap comes long after this method has returned.
    cell.child("action_button").set_action([required] {
        framework().dialogs().show_object_required_dialog(city_shop_result_need_required_building_upgrade, required);
    });
    cell.child("grayscaled").show();
}

void event_factory_production_page::pick_tool(int index, const widget& cell)
{
    // The contract is read from the queue line by position, so the index must belong to the line
    // as last read. An index without a contract ends the tap below, and `may_pick()` is asked last
    // because its refusal speaks to the player.
    const std::optional<conveyor::contract_product> picked = m_conveyor.line().contract_at(index);
    if (m_conveyor.check_interface_is_locked() || !get_object() || !picked || !may_pick(index))
        return;
    // The product is taken now: once the pick is done, the queue no longer holds its contract.
    // A refused pick shows what the state has come to meanwhile.
    m_conveyor.pick_contract(
        index, "",
        [this, picked = *picked, source = conveyor::picture_of_contract(cell)] { pick_tool_animation(picked, source); },
        [this] { m_conveyor.follow_state([this] { on_state_changed(); }); });
}

void event_factory_production_page::pick_tool_animation(
    const conveyor::contract_product& /*picked*/, const std::optional<conveyor::contract_picture>& source)
{
    // Without a picture to fly or an animator to fly it, the page refreshes at once, so the pick
    // still shows.
    if (!source || !m_barn_animator) {
        update_content();
        return;
    }
    m_barn_animator_params.close_window = false;
    // The refresh is left to the animation's callback here, instead of being run directly as in
    // the branch above.
    m_barn_animator_params.callback = m_conveyor.refresh();
    m_barn_animator->set_rewards_data({source->texture_name}, {source->screen_rect});
    m_barn_animator->show_barn_update_animation(m_barn_animator_params, view());
}

} // namespace city::event_parts
