/*
 * Builds the buff windows for stations and trains of two collections, and the one for an airport
 * contract. The first kind is driven by a table: a two_value_receiver supplies the style, the
 * stage filter, the functions that read the figures, and the icons, while two_value_baff_info_dlg
 * runs the same steps for all four. Those steps are to find the receiver, load the frame, show its
 * own figures, add a line per contributing building and show the sum. The airport window follows
 * the same course with one value per line, but takes its total from the controller. In both,
 * load_frame has to come before any line is looked up or added.
 */
#include "unique_buildings/buffs/collection_baff_info_dlgs.h"

#include "core/ui_utils.h"
#include "engine/collections/airport_contracts.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "support/text.h"
#include "unique_buildings/airport/airport_collections_buff_infos.h"
#include "unique_buildings/collections_utils.h"

namespace city {

using figures = std::array<double, 2>;

// One row of the table behind the two-value windows. The instances below are initialised by
// position, so a change in the order of these fields has to be repeated in each of them.
struct two_value_receiver {
    // Decides where the dialog finds the receiver: a station through the placed object's id, a
    // train through the vehicle and its type.
    enum class kind { station, train };

    baff_info_style style;
    kind receiver;
    /// Whether a stage raises what this receiver has: limits for stations, production for trains.
    bool (*gives)(const unique_building_info& stage);
    /// The receiver's own figures; `resource` is the mined resource where there is one.
    figures (*own)(const object_info& receiver, const game_object* object, const std::string& resource);
    // What one building adds, in the same order and unit as own, since the dialog sums the two
    // element by element.
    figures (*added)(const unique_building_info& stage, const std::string& resource);
    std::array<std::string_view, 2> icons; ///< The first is followed by the resource where it ends in "_".
    // When false, no resource is looked up, and own and added get an empty name, which the railway
    // functions ignore.
    bool is_mining;
    // The layout loaded for each building's line; the first and the summary line belong to the
    // window's own layout.
    std::string_view line_layout;
};

namespace {

using ui_utils::get_device_texture_name;

constexpr double seconds_per_hour = 3600;

double floored(double value)
{
    return std::floor(value);
}

bool gives_limit(const unique_building_info& stage)
{
    return stage.can_increase_productivity_limit;
}

bool gives_productivity(const unique_building_info& stage)
{
    return stage.can_increase_productivity;
}

// Reads the vehicle type alone, so it serves mining and railway trains alike and the object may be
// null. Rates per second become whole amounts per hour: 0.0101 * 3600 = 36.36 is shown as 36.
figures train_own(const object_info& vehicle, const game_object*, const std::string&)
{
    const auto& figures_of = vehicle.facet<buff_receiver_info>();
    return {floored(figures_of.get_resource_productivity("resource") * seconds_per_hour),
        floored(figures_of.get_coins_productivity() * seconds_per_hour)};
}

// The one own function that reads the placed object and not its type, so station must not be null.
// The dialog ensures this by giving up on a station receiver without an object.
figures mining_station_own(const object_info&, const game_object* station, const std::string& resource)
{
    return {get_productivity_limit_with_external(*station, resource) * seconds_per_hour,
        get_productivity_limit_with_external(*station, "coins") * seconds_per_hour};
}

figures railway_station_own(const object_info& station, const game_object*, const std::string&)
{
    const auto& figures_of = station.facet<buff_receiver_info>();
    return {figures_of.get_productivity_limit("passengers") * seconds_per_hour,
        figures_of.get_productivity_limit("coins") * seconds_per_hour};
}

// Mining buildings carry their own display factor, gui_resource_multy, which is used here in place
// of the 3600 of the railway functions. Each figure is floored by itself, so the sum is built from
// the same whole numbers as the lines.
figures mining_limits(const unique_building_info& stage, const std::string& resource)
{
    return {floored(stage.get_increase_productivity_limit(resource) * stage.gui_resource_multy),
        floored(stage.get_increase_productivity_limit("coins") * stage.gui_resource_multy)};
}

figures mining_production(const unique_building_info& stage, const std::string& resource)
{
    return {floored(stage.get_increase_productivity(resource) * stage.gui_resource_multy),
        floored(stage.get_increase_productivity("coins") * stage.gui_resource_multy)};
}

figures railway_limits(const unique_building_info& stage, const std::string&)
{
    return {floored(stage.get_productivity_limit_increase("passenger") * seconds_per_hour),
        floored(stage.get_productivity_limit_increase("coins") * seconds_per_hour)};
}

figures railway_production(const unique_building_info& stage, const std::string&)
{
    return {floored(stage.get_productivity_increase("passenger") * seconds_per_hour),
        floored(stage.get_productivity_increase("coins") * seconds_per_hour)};
}

// Shared by the station and the train window, which differ only in the log prefix. It is constexpr
// because the receivers holding it are constants.
constexpr baff_info_style mining_style(std::string_view prefix)
{
    return {.collection = mining_collection,
        .layout = "mining_baff_info_dlg",
        .log_prefix = prefix,
        .hub_place_tag = "mining_center_of_unique_structures_place",
        .hub_complete_tag = "mining_center_of_unique_structures_buildsite"};
}

/// A station's mined resource: its first, unless that is coins.
std::string station_resource(const object_info& station)
{
    // {"coins", "ore"} gives "ore" and {"ore", "coins"} gives "ore" too, while {"coins"} alone
    // stays "coins". An empty list gives an empty name.
    const auto& names = station.facet<buff_receiver_info>().resource_names;
    if (names.empty())
        return "";
    return names[0] == "coins" && names.size() > 1 ? names[1] : names[0];
}

/// What the collection's production chain makes: the second chain's when it raises production, else the first's.
std::string train_resource(const unique_collection_info& collection)
{
    // Looks at the first object found for the chain's first tag. It gives null when the chain does
    // not exist, has no tags, or its tag finds no object, so both uses below test the pointer.
    const auto chain_stage = [&](std::size_t index) -> const unique_building_info* {
        if (index >= collection.chains.size() || collection.chains[index].tags.empty())
            return nullptr;
        const auto& tagged =
            framework().object_factory().get_object_info_by_quest_tag(collection.chains[index].tags[0]);
        return tagged.empty() ? nullptr : &tagged.front()->facet<unique_building_info>();
    };
    const unique_building_info* second = chain_stage(1);
    if (second && second->can_increase_productivity)
        return second->default_resource;
    const unique_building_info* first = chain_stage(0);
    return first ? first->default_resource : "";
}

// Needs a line with both value labels and both icons. The plus sign marks what a building adds;
// the receiver's own figures and the sum go without it.
void show_line(const widget& line, const figures& values, const std::array<std::string, 2>& icons, bool added)
{
    const std::string_view prefix = added ? "+" : "";
    line.find_child("baff_1_value")
        .set_caption(fmt::format("{}{}", prefix, framework().formats().format_digit_grouping_decimal(values[0])));
    line.find_child("baff_2_value")
        .set_caption(fmt::format("{}{}", prefix, framework().formats().format_digit_grouping_decimal(values[1])));
    line.find_child("baff_1_icon").set_image_name(icons[0]);
    line.find_child("baff_2_icon").set_image_name(icons[1]);
}

} // namespace

// Static storage matters in these four functions: the dialog keeps a reference to the receiver for
// its whole life, so a local value would be gone before on_init_dialog reads it.
const two_value_receiver& mining_station_receiver()
{
    static constexpr two_value_receiver receiver{mining_style("[mining_baff_info_dlg]"),
        two_value_receiver::kind::station, gives_limit, mining_station_own, mining_limits,
        {"mining_icon_up_max_", "max_coins"}, true, "mining_baff_line"};
    return receiver;
}

const two_value_receiver& mining_train_receiver()
{
    static constexpr two_value_receiver receiver{mining_style("[mining_train_baff_info_dlg]"),
        two_value_receiver::kind::train, gives_productivity, train_own, mining_production,
        {"productivity_mining_button", "coins_product_icon"}, true, "mining_baff_line"};
    return receiver;
}

const two_value_receiver& railway_station_receiver()
{
    static constexpr two_value_receiver receiver{
        {.collection = railway_collection, .layout = "railway_baff_info_dlg", .log_prefix = "[railway_baff_info_dlg]"},
        two_value_receiver::kind::station, gives_limit, railway_station_own, railway_limits,
        {"max_passenger", "max_coins"}, false, "railway_baff_line"};
    return receiver;
}

const two_value_receiver& railway_train_receiver()
{
    static constexpr two_value_receiver receiver{{.collection = railway_collection,
                                                     .layout = "railway_train_baff_info_dlg",
                                                     .log_prefix = "[railway_train_baff_info_dlg]"},
        two_value_receiver::kind::train, gives_productivity, train_own, railway_production,
        {"resource_product_icon_normal_passenger", "coins_product_icon"}, false, "railway_train_baff_line"};
    return receiver;
}

two_value_baff_info_dlg::two_value_baff_info_dlg(const two_value_receiver& receiver)
    : baff_info_dlg(receiver.style), m_receiver(receiver)
{
}

// Everything that can be missing is checked before load_frame, so a window that gives up has
// loaded no frame. After the checks, receiver and buildings are valid, while station stays null
// for trains.
void two_value_baff_info_dlg::on_init_dialog()
{
    const game_object* station = nullptr;
    const object_info* receiver = nullptr;
    std::string title;
    if (m_receiver.receiver == two_value_receiver::kind::station) {
        station = object ? field().get_object_by_id(*object) : nullptr;
        if (!station)
            return give_up("object is nil");
        receiver = &station->info();
        title = receiver->description;
    } else {
        if (!vehicle)
            return give_up("vehicle is nil");
        // The vehicle's figures belong to its type, found by bus_id; the title is the vehicle's
        // own name, where a station uses its type's description.
        receiver = framework().object_factory().get_object_info_by_type_id(vehicle->bus_id);
        if (!receiver)
            return give_up(fmt::format("object_info is nil for vehicle {}", vehicle->bus_id));
        title = vehicle->name;
    }
    const unique_collection_info* buildings = collection();
    if (!buildings)
        return give_up(fmt::format("{} is empty", style().collection));
    load_frame(title);

    // A mining station names its resource itself, whereas a train takes it from the collection's
    // chains.
    const std::string resource = !m_receiver.is_mining             ? ""
        : m_receiver.receiver == two_value_receiver::kind::station ? station_resource(*receiver)
                                                                   : train_resource(*buildings);
    const std::string first_icon(m_receiver.icons[0]);
    // With the resource "coal", "mining_icon_up_max_" becomes "mining_icon_up_max_coal". A name
    // without the trailing underscore is used as it is.
    const std::array<std::string, 2> icons = {
        get_device_texture_name(first_icon.ends_with('_') ? first_icon + resource : first_icon),
        get_device_texture_name(m_receiver.icons[1])};

    // Starts as the receiver's own figures and grows with each line. Own {1800, 3600} and one
    // building adding {360, 72} end as {2160, 3672} in the summary.
    figures total = m_receiver.own(*receiver, station, resource);
    show_line(find_child("productivity_baff_line"), total, icons, false);
    const auto gives = [this](const unique_building_info& stage) { return m_receiver.gives(stage); };
    for (const object_info* stage : get_baff_stages(*buildings, gives)) {
        const figures added = m_receiver.added(stage->facet<unique_building_info>(), resource);
        total = {total[0] + added[0], total[1] + added[1]};
        show_line(add_baff_line(m_receiver.line_layout, *stage), added, icons, true);
    }
    show_line(find_child("summ_baff_line"), total, icons, false);
    // Fitting comes last, once all building lines have been added.
    fit_to_lines(find_child("productivity_baff_line"));
}

airport_contract_baff_info_dlg::airport_contract_baff_info_dlg()
    : baff_info_dlg({.collection = airport_collection,
          .layout = "airport_contract_baff_info_dlg",
          .log_prefix = "[airport_contract_baff_info_dlg]"})
{
}

void airport_contract_baff_info_dlg::on_init_dialog()
{
    if (contract_type_name.empty())
        return give_up("contract_type_name is nil");
    const object_info* contract = framework().object_factory().get_object_info_by_type_name(contract_type_name);
    if (!contract)
        return give_up("contract_info is nil");
    const unique_collection_info* buildings = collection();
    if (!buildings)
        return give_up("airport_collection is empty");
    const unique_building_controller* controller = get_unique_building_controller();
    if (!controller)
        return give_up("unique_controller is empty");
    load_frame(contract->description);

    // The contract's selling price stands in when there is no flight record. With a record, a
    // flight with stops counts its coins only, and one without stops adds the most its resources
    // can bring.
    double profit = static_cast<double>(contract->cost_sell_game);
    if (const flight_contract_record* flight = get_contract_info(*contract))
        profit = flight->stops > 0 ? flight->coins
                                   : flight->coins + misc_functions::calc_contract_max_resources_profit(*contract);
    const std::string kind = contract->facet<airport_contract_info>().buff_section_name;
    // A kind that is not in the airport table keeps the title given by the layout.
    if (const airport_buff_info* known = find_airport_buff_info(kind))
        find_child("baff_1_title").set_caption(tr(known->text, "Commercial contracts profit:"));

    configure_line(find_child("points_baff_line"), framework().formats().format_digit_grouping_decimal(profit), kind);
    const auto gives = [&kind](
                           const unique_building_info& stage) { return stage.can_increase_contracts_with_type(kind); };
    for (const object_info* stage : get_baff_stages(*buildings, gives)) {
        const double percent =
            stage->facet<unique_building_info>().get_contract_productivity_increase_for_contract_type(kind);
        // Here the increase is in percent, not a fraction: 15 on a profit of 1000 gives "+150",
        // and on 250 it gives "+37.5". The decimal appears only when the bonus is not whole.
        const double bonus = profit * percent / 100;
        const widget line = add_baff_line("airport_contract_baff_line", *stage);
        configure_line(line,
            bonus == std::floor(bonus) ? fmt::format("+{}", to_whole(bonus)) : fmt::format("+{:.1f}", bonus), kind);
        // The percent is cut, not rounded, to suit the whole-number format: 12.5 is shown as
        // "(+12%)", though the bonus beside it uses the full 12.5.
        line.find_child("baff_1_percent").set_caption(format_checked("(+%d%%)", {to_whole(std::trunc(percent))}));
    }
    // The controller computes the total from the unbuffed profit, so it is not the sum of the
    // lines above and their rounding does not affect it.
    configure_line(find_child("summ_baff_line"),
        framework().formats().format_digit_grouping_decimal(
            controller->increase_airport_contract_productivity(profit, kind)),
        kind);
    align_icons();
    fit_to_lines(find_child("points_baff_line"));
}

// Writes the value first, then sets the icon if the kind is known. The offset is relative to the
// icon's present place, so a line should be configured once; a second call would move the icon
// further.
void airport_contract_baff_info_dlg::configure_line(const widget& line, std::string_view value, std::string_view kind)
{
    configure_baff_line(line, value);
    if (const airport_buff_info* known = find_airport_buff_info(kind))
        line.find_child("baff_1_icon")
            .set_image_name(ui_utils::get_texture_name(known->image))
            .move_by({known->offset, 0});
}

} // namespace city
