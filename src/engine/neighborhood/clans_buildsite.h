#pragma once

#include "engine/scene/buildsite.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;

/// The engine's kinds of a clan room's staged building: a plain one and one whose appearance cycles.
constexpr std::string_view clans_buildsite_kind = "vorn_clans_buildsite_base";
constexpr std::string_view clans_buildsite_cycled_kind = "vorn_clans_buildsite_cycled";
/// The clan headquarters' buildsite, which draws the clan's emblem.
constexpr std::string_view neighborhood_scriptable_buildsite_kind = "city_neighborhood_scriptable_buildsite";
/// The administration's order house of the clan's room.
constexpr std::string_view clans_buildsite_administration_kind = "vorn_clans_buildsite_administration";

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
    /// Once the server has spoken of them. What the server left out names no units: then nothing is forgotten.
    void del_local_material(
        std::optional<std::string_view> stage, std::optional<object_type_id> material, std::optional<amount> quantity);
    amount get_local_material(std::string_view stage, object_type_id material) const;
    /// The cycled kind's unlock of its stage.
    void set_build_unlocked(bool unlocked);
    /// Recomputes which picture of its cycle the building shows.
    virtual void culc_appearance_info() {}

    // A stage that waits to be unlocked takes no materials and is not replaced.
    bool local_proc_apply_barn(const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_buy_all_materials(
        const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_replace(const command_params& params, local_state& state, delegate_obj_info& services) override;

protected:
    void require_build_unlocked() const;
};

/// A skin of a building's last stage.
struct clans_buildsite_skin {
    explicit clans_buildsite_skin(json_view source) : name(source["name"].text()) {}
    std::string name; ///< Its texture.
};

/// What the object info of a cycled building's stage says of its pictures.
struct clans_buildsite_textures {
    explicit clans_buildsite_textures(json_view source);

    /// The skins that the last stage passes through, in order.
    std::vector<clans_buildsite_skin> last_stage;
    /// A stage's type name to the building's own picture of it.
    name_map<std::string> build_line;
};

/// What a cycled building keeps: the skin it is on and the name of its quarter. State attributes "skins_idx" and
/// "caption_name".
class clans_buildsite_cycled_state final : public object_facet<clans_buildsite_cycled_state> {
public:
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    int skins_idx = 0;
    std::string caption_name;
    /// The picture that the last appearance pass chose.
    std::string appearance;
};

/// A staged building whose last stage passes through a series of skins, each unlocked before materials go in.
class vorn_clans_buildsite_cycled : public vorn_clans_buildsite_base {
public:
    /// From 0.
    int skins_idx() const;
    const std::string& caption_name() const;
    const std::vector<clans_buildsite_skin>& get_texture_last_stage() const;
    const name_map<std::string>& get_texture_build_line() const;
    /// The building's own picture of that stage, else the stage's shop picture.
    std::string get_shop_image_path(const object_info& stage) const;
    /// Shows the skin it is on, or at an earlier stage the picture of that stage.
    void culc_appearance_info() override;
    /// At the last stage a finished skin gives way to the next one, which waits to be unlocked and counts as a new
    /// construction; after the last skin the building moves on to its next type.
    bool local_proc_replace(const command_params& params, local_state& state, delegate_obj_info& services) override;
    const std::string& appearance() const;
};

/// The administration's order house: a staged building whose orders are drawn in cells on it.
class vorn_clans_buildsite_administration : public vorn_clans_buildsite_base {};

/// A layer's tint; an absent part is answered as nothing.
struct emblem_tint {
    std::optional<double> h;
    std::optional<double> s;
    std::optional<double> l;

    bool operator==(const emblem_tint&) const = default;
};

/// One copy of the clan's emblem on the headquarters, as last drawn.
struct drawn_emblem {
    vector2 pos;
    double scale = 0;
    std::string bg_icon;
    std::string border_icon;
    std::string emblem_icon;
    emblem_tint bg_tint;
    emblem_tint border_tint;
    emblem_tint symbol_tint;

    bool operator==(const drawn_emblem&) const = default;
};

/// What the headquarters' table answers about the emblems drawn on it; placements are numbered 1 to 3.
class headquarters_emblem_answers {
public:
    virtual ~headquarters_emblem_answers() = default;

    virtual double get_emblem_x(int index) = 0;
    virtual double get_emblem_y(int index) = 0;
    virtual double get_emblem_scale(int index) = 0;
    virtual std::string get_emblem_icon() = 0;
    virtual std::string get_border_icon() = 0;
    virtual std::string get_bg_icon() = 0;
    /// Of the colour that the emblem's field `key` names.
    virtual std::optional<double> get_emblem_hue(std::string_view key) = 0;
    virtual std::optional<double> get_emblem_saturation(std::string_view key) = 0;
    virtual std::optional<double> get_emblem_lightness(std::string_view key) = 0;
    virtual bool is_check_display_rect_offsets() = 0;
};

/// The headquarters' buildsite; the clans give it its emblem.
class city_neighborhood_scriptable_buildsite : public vorn_clans_buildsite_base {
public:
    /// The number of emblem copies that it can draw.
    static constexpr int emblem_placements = 3;

    /// Asks its table for the emblems and draws them anew; a copy of scale 0 is not drawn.
    void update_emblem();
    const std::vector<drawn_emblem>& drawn_emblems() const { return m_drawn; }

private:
    std::vector<drawn_emblem> m_drawn;
};

/// The clan buildsite of an object, when it is one.
vorn_clans_buildsite_base* as_clans_buildsite(game_object& object);

void register_clans_buildsites(engine& host);

} // namespace city
