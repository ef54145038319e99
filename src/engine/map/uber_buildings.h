#pragma once

#include "engine/model/game_object.h"
#include "engine/scene/buildsite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
struct rule_verdict;

/// What a GSM tower stage or a building of the GSM collection says of itself.
struct gsm_stage_info {
    explicit gsm_stage_info(json_view source);

    /// Absent or 0 for a member of the chain that collects nothing.
    std::optional<amount> coins_limit;
    amount population_to_coins_ratio = 0;
    int stage_int = 0;
    std::optional<amount> population_picker_increase_limit;
    std::optional<amount> population_picker_increase_ratio;
};

/// The last stage of the building that the type is a stage of; the type itself when it has no chain.
const object_info* find_final_building_object(const object_info& info);
/// The object infos of that superclass, in the order of the city data.
std::vector<const object_info*> get_object_info_by_superclass(std::string_view superclass_name);

/// The coins that a GSM tower has earned and not yet given.
struct uber_telecom_state : object_facet<uber_telecom_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    amount coins_left = 0;
};

/// A stage of a GSM tower. A pick takes the coins that it is asked for, up to what the tower holds.
class vorn_uber_telecom_base : public vorn_buildsite_base {
public:
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;
};

amount coins_left(const game_object& tower);
/// The tower works: it stands and is not being built.
bool is_improve(const game_object& tower);
/// The building has a further stage to be upgraded to.
bool buildsite_produce(const game_object& building);

/// What a rapid-collection house says of itself.
struct uber_house_info {
    explicit uber_house_info(json_view source);

    int bonus_level = 0;
    std::vector<std::string> pick_params; ///< First "house" for a population house.
    std::vector<double> pick_effects;
    std::vector<double> clean_effects;
    std::string field_key; ///< The zone it stands for.
};

/// What a rapid-collection house can gather now from the buildings of its zone.
struct uber_house_resources {
    amount main_resource = 0;
    amount main_resource_limit = 0;
};

struct uber_house_state : object_facet<uber_house_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    uber_house_resources resources;
    std::vector<object_id> objects; ///< The buildings that it gathers from.
};

/// A house that gathers its zone's population ("house") or taxes ("leisure") in one tap: the command
/// "multi_pick_object" on it.
class vorn_uber_house_base : public vorn_building_base {};

/// A house whose first pick parameter is "house" gathers population; any other gathers coins.
bool is_population_house(const uber_house_info& info);
/// The residents that the city has room for: at most this much population is gathered.
amount free_population_room();
const uber_house_info& house_info(const game_object& house);
uber_house_resources resources(const game_object& house);
std::vector<object_id> objects_list(const game_object& house);
/// Ids as the wire lists them: "1,3".
std::string joined_ids(const std::vector<object_id>& ids);
/// Whether the house would gather now what it holds, from all the buildings that it lists, as its bubble offers it:
/// the rules of "multi_pick_object", asked without sending. A population house that the city has no room for is
/// refused as `refusal_kind::limit_reached`.
rule_verdict ask_gather(const game_object& house);

void register_uber_buildings(engine& host);

} // namespace city
