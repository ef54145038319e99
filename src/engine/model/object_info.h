#pragma once

#include "engine/model/drop.h"
#include "support/type_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

/// A configuration record that features read more of. A facet is a struct with a constructor from the record's
/// `json_view`; it is parsed on first use and kept, so a feature adds members without touching the engine.
class with_facets {
public:
    explicit with_facets(json_view source) : m_source(source) {}

    template <class Facet>
    const Facet& facet() const
    {
        const Facet* parsed = m_facets.find<Facet>();
        return parsed ? *parsed : m_facets.emplace<Facet>(m_source);
    }

private:
    friend class object_info_provider;

    json_view m_source;
    mutable type_map m_facets;
};

/// The modules that an object type names. An object class may answer otherwise.
struct object_scripts {
    std::string object_class;
    std::string bubble;
    std::string dialog;          ///< Opened by `action_show_custom_dialog`.
    name_map<std::string> pages; ///< Of the building window: page name to module.
    std::string upgrade_panel;
    std::string upgrade_cell;
};

/// What the engine keeps of an object type's states. The engine configures only the first state, by its drops.
class object_states_record {
public:
    explicit object_states_record(json_view first_state_drops) : m_first_state(first_state_drops) {}

    /// Null when the first state drops nothing.
    const drop_actions* get_drop_actions_info_for_first_state() const
    {
        return m_first_state.empty() ? nullptr : &m_first_state;
    }

private:
    drop_actions m_first_state;
};

/// The configuration of an object type: a building or one stage of it, a material, a contract. Members have the names
/// of the "object_types" data. It lasts as long as the engine.
struct object_info : with_facets {
    struct target_icon_info {
        std::string target;
        std::string name;
    };

    object_info(std::string type_name, json_view source);

    /// The title of this stage of a building: its progress text, or its description when it has none.
    const std::string& stage_name() const { return progress_text.empty() ? description : progress_text; }
    bool has_quest_tag(std::string_view tag) const;
    /// An empty `accessible_rooms` means every room.
    bool is_accessible_room(int room_id) const;
    /// Null for a type whose record gives no `drops`: it has no states.
    const object_states_record* get_states_info() const { return states ? &*states : nullptr; }
    /// The drops of the object's first state; none when it has no states or its first state drops nothing.
    const drop_actions& first_state_drops() const;
    const drop_rolls& get_drop_action_rolls(std::string_view action) const
    {
        return first_state_drops().get_drop_action_rolls(action);
    }

    std::string type_name;
    object_type_id type_id = 0;
    std::string superclass_name;
    std::string kind; ///< The engine's class of the objects, such as "vorn_buildsite_base".
    std::vector<std::string> quest_tags;
    std::string max_count_tag;
    object_scripts scripts;

    std::string description; ///< The name that the player sees.
    std::string description_text;
    std::string short_description; ///< The name where little room is left.
    std::string progress_text;
    std::string product_name;
    std::string shop_image_path;
    std::string image_path;
    std::string icon_name;
    std::string shop_department;
    std::string sub_shop_department;
    std::vector<target_icon_info> target_icon;

    std::string item_type; ///< "inventory" for what goes to the storage.
    std::string my_quests_image_name; ///< A material's picture as a quest reward.
    bool is_material = false;
    bool is_craft_material = false;
    bool is_pseudo = false;
    bool is_surrogate = false; ///< By name, only the surrogate look-up finds it.
    bool show_in_barn = true;
    bool tutorial = false;
    bool requestable = false; ///< Friends may ask for it.
    bool wishlist = false;    ///< It may go on the player's wish list for friends.
    bool apply = false;       ///< A material that is applied to a building.

    int level = 0;
    item_amounts require_material;
    std::string require_unlock;
    amount cost_buy_game = 0;
    amount cost_buy_real = 0;
    amount cost_sell_game = 0;
    amount exp = 0;

    std::string build_site;
    std::string produce;    ///< The next stage; empty at the last.
    int progress = 0;       ///< The stage's number in its build line.
    item_amounts materials; ///< What the upgrade to `produce` takes.
    amount power_consume = 0;
    amount water_consume = 0;
    amount max_population_increase = 0;

    std::vector<std::string> contracts;
    std::string produce_material;
    std::string produce_model;
    std::string produce_on;
    millis stage_length = 0;
    millis abandoned_length = 0;
    int actions = 0;

    std::optional<object_states_record> states;
    /// Room resources that move with each stored unit; a negative amount is room that the unit takes up.
    std::vector<item_amounts> additional_drop;

    std::vector<int> accessible_rooms;
    vector2 position;
    vector2 global_position;
    /// The cells that the object covers on the field, from its position.
    vector2 size{1, 1};
};

} // namespace city
