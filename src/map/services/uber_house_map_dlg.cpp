/*
 * Shows, zone by zone, the population house and the coins house with what waits in each, and two
 * progress bars with the sums. Opening the window registers two map callbacks, saves the label
 * patterns and draws the cells, noting house ids and labels in m_zones. Later changes arrive
 * through the callbacks or a country state notification; both reread the noted houses and rewrite
 * the texts instead of drawing the map again. The callbacks are removed whenever the window ends.
 */
#include "map/services/uber_house_map_dlg.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/map/map_field.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/field.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "ui_common/info_dlg_params.h"

namespace city {
namespace {

constexpr std::string_view population_kind = "population";
constexpr std::string_view coins_kind = "coins";

std::string compact(amount value)
{
    return framework().formats().format_digit_compact(value);
}

// The tag links a pressed cell to the picture that pulses: coins in zone 3 give
// "clean_house_popup_3".
std::string popup_tag(std::string_view kind, int zone)
{
    return fmt::format("{}{}", kind == population_kind ? "pick_house_popup_" : "clean_house_popup_", zone);
}

// Zone 1 carries no number in its item name: "pick_house_zone_size_x" for zone 1,
// "pick_house_zone_size_x_4" for zone 4.
std::string shop_item(std::string_view kind, int zone)
{
    const std::string_view house = kind == population_kind ? "pick_house_zone" : "clean_house_zone";
    return zone == 1 ? fmt::format("{}_size_x", house) : fmt::format("{}_size_x_{}", house, zone);
}

// A house can stand on the field and still count as not built while its bonus level is 0; it then
// gets the inactive cell.
bool is_built(const game_object* house)
{
    return house && house_info(*house).bonus_level > 0;
}

} // namespace

void uber_house_map_dlg::on_init_dialog()
{
    load_content(name);
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    get_map_field().add_notify_callbacks_for_uber_house(
        guard([this] { uber_house_pick_cb(); }), guard([this] { uber_house_clean_cb(); }));
    // The baseline for follow_houses, which takes a higher count as a sign that something was
    // collected while the window was open.
    m_gatherings_at_open = get_map_field().get_uber_house_gatherings();
    // Both patterns must be read after the content is loaded and before draw_map, because
    // write_total overwrites these same captions.
    m_population_pattern = find_child("population_progress_label").caption();
    m_coins_pattern = find_child("coins_progress_label").caption();
    draw_map();
}

void uber_house_map_dlg::on_post_init_dialog()
{
    child("info_button").set_action([this] { on_info_button_pressed(); });
}

// Meant to run once per window: fill_zone adds to m_population and m_coins without clearing them,
// so a second run would count the houses twice.
void uber_house_map_dlg::draw_map()
{
    draw_zones("uber_house_map_cell",
        [this](int zone, const widget& cell, const field_bound& record) { fill_zone(zone, cell, record); });
    write_total(population_kind, m_population, false);
    write_total(coins_kind, m_coins, false);
}

void uber_house_map_dlg::fill_zone(int zone, const widget& cell, const field_bound& record)
{
    zone_houses& entry = m_zones[zone];
    // The map field knows the two houses as "house" and "leisure", while widgets and icons use
    // "population" and "coins"; the pairs tie the names together.
    for (const auto& [key, kind] : {std::pair{"house", population_kind}, std::pair{"leisure", coins_kind}}) {
        const game_object* house = get_map_field().get_uber_house(record.field_key, key);
        if (!is_built(house)) {
            fill_house_inactive_cell(cell, house, kind, zone);
            continue;
        }
        // The id is stored rather than the pointer, so later updates can look the house up again
        // and notice that it has gone. The label is kept so that they can write to it directly.
        const widget label = fill_house_active_cell(cell, *house, kind, zone);
        (kind == population_kind ? entry.population_house : entry.coins_house) = house->id();
        (kind == population_kind ? entry.population_label : entry.coins_label) = label;
        totals& sums = kind == population_kind ? m_population : m_coins;
        const uber_house_resources waiting = resources(*house);
        // A negative amount counts as 0, so it cannot lower the sum: -1 in one house and 40 in
        // another give 40.
        sums.collected += std::max<amount>(waiting.main_resource, 0);
        sums.potential += std::max<amount>(waiting.main_resource_limit, 0);
    }
}

widget uber_house_map_dlg::fill_house_active_cell(
    const widget& cell, const game_object& house, std::string_view kind, int zone)
{
    const widget active = cell.find_child(fmt::format("{}_house_active", kind));
    if (!active)
        return {};
    active.show();
    const std::string tag = popup_tag(kind, zone);
    // The action captures the tag and id by value, since the house reference may not outlive this
    // call. The tag is resolved at the press, by which time the icon below carries it.
    active.set_action([this, tag, id = house.id()] { move_animation_marcker(tag, [id] { focus_on_object(id); }); });
    active.find_child("house_icon")
        .set_image_name(get_device_texture_name(fmt::format("icon_build_zone_{}_{}", zone, kind)));
    active.find_child(fmt::format("storage_progress_{}", house_info(house).bonus_level)).show();
    const widget label = active.find_child("resource_label");
    // With a negative amount the label keeps the text from the layout.
    if (const amount waiting = resources(house).main_resource; waiting >= 0)
        label.set_caption(compact(waiting));
    active.find_child("resource_icon").set_tag(tag);
    return label;
}

// Serves two cases: a house that stands but has no bonus level yet, and no house at all. The first
// press leads to the building, the second to its item in the shop.
void uber_house_map_dlg::fill_house_inactive_cell(
    const widget& cell, const game_object* house, std::string_view kind, int zone)
{
    const widget inactive = cell.find_child(fmt::format("{}_house_inactive", kind));
    if (!inactive)
        return;
    inactive.show();
    const std::string tag = popup_tag(kind, zone);
    // An id of 0 stands for "no house" and sends the press to the shop.
    const object_id id = house ? house->id() : 0;
    const std::string item = shop_item(kind, zone);
    inactive.set_action([this, tag, id, item] {
        move_animation_marcker(tag, [id, item] {
            if (id != 0)
                return focus_on_object(id);
            show_in_shop("rapid_collection", item);
        });
    });
    inactive.find_child("house_icon")
        .set_image_name(get_device_texture_name(fmt::format("icon_build_zone_{}_{}", zone, kind)));
    inactive.find_child("build_icon").set_tag(tag);
}

// Sets the bar and its text from the same sums: 30 collected of 120 puts the bar at a quarter. The
// text uses either the fixed "{value1} / {value2}" or the pattern saved from the layout, never the
// label's current caption, whose placeholders are already replaced.
void uber_house_map_dlg::write_total(std::string_view kind, const totals& sums, bool with_fixed_template)
{
    const widget background = find_child(fmt::format("{}_progress_bg", kind));
    background.find_child(fmt::format("{}_progress", kind))
        .set_range(0, static_cast<double>(sums.potential))
        .set_pos(static_cast<double>(sums.collected));
    const widget label = background.find_child(fmt::format("{}_progress_label", kind));
    const std::string pattern = with_fixed_template ? std::string("{value1} / {value2}")
        : kind == population_kind                   ? m_population_pattern
                                                    : m_coins_pattern;
    label.set_caption(
        replace_fields(pattern, {{"value1", compact(sums.collected)}, {"value2", compact(sums.potential)}}));
}

void uber_house_map_dlg::uber_house_pick_cb()
{
    update_uber_house_info();
}

void uber_house_map_dlg::uber_house_clean_cb()
{
    update_uber_house_info();
}

// Refreshes the label of each noted house and adds its amounts to the given totals. It does not
// reset them, so callers pass fresh ones.
void uber_house_map_dlg::read_houses(totals& population, totals& coins) const
{
    for (const auto& [zone, entry] : m_zones)
        for (const auto& [id, label, sums] : {std::tuple{entry.population_house, entry.population_label, &population},
                 std::tuple{entry.coins_house, entry.coins_label, &coins}}) {
            // The house may have disappeared since the map was drawn; it then adds nothing and its
            // label stays as it was.
            const game_object* house = id != 0 ? find_object(id) : nullptr;
            if (!house || !label)
                continue;
            const uber_house_resources waiting = resources(*house);
            // Zero is a real amount and is written. A negative one blanks the label and stays out
            // of the sum, while the limit is judged separately below.
            if (waiting.main_resource >= 0) {
                label.set_caption(compact(waiting.main_resource));
                sums->collected += waiting.main_resource;
            } else {
                label.set_caption("");
            }
            if (waiting.main_resource_limit >= 0)
                sums->potential += waiting.main_resource_limit;
        }
}

// The house labels are refreshed on each call, but a total is rewritten only when its collected
// sum differs from the last one written. A change in the limits alone does not trigger it.
void uber_house_map_dlg::update_uber_house_info()
{
    totals population;
    totals coins;
    read_houses(population, coins);
    if (population.collected != m_written_population) {
        write_total(population_kind, population, true);
        m_written_population = population.collected;
    }
    if (coins.collected != m_written_coins) {
        write_total(coins_kind, coins, true);
        m_written_coins = coins.collected;
    }
}

void uber_house_map_dlg::notify_callback(const notification& event)
{
    if (event.is(events::country_state_changed))
        follow_houses();
}

void uber_house_map_dlg::follow_houses()
{
    totals population;
    totals coins;
    read_houses(population, coins);
    // A refusal takes back the collections it undoes, and with them what they wrote: the laid-out texts stay until
    // one stands.
    const bool is_collected = get_map_field().get_uber_house_gatherings() > m_gatherings_at_open;
    write_total(population_kind, population, is_collected);
    write_total(coins_kind, coins, is_collected);
    // read_houses adds no negative amounts, so -1 can never equal a real sum. The next
    // update_uber_house_info therefore rewrites the total even if the amount has not changed.
    m_written_population = is_collected ? population.collected : -1;
    m_written_coins = is_collected ? coins.collected : -1;
}

void uber_house_map_dlg::on_info_button_pressed()
{
    info_dlg_params params;
    params.m_title = tr("*CityUberHouseInfoDialogCaption", "Quick tax and population collection");
    params.m_vector_plates = {
        {"*CityUberHouseInfoCellDescription1", "Develop the location – build infrastructure and residential buildings",
            "fast_collect_info_item_1"},
        {"*CityUberHouseInfoCellDescription2", "Build and develop management facilities", "fast_collect_info_item_2"},
        {"*CityUberHouseInfoCellDescription3", "Collect taxes and population in a single tap",
            "fast_collect_info_item_3"},
    };
    show_dialog(info_dlg_3_cells, std::move(params));
}

// Can run twice for one window, from on_end_dialog and again from end_dialog. The map field is
// looked up as a component and tested, so nothing happens when it is absent.
void uber_house_map_dlg::remove_callbacks()
{
    if (auto* zones = framework().find_component<map_field>())
        zones->remove_notify_callbacks_for_uber_house();
}

bool uber_house_map_dlg::on_end_dialog()
{
    remove_callbacks();
    return true;
}

void uber_house_map_dlg::end_dialog()
{
    // Every end of the window removes them, not only a close by the player.
    remove_callbacks();
    // The base class still has to cancel the press animation that may be running.
    service_map_dlg::end_dialog();
}

} // namespace city
