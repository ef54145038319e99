#pragma once

#include "engine/scene/buildsite.h"

namespace city {

class engine;

/// The engine's kinds of a clan room's staged building: a plain one and one whose appearance cycles.
constexpr std::string_view clans_buildsite_kind = "vorn_clans_buildsite_base";
constexpr std::string_view clans_buildsite_cycled_kind = "vorn_clans_buildsite_cycled";
/// The clan headquarters' buildsite, which draws the clan's emblem.
constexpr std::string_view neighborhood_scriptable_buildsite_kind = "city_neighborhood_scriptable_buildsite";

/// What a clan buildsite keeps beside its applied materials: the marker of its stage, which changes when the building
/// moves on, and whether a member with the right has unlocked the stage. State attributes "replaces" and
/// "build_unlocked" (true when absent).
class clans_buildsite_state final : public object_facet<clans_buildsite_state> {
public:
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    std::string replaces;
    bool m_build_unlocked = true;
    /// Units put in here that the server has not yet confirmed: by stage marker, material type id to units. Kept only
    /// while the game runs.
    std::map<std::string, std::map<object_type_id, amount>> local_materials;
};

/// A staged building of the clan's room.
class vorn_clans_buildsite_base : public vorn_buildsite_base {
public:
    const std::string& replaces() const;
    bool is_build_unlocked() const;
    /// The units put into the current stage, by material type name.
    const item_amounts& get_materials_quantity() const;
    /// Units put into a stage before the server has confirmed them; undone with the command that put them.
    void add_local_material(std::string_view stage, object_type_id material, amount quantity);
    /// Once the server has spoken of them.
    void del_local_material(std::string_view stage, object_type_id material, amount quantity);
    amount get_local_material(std::string_view stage, object_type_id material) const;
    /// The cycled kind's unlock of its stage.
    void set_build_unlocked(bool unlocked);
    /// Recomputes which picture of its cycle the building shows.
    virtual void culc_appearance_info() {}
};

class vorn_clans_buildsite_cycled : public vorn_clans_buildsite_base {};

/// The headquarters' buildsite; the clans give it its emblem.
class city_neighborhood_scriptable_buildsite : public vorn_clans_buildsite_base {};

/// The clan buildsite of an object, when it is one.
vorn_clans_buildsite_base* as_clans_buildsite(game_object& object);

void register_clans_buildsites(engine& host);

} // namespace city
