/*
 * Runs a pumping from start to finish and answers questions about the ways, build lines and stored
 * resources around it. start() records quantity, rate and duration; age() then recomputes the
 * pumped share from the station's process_end, and next_change() asks for an immediate step when
 * no time is left. The tick finally credits the resource named by pump_resource, clears the facet
 * and puts the station in standby. The station's object_state and process_end lead: the facet
 * holds copies, refreshed by follow(), while views can compute the share for a given moment
 * without changing anything.
 */
#include "engine/industry/petroleum.h"

#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/state_node.h"
#include "engine/scene/object_classes.h"
#include "support/json.h"

#include <cmath>

namespace city {

pumping_info::pumping_info(json_view source)
    : throughput(source["throughput"].text()), pump_resource(source["pump_resource"].text()),
      pump_sources(source["pump_sources"].texts()), limit_type(source["limit_type"].text()), way(source["way"].text()),
      resource_store(source["resource_store"].flag())
{
}

void resource_store_state::parse(game_object&, const state_node& node)
{
    // An absent attribute stays nullopt instead of 0, and store() leaves it out again, so a round
    // trip keeps the difference.
    const auto read = [&node](std::string_view name) -> std::optional<amount> {
        if (!node.find_attribute(name))
            return std::nullopt;
        return node.get_integer(name);
    };
    resource_count = read("resource_count");
    resource_capacity = read("resource_capacity");
}

void resource_store_state::store(const game_object&, state_node& node) const
{
    if (resource_count)
        node.set_attribute("resource_count", *resource_count);
    if (resource_capacity)
        node.set_attribute("resource_capacity", *resource_capacity);
}

void pumping_state::parse(game_object& object, const state_node& node)
{
    oil_count = node.get_integer("oil_count");
    pumped_oil = node.get_integer("pumped_oil");
    throughput = node.get_attribute("throughput", "0");
    put_override = node.get_integer("put_override");
    // Copies object_state and process_end as they stand here, so both must already be set on the
    // object when the facet is parsed.
    follow(object);
}

void pumping_state::store(const game_object&, state_node& node) const
{
    node.set_attribute("oil_count", oil_count)
        .set_attribute("pumped_oil", pumped_oil)
        .set_attribute("throughput", throughput)
        .set_attribute("put_override", put_override);
}

void pumping_state::age(game_object& object, millis)
{
    // The elapsed time is not needed: the time left comes afresh from the object, and
    // pumped_with() must see that value, not the previous one.
    follow(object);
    if (object.object_state == object_state_working)
        pumped_oil = pumped_with(m_left);
}

// Works backwards from the end: the quantity less what the remaining time would carry. With
// oil_count 100 and throughput "2.5", 10 s left means 25 under way and 75 pumped; 60 s left means
// 150 under way, clamped to 0 pumped. Rounding up counts a partly carried unit as under way: 10
// units at "0.5" with 3 s left give 1.5, so 2, and 8 pumped.
amount pumping_state::pumped_with(millis left) const
{
    const std::optional<double> rate = to_number(throughput);
    if (!rate || *rate <= 0)
        return pumped_oil;
    // What is still in the pipeline is what the time left would carry.
    const double underway = std::ceil(to_seconds(std::max<millis>(left, 0)) * *rate);
    // A damaged negative count pumps nothing.
    const amount count = std::max<amount>(oil_count, 0);
    return std::clamp<amount>(count - to_whole(underway), 0, count);
}

amount pumping_state::pumped_by_now(const game_object& station) const
{
    return pumped_at(station, game().get_server_time_msec());
}

amount pumping_state::pumped_at(const game_object& station, millis moment) const
{
    // A station that is not working has no pumping to extrapolate, so the stored count stands.
    if (station.object_state != object_state_working)
        return pumped_oil;
    return pumped_with(game().time_left_at(station.process_end, moment));
}

std::optional<millis> pumping_state::next_change() const
{
    // A pumping shorter than a second has no time left from the start, and still has to end.
    if (m_is_working && oil_count > 0 && m_left <= 0)
        return 0;
    return std::nullopt;
}

// Sets the facet alone. The caller has to put the station in the working state with a matching
// process_end, because the next follow() overwrites m_left and m_is_working from the station.
void pumping_state::start(amount total, std::string rate, millis duration)
{
    oil_count = total;
    pumped_oil = 0;
    throughput = std::move(rate);
    m_left = duration;
    m_is_working = true;
}

void pumping_state::clear()
{
    oil_count = 0;
    pumped_oil = 0;
    throughput = "0";
    m_left = 0;
    m_is_working = false;
}

void pumping_state::follow(const game_object& object)
{
    m_is_working = object.object_state == object_state_working;
    m_left = m_is_working ? object.process_end : 0;
}

vorn_action vorn_pumping_station_base::get_default_action(vorn_action_params* params)
{
    if (params)
        params->str_value = "pumping_station_page";
    return action_show_metro_style;
}

bool vorn_pumping_station_base::local_proc_do_tick(local_state& state, delegate_obj_info& services)
{
    auto* pumping = native().facet<pumping_state>();
    if (!pumping || native().object_state != object_state_working)
        return vorn_building_base::local_proc_do_tick(state, services);

    const std::string& storage = info().facet<pumping_info>().pump_resource;
    // The whole oil_count is credited, whatever pumped_oil shows, and it must be read before
    // clear() zeroes it.
    game().set_resource(storage, bounded_sum(game().get_resource(storage), pumping->oil_count));
    pumping->clear();
    native().object_state = object_state_standby;
    native().process_end = 0;
    field_changed(state, native());
    return true;
}

namespace field_ways {
namespace {

bool belongs_to(const object_info& info, std::string_view way)
{
    // A type that names no way has an empty one, which an empty query would otherwise match.
    return !way.empty() && info.facet<pumping_info>().way == way;
}

/// A part before its first stage; a buildsite part, such as a railroad segment, until its last stage.
bool is_still_a_site(const object_info& info)
{
    return info.progress <= 0 ||
        (!info.produce.empty() && framework().object_classes().is_kind_of(info.kind, "vorn_buildsite_base"));
}

} // namespace

game_field::object_list get_way_objects(std::string_view way)
{
    return field().get_objects_of_types([&](const object_info& info) { return belongs_to(info, way); });
}

std::vector<const object_info*> get_way_info(std::string_view way)
{
    std::vector<const object_info*> infos;
    for (const game_object* part : get_way_objects(way))
        infos.push_back(&part->info());
    return infos;
}

int get_full_way_size(std::string_view way)
{
    return static_cast<int>(get_way_objects(way).size());
}

// A way can be complete and still return a part here: one that is no buildsite, with progress
// above 0 and a next stage, counts as built for is_complete_railroad_way().
game_object* get_current_railroad_building_site(std::string_view way)
{
    for (game_object* part : get_way_objects(way))
        if (!part->info().produce.empty())
            return part;
    return nullptr;
}

bool is_complete_railroad_way(std::string_view way)
{
    const auto parts = get_way_info(way);
    return !parts.empty() &&
        std::ranges::none_of(parts, [](const object_info* info) { return is_still_a_site(*info); });
}

std::string get_way_throughput(std::string_view way)
{
    // Completeness also rules out a way without parts, so lowest holds a value once the loop ends.
    // Rates of "3", "1.5" and "2" give 1.5.
    if (!is_complete_railroad_way(way))
        return "";
    std::optional<double> lowest;
    for (const object_info* part : get_way_info(way)) {
        const std::optional<double> rate = to_number(part->facet<pumping_info>().throughput);
        if (!rate)
            return "";
        lowest = lowest ? std::min(*lowest, *rate) : *rate;
    }
    return to_text(*lowest);
}

} // namespace field_ways

std::vector<std::string> get_build_line_type_info(std::string_view type_name)
{
    std::vector<std::string> names;
    for (const object_info* stage : framework().object_factory().get_build_line_object_info(type_name))
        names.push_back(stage->type_name);
    return names;
}

bool is_can_be_improved(const game_object& object)
{
    const object_info* next = find_info(object.info().produce);
    return next && misc_functions::check_requires(*next);
}

game_object* find_notcomplete_object_on_field_by_quest_tag(std::string_view tag)
{
    for (game_object* object : field().get_objects_by_quest_tag(tag))
        if (!object->info().produce.empty())
            return object;
    return nullptr;
}

namespace room_resource_manager {

amount get_value(std::string_view name)
{
    return game().get_resource(name);
}

amount get_max_value(std::string_view name)
{
    if (const std::optional<amount> maximum = game().get_resource_maximum(name))
        return *maximum;
    const object_info* info = find_info(name);
    // An unknown name, or one without a limit_type, ends as capacity 0, which get_occupancy()
    // turns into 0 instead of dividing by it.
    const std::string& limit = info ? info->facet<pumping_info>().limit_type : std::string();
    return limit.empty() ? 0 : game().get_resource(limit);
}

double get_occupancy(std::string_view name)
{
    const amount capacity = get_max_value(name);
    return capacity > 0 ? static_cast<double>(get_value(name)) / static_cast<double>(capacity) : 0;
}

} // namespace room_resource_manager

void register_petroleum(engine& host)
{
    auto& classes = host.object_classes();
    classes.add_kind<vorn_pumping_station_base>(pumping_station_kind, "vorn_building_base");
    // The predicate holds a reference to the class registry, which must therefore outlive the
    // field's use of it.
    host.game().get_field().add_facet<pumping_state>(
        [&classes](const object_info& info) { return classes.is_kind_of(info.kind, pumping_station_kind); });
    host.game().get_field().add_facet<resource_store_state>(
        [](const object_info& info) { return info.facet<pumping_info>().resource_store; });
}

} // namespace city
