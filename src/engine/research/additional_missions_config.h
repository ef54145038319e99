#pragma once

#include "engine/model/drop.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The engine's configuration of the additional missions that a launch may fly during a research competition.
namespace city {

/// What a launch with this budget costs and earns. Its tab in the launch window is its place in the list.
struct mission_budget {
    explicit mission_budget(json_view source);

    double get_mission_probability() const { return mission_probability; }
    /// Modifier name to multiplier of the launch's competition points.
    const name_map<double>& get_drop_modifier() const { return drop_modifier; }
    /// Currency ("coins", "gold") to price; empty for a free budget.
    const item_amounts& get_cost() const { return cost; }

    double mission_probability = 0; ///< Per cent chance that an additional mission is flown.
    name_map<double> drop_modifier;
    item_amounts cost;
};

struct name_line_budgets {
    explicit name_line_budgets(json_view source);

    /// By vehicle model.
    const name_map<std::vector<mission_budget>>& get_budgets_by_model_map() const { return by_model; }

    name_map<std::vector<mission_budget>> by_model;
};

struct additional_mission_config {
    explicit additional_mission_config(json_view source);

    /// "drop": the mission's rolls. Its first certain roll of one item names the mission's own item.
    const name_map<drop_rolls>& get_rewards_drops() const { return rewards_drops; }

    name_map<drop_rolls> rewards_drops;
};

struct name_line_missions {
    explicit name_line_missions(json_view source);

    const name_map<additional_mission_config>& get_missions_by_name() const { return by_name; }
    const std::string& get_top_icon_name() const { return top_icon_name; }

    name_map<additional_mission_config> by_name;
    int sort_order = 0;        ///< Of the line's icon in the top.
    std::string top_icon_name; ///< Its icon in a player's row of the top.
};

/// Mission name to its share in per cent, for one mode ("default", or "with_bonus" while the clover is active).
using mission_shares = name_map<double>;

struct model_mission_shares {
    explicit model_mission_shares(json_view source);

    const name_map<mission_shares>& get_configured_probs_for_model() const { return by_mode; }

    name_map<mission_shares> by_mode;
};

/// The model of a name line as the windows show it.
struct name_line_model {
    explicit name_line_model(json_view source);

    std::string model_name;
    std::string icon_name;
    std::string launch_icon_name;
};

/// The clover's points bonus: its draw gives a modifier and a quantity, whose multiplier is quantity / divider.
struct clover_bonus_points {
    explicit clover_bonus_points(json_view source);

    const drop_rolls& get_rolls() const { return rolls; }

    double divider = 100;
    drop_rolls rolls;
};

/// One mechanic ("research_base", "spaceport"). Maps are walked in key order.
struct mechanic_config {
    explicit mechanic_config(json_view source);

    const std::vector<std::string>& get_name_lines_sort_order() const { return name_lines_sort_order; }
    const std::vector<std::string>& get_models_sort_order() const { return models_sort_order; }
    const name_map<std::vector<name_line_model>>& get_models_lines() const { return models_lines; }
    const name_map<name_line_missions>& get_missions() const { return missions; }
    const name_map<std::vector<std::string>>& get_missions_sort_order() const { return missions_sort_order; }
    const name_map<name_line_budgets>& get_budgets() const { return budgets; }
    /// By vehicle model.
    const name_map<model_mission_shares>& get_additional_missions() const { return additional_missions; }
    /// Null when the mechanic has no clover bonus.
    const clover_bonus_points* bonus_point() const { return bonus_points ? &*bonus_points : nullptr; }

    std::string name;
    std::int64_t competition_id = 0;    ///< The quest of the competition.
    std::string bonus_name;             ///< The clover item, counted in the storage.
    std::string bonus_buy_name;         ///< The item whose "create" buys the clover.
    std::string research_center_button; ///< The picture of the competition page's go-to button.
    std::vector<std::string> name_lines_sort_order;
    std::vector<std::string> models_sort_order;
    name_map<std::vector<name_line_model>> models_lines;
    name_map<name_line_missions> missions;
    name_map<std::vector<std::string>> missions_sort_order;
    name_map<name_line_budgets> budgets;
    name_map<model_mission_shares> additional_missions;
    std::optional<clover_bonus_points> bonus_points;
};

struct additional_missions_config {
    static constexpr std::string_view section = "additional_missions_config";

    explicit additional_missions_config(json_view source);

    const name_map<mechanic_config>& get_mechanics() const { return mechanics; }
    const mechanic_config* find_mechanic(std::string_view name) const;

    name_map<mechanic_config> mechanics;
};

/// Null when the city has none.
const additional_missions_config* get_additional_missions_config();

/// The mission names and icons of a mission item: its object info's "names" (text keys) and "icons" (textures).
struct mission_item_look {
    explicit mission_item_look(json_view source);

    const std::vector<std::string>& get_names() const { return names; }
    const std::vector<std::string>& get_icons() const { return icons; }
    bool has_look() const { return !names.empty() || !icons.empty(); }

    std::vector<std::string> names;
    std::vector<std::string> icons;
};

} // namespace city
