/*
 * Shows for each half of the upgrade panel what a stage's contracts bring at best. read_contracts
 * goes through the stage's shop contracts once, gathering the flights' largest figures and the
 * best profit of the other contracts. set_resource_widget then picks one of four displays:
 * passenger flights, cargo flights, plain contracts or nothing at all. The side's name at the end
 * of each widget tag keeps the two halves apart.
 */
#include "unique_buildings/airport/city_airport_transport_upgrade.h"

#include "core/ui_utils.h"
#include "engine/collections/airport_contracts.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::size_t grouped_digits = 3;

/// The profit with the airport collection's bonus for its kind.
double with_bonus(double profit, std::string_view kind)
{
    const unique_building_controller* controller = get_unique_building_controller();
    // Without a controller, or for a contract with no kind, the profit comes back unchanged.
    return controller && !kind.empty() ? controller->increase_airport_contract_productivity(profit, kind) : profit;
}

/// What a stage's contracts bring at best.
struct stage_contracts {
    std::optional<flight_contract_record> flights; ///< Each figure the largest of all flights.
    // Set whenever `flights` is, so it can be used without a test once flights are present. It
    // supplies the kind and the cargo profit.
    const object_info* last_flight = nullptr;
    // Already holds the bonus of each contract's own kind, so it must not be raised again.
    double best_plain_profit = 0;
};

stage_contracts read_contracts(const object_info& stage)
{
    stage_contracts best;
    for (const shop_contract& entry : enum_shop_contracts(stage.type_name)) {
        const object_info* contract = framework().object_factory().get_object_info_by_type_name(entry.object_type);
        // A shop entry whose type has no object info is passed over.
        if (!contract)
            continue;
        if (const flight_contract_record* flight = get_contract_info(*contract)) {
            if (!best.flights) {
                best.flights = *flight;
            } else {
                // Each figure is compared by itself, so the result may mix flights: 500 coins with
                // 3 stops and 400 coins with 5 stops give 500 coins and 5 stops.
                best.flights->coins = std::max(best.flights->coins, flight->coins);
                best.flights->stops = std::max(best.flights->stops, flight->stops);
                best.flights->passengers = std::max(best.flights->passengers, flight->passengers);
                best.flights->resource = std::max(best.flights->resource, flight->resource);
            }
            best.last_flight = contract;
        } else {
            // The bonus is applied before comparing, because a lower price of a better raised kind
            // may win.
            const double profit = with_bonus(static_cast<double>(contract->cost_sell_game),
                contract->facet<airport_contract_info>().buff_section_name);
            best.best_plain_profit = std::max(best.best_plain_profit, profit);
        }
    }
    return best;
}

} // namespace

std::string city_airport_transport_upgrade::format_coins(double coins)
{
    std::string text = "+" + to_text(coins);
    // A text of "+1250" becomes "+1 250". One space is put in at most, so "+1250000" becomes
    // "+1250 000".
    if (text.size() > grouped_digits)
        text.insert(text.size() - grouped_digits, " ");
    return text;
}

void city_airport_transport_upgrade::fill_half(
    const object_info& stage, std::string_view suffix, std::optional<int> stage_number)
{
    // The base class fills the half first, and the contract figures are then written over its
    // widgets.
    common_upgrade_panel::fill_half(stage, suffix, stage_number);
    set_resource_widget(stage, suffix);
}

void city_airport_transport_upgrade::set_resource_widget(const object_info& stage, std::string_view side) const
{
    // Both helpers join a prefix and the side: "coins_label_" and "x" name the widget
    // "coins_label_x".
    const auto part = [&](std::string_view prefix) { return find_child(fmt::format("{}{}", prefix, side)); };
    const auto box = [&](std::string_view prefix) { return child(fmt::format("{}{}", prefix, side)); };
    const stage_contracts best = read_contracts(stage);

    // Flights decide the display whenever the stage has any; plain contracts then compete for the
    // coins alone.
    if (const auto& flights = best.flights) {
        const std::string kind = best.last_flight->facet<airport_contract_info>().buff_section_name;
        // Stops mark passenger flights. The flights' raised coins are set against the plain
        // profit, so 990 from flights and 1000 from a plain contract show 1000.
        if (flights->stops > 0) {
            part("coins_label_")
                .set_caption(format_coins(std::max(with_bonus(flights->coins, kind), best.best_plain_profit)));
            part("upper_label_").set_caption(to_text(flights->stops));
            part("lower_label_").set_caption(to_text(flights->passengers));
        } else if (flights->resource > 0) {
            // The cargo's profit is added to the coins before the bonus, which therefore raises
            // their sum.
            const double cargo = misc_functions::calc_contract_max_resources_profit(*best.last_flight);
            part("coins_label_")
                .set_caption(format_coins(std::max(with_bonus(flights->coins + cargo, kind), best.best_plain_profit)));
            part("lower_label_").set_caption(to_text(flights->resource));
            // The passengers' image turns into the cargo's and takes a new tag, so it can no
            // longer be found by its former one.
            part("passengers_image_")
                .set_texture_name(ui_utils::get_device_texture_name("minig_max"))
                .set_tag(fmt::format("resource_{}", side));
            box("upper_box_").hide();
        }
        // Flights with neither stops nor cargo also end here, with the widgets as they were.
        return;
    }
    // Plain contracts have no stops, passengers or cargo to show, so just the coins box remains.
    if (best.best_plain_profit > 0) {
        part("coins_label_").set_caption(format_coins(best.best_plain_profit));
        box("upper_box_").hide();
        box("lower_box_").hide();
        return;
    }
    // A stage with no profit to show hides all three boxes.
    for (const std::string_view hidden : {"upper_box_", "lower_box_", "coins_box_"})
        box(hidden).hide();
}

} // namespace city
