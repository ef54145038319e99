#pragma once

#include "engine/model/field.h"
#include "engine/scene/scriptable_game_object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
struct object_info;

/// The kind of the pumping station: it moves oil from its sources into the oil storage.
constexpr std::string_view pumping_station_kind = "vorn_pumping_station_base";

/// What a pumping station type, a pipeline part or a resource names about pumping.
struct pumping_info {
    explicit pumping_info(json_view source);

    /// Oil units per second, as decimal text; empty when the type names none.
    std::string throughput;
    /// The resource that the station fills.
    std::string pump_resource;
    /// Of the resource that a station fills: the sources that may feed it.
    std::vector<std::string> pump_sources;
    /// Of a stored resource: the resource whose count is its capacity.
    std::string limit_type;
    /// The field's way that a part belongs to, such as "pipeline".
    std::string way;
    /// A building that holds oil: the reserve terminal and the oil storage.
    bool resource_store = false;
};

/// What a building that holds oil reports: the count and the capacity.
struct resource_store_state : object_facet<resource_store_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    std::optional<amount> resource_count;
    std::optional<amount> resource_capacity;
};

/// What a pumping station keeps while it pumps.
struct pumping_state : object_facet<pumping_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;
    void age(game_object& object, millis delta) override;
    std::optional<millis> next_change() const override;

    /// A pumping begins that lasts `duration`.
    void start(amount total, std::string rate, millis duration);
    void clear();
    /// Of the quantity, what has reached the pipeline's end by now. `pumped_oil` stands as of the station's last update;
    /// what shows the pumping moves on with the time left, whenever the station was last updated.
    amount pumped_by_now(const game_object& station) const;
    /// The same as of a moment of the server's clock: what a view drew at its last timer step.
    amount pumped_at(const game_object& station, millis moment) const;

    amount oil_count = 0;  ///< The quantity of the running pumping.
    amount pumped_oil = 0; ///< Of that, what has reached the pipeline's end.
    std::string throughput = "0";
    /// Replaces the computed pumping time in the tutorial when above 0.
    millis put_override = 0;

private:
    void follow(const game_object& object);
    /// What has reached the pipeline's end with `left` still to run; `pumped_oil` where the throughput pumps nothing.
    amount pumped_with(millis left) const;

    millis m_left = 0; ///< The station's `process_end` as last seen.
    bool m_is_working = false;
};

/// Ends a pumping as its time runs out: the storage gains the whole quantity and the station stands by.
class vorn_pumping_station_base : public vorn_building_base {
public:
    /// The station's window on its pumping page: it takes no contracts.
    vorn_action get_default_action(vorn_action_params* params) override;
    bool local_proc_do_tick(local_state& state, delegate_obj_info& services) override;
};

/// The field's ways: chains of parts that the player builds, such as the pipeline. A part belongs to the way that its
/// type names, and the parts are listed in id order.
namespace field_ways {

std::vector<const object_info*> get_way_info(std::string_view way);
game_field::object_list get_way_objects(std::string_view way);
/// The number of its parts.
int get_full_way_size(std::string_view way);
/// Every part of it stands and none is a site still to be built: a buildsite part is one until its last stage.
bool is_complete_railroad_way(std::string_view way);
/// The first part, in id order, that has a stage still to come; null when every part is at its last.
game_object* get_current_railroad_building_site(std::string_view way);
/// The lowest throughput of its parts, as text; empty while it is not complete or a part names none.
std::string get_way_throughput(std::string_view way);

} // namespace field_ways

/// The type names of the stages of the type's build line, first to last.
std::vector<std::string> get_build_line_type_info(std::string_view type_name);
/// The object has a next stage and what that stage requires stands.
bool is_can_be_improved(const game_object& object);
/// A field object with the tag that has not reached the last stage of its build line; null when none.
game_object* find_notcomplete_object_on_field_by_quest_tag(std::string_view tag);

/// The room's stored resources with their capacities.
namespace room_resource_manager {

amount get_value(std::string_view name);
/// The resource's maximum; without one, the count of the resource that its type names as `limit_type`.
amount get_max_value(std::string_view name);
/// The share of the capacity that is taken, 0 to 1; 0 without a capacity.
double get_occupancy(std::string_view name);

} // namespace room_resource_manager

void register_petroleum(engine& host);

} // namespace city
