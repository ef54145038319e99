/*
 * Keeps the extra state of a clan room's staged buildings and puts a lock, and for the cycled kind
 * a series of skins, on top of the ordinary buildsite commands. That state lives in two facets of
 * the game object, read through `native()` with defaults when the facet is missing. Changes to the
 * lock, the skin or the units go through `field().touch(native())` and the object it returns.
 * Barn, buy-all and replace commands test the lock before the base command runs. The headquarters
 * kind instead rebuilds a list of emblem copies from its table's answers.
 * `register_clans_buildsites` ties the kinds and facets to the engine.
 */
#include "engine/neighborhood/clans_buildsite.h"

#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/scene/object_classes.h"
#include "support/containers.h"

namespace city {
namespace {

bool is_clans_buildsite(const object_info& info)
{
    return framework().object_classes().is_kind_of(info.kind, clans_buildsite_kind);
}

/// A last stage may be a plain building that keeps the buildsite's class: it has no stage of its own and reads as a
/// fresh one.
const clans_buildsite_state& stage_of(const game_object& object)
{
    // Shared and constant, because callers hand out references into it. Its defaults make a
    // building without the facet read as unlocked, with an empty marker and no local units.
    static const clans_buildsite_state none;
    const auto* state = object.facet<clans_buildsite_state>();
    return state ? *state : none;
}

} // namespace

void clans_buildsite_state::parse(game_object& /*object*/, const state_node& node)
{
    replaces = node.get_attribute("replaces");
    m_build_unlocked = node.get_flag("build_unlocked", true);
}

void clans_buildsite_state::store(const game_object& /*object*/, state_node& node) const
{
    // Only values that differ from what `parse` assumes are written, so a fresh unlocked stage
    // adds no attributes.
    if (!replaces.empty())
        node.set_attribute("replaces", replaces);
    if (!m_build_unlocked)
        node.set_attribute("build_unlocked", false);
}

const std::string& vorn_clans_buildsite_base::replaces() const
{
    return stage_of(native()).replaces;
}

bool vorn_clans_buildsite_base::is_build_unlocked() const
{
    return stage_of(native()).m_build_unlocked;
}

const item_amounts& vorn_clans_buildsite_base::get_materials_quantity() const
{
    // Counts only what the object itself has applied; units still waiting for the server are kept
    // apart and come from `get_local_material`.
    return native().applied_materials;
}

void vorn_clans_buildsite_base::add_local_material(std::string_view stage, object_type_id material, amount quantity)
{
    if (!native().facet<clans_buildsite_state>())
        return;
    game_object& building = field().touch(native());
    // Both map levels are created on first use and repeated calls add up: 3 units and then 2 of
    // one material under one marker give 5.
    building.facet<clans_buildsite_state>()->local_materials[std::string(stage)][material] += quantity;
}

void vorn_clans_buildsite_base::del_local_material(
    std::optional<std::string_view> stage, std::optional<object_type_id> material, std::optional<amount> quantity)
{
    if (!stage || !material || !quantity || !native().facet<clans_buildsite_state>())
        return;
    game_object& building = field().touch(native());
    auto& by_stage = building.facet<clans_buildsite_state>()->local_materials;
    const auto found_stage = by_stage.find(std::string(*stage));
    if (found_stage == by_stage.end())
        return;
    const auto found = found_stage->second.find(*material);
    if (found == found_stage->second.end())
        return;
    found->second -= *quantity;
    // Taking away more than is held drops the entry instead of leaving a negative count: 2 held
    // less 3 reads as 0 afterwards. An emptied stage goes too, so markers of past stages don't
    // pile up.
    if (found->second <= 0)
        found_stage->second.erase(found);
    if (found_stage->second.empty())
        by_stage.erase(found_stage);
}

amount vorn_clans_buildsite_base::get_local_material(std::string_view stage, object_type_id material) const
{
    const auto& by_stage = stage_of(native()).local_materials;
    const auto found_stage = by_stage.find(std::string(stage));
    if (found_stage == by_stage.end())
        return 0;
    const auto found = found_stage->second.find(material);
    return found == found_stage->second.end() ? 0 : found->second;
}

void vorn_clans_buildsite_base::set_build_unlocked(bool unlocked)
{
    // Without the facet there is nothing to lock, and the call is ignored.
    if (native().facet<clans_buildsite_state>())
        field().touch(native()).facet<clans_buildsite_state>()->m_build_unlocked = unlocked;
}

void vorn_clans_buildsite_base::require_build_unlocked() const
{
    // The commands test no result of this, so `fail` is what keeps a locked stage from reaching
    // the base command.
    if (!is_build_unlocked())
        fail("cycled build is not unlocked {}", native().id());
}

bool vorn_clans_buildsite_base::local_proc_apply_barn(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    require_build_unlocked();
    return vorn_buildsite_base::local_proc_apply_barn(params, state, services);
}

bool vorn_clans_buildsite_base::local_proc_buy_all_materials(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    require_build_unlocked();
    return vorn_buildsite_base::local_proc_buy_all_materials(params, state, services);
}

bool vorn_clans_buildsite_base::local_proc_replace(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    require_build_unlocked();
    return vorn_buildsite_base::local_proc_replace(params, state, services);
}

clans_buildsite_textures::clans_buildsite_textures(json_view source)
    : last_stage(source["last_stage_skins"].records<clans_buildsite_skin>())
{
    for (const auto& [stage, picture] : source["build_line_textures"].members())
        build_line.emplace(stage, picture.text());
}

void clans_buildsite_cycled_state::parse(game_object& /*object*/, const state_node& node)
{
    // A skin is one of a handful; anything else is damaged and reads as the first.
    constexpr std::int64_t most_skins = 1000;
    const std::int64_t skin = node.get_integer("skins_idx");
    // The range is tested on the 64-bit value, before narrowing, so that a huge number can't wrap
    // into a plausible index. 999 is kept; -1 and 1000 both become 0.
    skins_idx = skin >= 0 && skin < most_skins ? static_cast<int>(skin) : 0;
    caption_name = node.get_attribute("caption_name");
}

void clans_buildsite_cycled_state::store(const game_object& /*object*/, state_node& node) const
{
    if (skins_idx != 0)
        node.set_attribute("skins_idx", std::to_string(skins_idx));
    if (!caption_name.empty())
        node.set_attribute("caption_name", caption_name);
}

// A class of this kind may also serve a plain staged building, which has none of a cycled one's state.

int vorn_clans_buildsite_cycled::skins_idx() const
{
    const auto* state = native().facet<clans_buildsite_cycled_state>();
    return state ? state->skins_idx : 0;
}

const std::string& vorn_clans_buildsite_cycled::caption_name() const
{
    static const std::string none;
    const auto* state = native().facet<clans_buildsite_cycled_state>();
    return state ? state->caption_name : none;
}

const std::vector<clans_buildsite_skin>& vorn_clans_buildsite_cycled::get_texture_last_stage() const
{
    return info().facet<clans_buildsite_textures>().last_stage;
}

const name_map<std::string>& vorn_clans_buildsite_cycled::get_texture_build_line() const
{
    return info().facet<clans_buildsite_textures>().build_line;
}

std::string vorn_clans_buildsite_cycled::get_shop_image_path(const object_info& stage) const
{
    // The building's own pictures are looked up by the stage's type name, so one building can give
    // a picture for another stage of its line as well as for its current one.
    const std::string* own = find_in(get_texture_build_line(), stage.type_name);
    return own ? *own : stage.shop_image_path;
}

void vorn_clans_buildsite_cycled::culc_appearance_info()
{
    auto* state = native().facet<clans_buildsite_cycled_state>();
    if (!state)
        return;
    const auto& skins = get_texture_last_stage();
    const int index = skins_idx();
    // With two skins, index 1 shows the second. Index 2, or an empty skin list, falls back to the
    // stage picture, so a saved index beyond the configured list is never used to read it.
    std::string picture =
        index >= 0 && index < static_cast<int>(skins.size()) ? skins[index].name : get_shop_image_path(info());
    // The picture is derived and `store` leaves it out, so it has to be computed again after a
    // load or a change of skin.
    native().facet<clans_buildsite_cycled_state>()->appearance = std::move(picture);
}

// Either advances the skin in place, keeping the object and its type, or leaves the replacement to
// the base class, which makes the same lock test.
bool vorn_clans_buildsite_cycled::local_proc_replace(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const bool last_stage = info().facet<neighborhood_buildsite_info>().last_neighborhood_buildsite;
    const int next_skin = skins_idx() + 1;
    // With three skins, indexes 0 and 1 advance here to 1 and 2. At index 2 the next would be 3,
    // which is no skin, so the ordinary replacement takes over.
    if (!last_stage || !native().facet<clans_buildsite_cycled_state>() ||
        next_skin >= static_cast<int>(get_texture_last_stage().size()))
        return vorn_clans_buildsite_base::local_proc_replace(params, state, services);
    // The next skin comes only when this one's materials are all in.
    require_build_unlocked();
    // Must come before the applied materials are cleared, since it judges the skin that is being
    // finished.
    if (!get_need_materials().empty())
        fail("{} still needs materials", info().type_name);
    game_object& building = field().touch(native());
    // The next skin is a construction of its own and starts with nothing put in.
    building.applied_materials.clear();
    building.facet<clans_buildsite_cycled_state>()->skins_idx = next_skin;
    auto* stage = building.facet<clans_buildsite_state>();
    stage->m_build_unlocked = false;
    // The type stays the same, so the skin number is what sets the new marker apart: type "house"
    // going to skin 1 gives "house:1". Local units recorded under the old marker therefore don't
    // count for the new skin.
    stage->replaces = fmt::format("{}:{}", info().type_name, next_skin);
    // Has to follow the new index, or the old skin's picture would be chosen again.
    culc_appearance_info();
    state.add_modified_object_id(building.id());
    state.update_modify_flag(vorn_country_update_flag_field);
    return true;
}

const std::string& vorn_clans_buildsite_cycled::appearance() const
{
    static const std::string none;
    const auto* state = native().facet<clans_buildsite_cycled_state>();
    return state ? state->appearance : none;
}

void city_neighborhood_scriptable_buildsite::update_emblem()
{
    // Cleared before the table is asked, so a table that gives no emblem answers leaves nothing
    // drawn rather than the previous emblem.
    m_drawn.clear();
    auto* answers = dynamic_cast<headquarters_emblem_answers*>(&table());
    if (!answers)
        return;
    // Placements count from 1, while the list holds only the drawn ones: scales 1, 0 and 0.5 give
    // two entries, the second of them for placement 3.
    for (int index = 1; index <= emblem_placements; ++index) {
        const double scale = answers->get_emblem_scale(index);
        if (scale <= 0)
            continue;
        // Parts that the table doesn't answer stay empty in the tint instead of turning into 0.
        // Icons and tints are the same for each copy; only position and scale depend on the index.
        auto tint_of = [answers](std::string_view key) {
            return emblem_tint{
                answers->get_emblem_hue(key), answers->get_emblem_saturation(key), answers->get_emblem_lightness(key)};
        };
        m_drawn.push_back({.pos = {answers->get_emblem_x(index), answers->get_emblem_y(index)},
            .scale = scale,
            .bg_icon = answers->get_bg_icon(),
            .border_icon = answers->get_border_icon(),
            .emblem_icon = answers->get_emblem_icon(),
            .bg_tint = tint_of("bg_color"),
            .border_tint = tint_of("border_color"),
            .symbol_tint = tint_of("symbol_color")});
    }
    trace("emblem_drawn {} count={}", info().type_name, m_drawn.size());
}

vorn_clans_buildsite_base* as_clans_buildsite(game_object& object)
{
    // Null when the object's scripting object is of another class, so callers must test the
    // result.
    return dynamic_cast<vorn_clans_buildsite_base*>(&object.scripting_object());
}

void register_clans_buildsites(engine& host)
{
    auto& classes = host.object_classes();
    // The base clan kind comes first, as the three others name it as their parent.
    classes.add_kind<vorn_clans_buildsite_base>(clans_buildsite_kind, "vorn_buildsite_base");
    classes.add_kind<vorn_clans_buildsite_cycled>(clans_buildsite_cycled_kind, clans_buildsite_kind);
    classes.add_kind<city_neighborhood_scriptable_buildsite>(
        neighborhood_scriptable_buildsite_kind, clans_buildsite_kind);
    classes.add_kind<vorn_clans_buildsite_administration>(clans_buildsite_administration_kind, clans_buildsite_kind);
    // The tests go by kind, including derived kinds, so a cycled building carries both facets. Its
    // skin change relies on this: it tests for the cycled state and then uses the stage state as
    // well.
    host.game().get_field().add_facet<clans_buildsite_state>(is_clans_buildsite);
    host.game().get_field().add_facet<clans_buildsite_cycled_state>([](const object_info& info) {
        return framework().object_classes().is_kind_of(info.kind, clans_buildsite_cycled_kind);
    });
}

} // namespace city
