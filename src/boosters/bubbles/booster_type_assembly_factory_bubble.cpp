/*
 * Fills the assembly factory's bubble, adding to the base class's section stack. While working or
 * ready it shows the contract's assembly; when idle it compares the stored parts of the factory's
 * contracts with the slots its chain config lists, shows the first assembly that can be built, and
 * then draws the slots with the parts found. Slots and parts meet through tags: a slot's part_tag
 * against a part's first quest tag.
 */
#include "boosters/bubbles/booster_type_assembly_factory_bubble.h"

#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "support/containers.h"

namespace city::boosters {
namespace {

constexpr int part_cell_count = 4;

struct parts_search {
    std::span<const part_slot_entry> needed;
    std::vector<const object_info*> found;        ///< In the storage.
    const object_info* target_contract = nullptr; ///< The first whose parts are all there.
};

const chain_config* find_chain(std::string_view config_name)
{
    if (config_name == spaceport_config::section)
        return get_spaceport_config();
    return config_name == research_base_config::section ? get_research_base_config() : nullptr;
}

// The factory finds itself in the chain by the first entry of train_animation_route. An unknown
// config name, an empty route or no matching factory gives an empty span. Otherwise the span views
// the chain's own entries and must not outlive them.
std::span<const part_slot_entry> get_need_parts_for_assembly_factory(const chain_factory_info& info)
{
    const chain_config* chain = find_chain(info.config_name);
    const std::string* own_tag = element_at(info.train_animation_route, 0);
    const chain_factory* factory = chain && own_tag ? chain->get_factory(*own_tag) : nullptr;
    return factory ? factory->entries : std::span<const part_slot_entry>();
}

/// A tutorial has contracts of its own, and only those count while it runs.
std::vector<const object_info*> stored_parts_of(const object_info* contract)
{
    std::vector<const object_info*> stored;
    if (!contract || contract->tutorial != tutorial().is_active())
        return stored;
    for (const std::string& name : contract->facet<chain_contract>().consume_items)
        if (const object_info* part = find_info(name); part && game().get_barn_items_count_by_type_name(name) > 0)
            stored.push_back(part);
    return stored;
}

// Completeness is judged by count: with 3 slots, a first contract with 2 parts in store and a
// second with 3 leaves the second as target and 5 entries in found. The search stops there, so
// later contracts add nothing.
parts_search find_parts_for_factory(const object_info& factory)
{
    parts_search search{.needed = get_need_parts_for_assembly_factory(factory.facet<chain_factory_info>())};
    for (const std::string& name : factory.contracts) {
        const object_info* contract = find_info(name);
        const auto stored = stored_parts_of(contract);
        search.found.insert(search.found.end(), stored.begin(), stored.end());
        if (stored.size() == search.needed.size()) {
            search.target_contract = contract;
            break;
        }
    }
    return search;
}

// The first match wins, so the order of contracts decides which part a slot shows when several
// share a tag. Parts without quest tags never match.
const object_info* find_part(const std::vector<const object_info*>& parts, const part_slot_entry& slot)
{
    for (const object_info* part : parts)
        if (!part->quest_tags.empty() && part->quest_tags.front() == slot.part_tag)
            return part;
    return nullptr;
}

} // namespace

void booster_type_assembly_factory_bubble::show_product_in_work(const object_info& contract)
{
    fill_assembly_widget(contract);
}

void booster_type_assembly_factory_bubble::show_ready_product(const object_info& contract)
{
    fill_assembly_widget(contract);
    insert("built_label");
}

void booster_type_assembly_factory_bubble::show_standby(const game_object& factory)
{
    const parts_search search = find_parts_for_factory(factory.info());
    // The parts and the production button appear whether or not an assembly is complete; a
    // complete one adds its picture and changes the production label.
    if (search.target_contract) {
        fill_assembly_widget(*search.target_contract);
        child("production_label").set_caption(tr("*CitySpaceportBuildRocket", "Build"));
    }
    fill_parts_widget(search.needed, search.found);
    insert_production_button();
}

void booster_type_assembly_factory_bubble::fill_assembly_widget(const object_info& contract)
{
    const widget section = insert("assembly_widget");
    const std::string icon = "spacecraft_icon_" + contract.facet<chain_contract>().produce_item;
    section.child("producing_texture").set_image_name(ui_utils::get_device_texture_name(icon));
    section.child("assembly_name_label").set_caption(contract.description);
}

void booster_type_assembly_factory_bubble::fill_parts_widget(
    std::span<const part_slot_entry> needed, const std::vector<const object_info*>& found)
{
    // Two parts stand in the middle.
    const int cell_offset = needed.size() == 2 ? 1 : 0;
    clear_part_widget(cell_offset);
    int cell_number = cell_offset;
    // The number advances even when no part is found, so each part stays in its own slot's cell
    // and a gap stays empty. Entries past the fourth are dropped.
    for (const part_slot_entry& slot : needed.first(std::min<std::size_t>(needed.size(), part_cell_count))) {
        ++cell_number;
        if (const object_info* part = find_part(found, slot))
            fill_part_cell(cell_number, *part);
    }
    insert("parts_widget");
}

// With offset 1, cells 2 and 3 stay as empty places and cells 1 and 4 are hidden; with 0 all four
// stay. It has to run before the filling, or it would hide the parts again.
void booster_type_assembly_factory_bubble::clear_part_widget(int cell_offset) const
{
    for (int number = 1; number <= part_cell_count; ++number) {
        if (number > cell_offset && number <= part_cell_count - cell_offset)
            part_cell(number).child("part_image_contener").hide();
        else
            part_cell(number).hide();
    }
}

void booster_type_assembly_factory_bubble::fill_part_cell(int cell_number, const object_info& part) const
{
    const widget cell = part_cell(cell_number);
    cell.child("part_image_contener").show();
    cell.child("empty_part").hide();
    cell.child("part_image").set_image_name(part.shop_image_path);
}

widget booster_type_assembly_factory_bubble::part_cell(int cell_number) const
{
    return child(fmt::format("part_cell_{}", cell_number));
}

} // namespace city::boosters
