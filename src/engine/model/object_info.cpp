/*
 * Turns the record of an object type into an object_info and answers a few questions about it. The
 * constructor fills the identifying members and the scripts itself, then hands the same record to
 * one reader for each group of members. The readers write separate members, so their order does
 * not matter. The base class keeps the record as well, for facets that are parsed later.
 */
#include "engine/model/object_info.h"

#include "support/containers.h"

namespace city {
namespace {

// The source is either a scripts object or the whole type record, as the constructor chooses.
object_scripts read_scripts(json_view source)
{
    object_scripts scripts;
    scripts.object_class = source["object_class"].text();
    scripts.bubble = source["bubble"].text();
    scripts.dialog = source["dialog"].text();
    for (const auto& [page, module] : source["pages"].members())
        scripts.pages.emplace(page, module.text());
    scripts.upgrade_panel = source["upgrade_panel"].text();
    scripts.upgrade_cell = source["upgrade_cell"].text();
    return scripts;
}

void read_appearance(object_info& info, json_view source)
{
    info.description = source["description"].text();
    info.description_text = source["description_text"].text();
    info.short_description = source["short_description"].text();
    info.item_type = source["item_type"].text();
    info.my_quests_image_name = source["my_quests_image_name"].text();
    info.progress_text = source["progress_text"].text();
    info.product_name = source["product_name"].text();
    info.shop_image_path = source["shop_image_path"].text();
    info.image_path = source["image_path"].text();
    info.icon_name = source["icon_name"].text();
    info.shop_department = source["shop_department"].text();
    info.sub_shop_department = source["sub_shop_department"].text();
    for (const json_view icon : source["target_icon"].elements())
        info.target_icon.push_back({icon["target"].text(), icon["name"].text()});
}

void read_flags(object_info& info, json_view source)
{
    info.is_material = source["is_material"].flag();
    info.is_craft_material = source["is_craft_material"].flag();
    info.is_pseudo = source["is_pseudo"].flag();
    info.is_surrogate = source["is_surrogate"].flag();
    // Unlike the other flags, this one is passed true as its fallback, in line with the member's
    // initial value.
    info.show_in_barn = source["show_in_barn"].flag(true);
    info.requestable = source["requestable"].flag();
    info.wishlist = source["wishlist"].flag();
    info.apply = source["apply"].flag();
    info.tutorial = source["tutorial"].flag();
}

void read_terms(object_info& info, json_view source)
{
    info.level = source["level"].small();
    info.require_material = source["require_material"].amounts();
    info.require_unlock = source["require_unlock"].text();
    info.cost_buy_game = source["cost_buy_game"].integer();
    info.cost_buy_real = source["cost_buy_real"].integer();
    info.cost_sell_game = source["cost_sell_game"].integer();
    info.exp = source["exp"].integer();
}

void read_stage(object_info& info, json_view source)
{
    info.build_site = source["build_site"].text();
    info.produce = source["produce"].text();
    info.progress = source["progress"].small();
    // Whether this is empty decides if objects of the type are searched for lacking materials.
    info.materials = source["materials"].amounts();
    info.power_consume = source["power_consume"].integer();
    info.water_consume = source["water_consume"].integer();
    info.max_population_increase = source["max_population_increase"].integer();
}

void read_production(object_info& info, json_view source)
{
    info.contracts = source["contracts"].texts();
    info.produce_material = source["produce_material"].text();
    info.produce_model = source["produce_model"].text();
    info.produce_on = source["produce_on"].text();
    info.stage_length = source["stage_length"].integer();
    info.abandoned_length = source["abandoned_length"].integer();
    info.actions = source["actions"].small();

    // Without drops the optional stays unset, and get_states_info gives null. With drops that turn
    // out empty the states exist, but their first state gives null.
    if (const json_view drops = source["drops"])
        info.states.emplace(drops);
    // Takes either a single set of amounts or a list of them. One object becomes one entry, and a
    // list of two objects becomes two, in their order.
    const json_view additional_drop = source["additional_drop"];
    if (additional_drop.is_object())
        info.additional_drop.push_back(additional_drop.amounts());
    for (const json_view each : additional_drop.elements())
        info.additional_drop.push_back(each.amounts());
}

void read_placement(object_info& info, json_view source)
{
    // Left empty when the record names no rooms, which is_accessible_room reads as no restriction.
    for (const json_view room : source["accessible_rooms"].elements())
        info.accessible_rooms.push_back(room.small());
    info.position = source["position"].point();
    info.global_position = source["global_position"].point();
    // Assigned only from an array, so that a type without a size keeps the default of 1 by 1
    // cells. The two positions above have no such default to protect.
    if (const json_view size = source["size"]; size.is_array())
        info.size = size.point();
}

} // namespace

// The scripts come from the record's scripts member if it has one, otherwise from the record's top
// level. The two are not mixed: once scripts is there, a dialog named beside it is not read.
// Facets see the record as it was given, whatever the readers take from it.
object_info::object_info(std::string type_name, json_view source)
    : with_facets(source), type_name(std::move(type_name)), type_id(source["type_id"].integer()),
      superclass_name(source["superclass_name"].text()), kind(source["kind"].text()),
      quest_tags(source["quest_tags"].texts()), max_count_tag(source["max_count_tag"].text()),
      scripts(read_scripts(source["scripts"] ? source["scripts"] : source))
{
    read_appearance(*this, source);
    read_flags(*this, source);
    read_terms(*this, source);
    read_stage(*this, source);
    read_production(*this, source);
    read_placement(*this, source);
}

const drop_actions& object_info::first_state_drops() const
{
    // Returned by reference both for a type without states and for a first state without drops, so
    // callers such as get_drop_action_rolls need no null check.
    static const drop_actions none;
    const drop_actions* drops = states ? states->get_drop_actions_info_for_first_state() : nullptr;
    return drops ? *drops : none;
}

bool object_info::has_quest_tag(std::string_view tag) const
{
    return contains(quest_tags, tag);
}

bool object_info::is_accessible_room(int room_id) const
{
    // With rooms 2 and 3 listed, room 1 is refused; with none listed, it is accepted.
    return accessible_rooms.empty() || contains(accessible_rooms, room_id);
}

} // namespace city
