/*
 * Fills the bubble over an assembly factory and the dialog for a built rocket that cannot be
 * picked yet. set_content loads the layout and hands the object to the base class's build_content;
 * add_standby, add_working and add_abandoned supply the sections for the factory's state. Standby
 * matches the storage against the contracts, while the other two take the contract from the object
 * itself. A pick either runs the pick action or opens the locked dialog, which follows the
 * product's tags to a launch pad. Both classes keep a reference to their chain's descriptor, so it
 * must outlive them.
 */
#include "spaceport/assembly_factory.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/research/research_competition_service.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/spaceport/chain_objects.h"
#include "engine/ui/windows.h"
#include "spaceport/spaceport_utils.h"
#include "ui_common/price_labels.h"

namespace city::spaceport {
namespace {

constexpr int part_cell_count = 4;
constexpr std::string_view bubble_layout = "space_rocket_assembly_bubble";

} // namespace

// A part counts once if at least one piece is in the barn, and the count starts anew for each
// contract while the part list keeps growing. With three slots, a first contract with two stored
// parts gives 2 and is passed over; a second with three gives 3 and becomes the target, so up to
// five parts are listed. If no contract matches, the target stays null but the parts are still
// returned.
bubble_parts find_parts_for_factory(const chain_descriptor& chain, const game_object& assembly_factory)
{
    bubble_parts found;
    const auto& route = assembly_factory.info().facet<chain_factory_info>().train_animation_route;
    const std::size_t need_count = route.empty() ? 0 : get_need_parts_for_assembly_factory(chain, route.front()).size();
    const bool in_tutorial = tutorial().is_active();
    for (const std::string& name : assembly_factory.info().contracts) {
        const object_info* contract = find_info(name);
        std::size_t count = 0;
        if (contract && contract->tutorial == in_tutorial) {
            for (const std::string& part : contract->facet<chain_contract>().consume_items) {
                if (game().get_barn_items_count_by_type_name(part) <= 0)
                    continue;
                ++count;
                if (const object_info* info = find_info(part))
                    found.parts.push_back(info);
            }
        }
        if (count == need_count) {
            found.target = contract;
            break;
        }
    }
    return found;
}

void assembly_factory_bubble::open_page(std::string_view page) const
{
    vorn_action_params params = create_action_params();
    params.str_value = std::string(page);
    use_action(action_show_metro_style, params);
}

// The tap callback is set before the object is looked up, so it is in place even without one. A
// tap leads to the "load" page, while the callback given to build_content leads to "apply".
void assembly_factory_bubble::set_content()
{
    load_content(bubble_layout);
    redefined_callback = [this] { open_page("load"); };
    const game_object* object = get_object();
    if (!object)
        return errlog("[{}:set_content] object is nil", m_chain.assembly_bubble);
    build_content(*object, [this] { open_page("apply"); });
}

// The stored parts are shown whether or not they complete a contract. Without a target the method
// ends there, leaving out the rocket and keeping the layout's button caption.
void assembly_factory_bubble::add_standby(const game_object& object)
{
    add_section(child("assembly_button").set_action([this] { open_page("load"); }));
    const auto& route = object.info().facet<chain_factory_info>().train_animation_route;
    const auto entries = route.empty() ? std::span<const part_slot_entry>()
                                       : get_need_parts_for_assembly_factory(m_chain, route.front());
    const bubble_parts found = find_parts_for_factory(m_chain, object);
    fill_parts_widget(found, entries);
    add_section(child("parts_widget"));
    if (!found.target)
        return;
    fill_rocket_widget(found.target);
    child("assembly_button_label").set_caption(tr("*CitySpaceportBuildRocket", "Build"));
}

void assembly_factory_bubble::fill_parts_widget(const bubble_parts& found, std::span<const part_slot_entry> entries)
{
    // Two parts take the middle places.
    const int offset = entries.size() == 2 ? 1 : 0;
    // With two entries the offset is 1, so numbers 2 and 3 pass the test and cells 1 and 4 are
    // hidden; otherwise it is 0 and cells 1 to 4 are shown. Pictures start hidden, so a slot
    // without a stored part stays without one.
    for (int number = 1; number <= part_cell_count; ++number) {
        const widget cell = child("part_cell_" + to_text(number));
        const bool place = number > offset && number < part_cell_count + 1 - offset;
        cell.set_visible(place);
        if (place)
            cell.child("part_image_contener").hide();
    }
    // Indexes start at 0 and cells at 1: with two entries, index 0 goes to cell 0 + 1 + 1 = 2. The
    // first listed part whose leading quest tag equals the slot's tag wins, so parts of earlier
    // contracts come before the target's.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const std::string& tag = entries[index].get_part_tag();
        const auto part = std::ranges::find_if(found.parts,
            [&tag](const object_info* info) { return !info->quest_tags.empty() && info->quest_tags.front() == tag; });
        const widget cell = find_child("part_cell_" + to_text(static_cast<int>(index) + 1 + offset));
        if (part == found.parts.end() || !cell)
            continue;
        cell.child("part_image_contener").show().child("part_image").set_texture_name((*part)->shop_image_path);
        cell.child("empty_part").hide();
    }
}

void assembly_factory_bubble::add_working(const game_object& object)
{
    add_force_countdown(object);
    fill_rocket_widget(find_info(object.scripting_object().get_contract_id()));
}

void assembly_factory_bubble::add_abandoned(const game_object& object)
{
    add_section(child("pick_button").set_action([this] { on_pick_button_pressed(); }));
    add_section(child("rocket_built_label"));
    fill_rocket_widget(find_info(object.scripting_object().get_contract_id()));
}

// The section is added last, so a missing contract is logged and leaves the rocket out. A contract
// with no product keeps the layout's picture but still gets its name.
void assembly_factory_bubble::fill_rocket_widget(const object_info* contract)
{
    const widget rocket = find_child("rocket_widget");
    if (!rocket)
        return;
    if (!contract)
        return errlog("[{}:fill_rocket_widget] Cant find contract", m_chain.assembly_bubble);
    const std::string& product = contract->facet<chain_contract>().produce_item;
    if (!product.empty())
        rocket.child("producing_texture")
            .set_texture_name(ui_utils::get_device_texture_name("spacecraft_icon_" + product));
    rocket.child("rocket_name_label").set_caption(contract->description);
    add_section(rocket);
}

// Looks the object and its contract up at the press instead of keeping them from when the bubble
// was built. The locked dialog gets just the object's id and finds the object again by itself.
void assembly_factory_bubble::on_pick_button_pressed() const
{
    const game_object* object = get_object();
    if (!object)
        return;
    const object_type_id contract_id = object->scripting_object().get_contract_id();
    const object_info* contract = find_info(contract_id);
    if (!contract)
        return errlog(
            "[{}:on_pick_button_pressed] Cant find contract with id {}", m_chain.assembly_bubble, contract_id);
    if (!contract->facet<chain_contract>().stores_production_slot())
        return void(show_dialog(m_chain.assembly_locked_dlg, object_dialog_params{object->id()}));
    use_action(action_pick, create_action_params());
}

void assembly_factory_locked_dlg::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(m_chain.assembly_locked_dlg_layout);
    if (!find_object(native_object))
        return errlog("[{}:on_init_dialog] object not specified", m_chain.assembly_locked_dlg);
    child("action_button").set_action([this] { on_action_btn_pressed(); });
}

// Each lookup needs the result of the one before, from contract to product to pad, so a failed one
// is logged and ends the press before the view or the windows change.
void assembly_factory_locked_dlg::on_action_btn_pressed()
{
    const std::string log_name =
        std::string("[") + std::string(m_chain.assembly_locked_dlg) + ":on_action_btn_pressed]";
    const game_object* object = find_object(native_object);
    if (!object)
        return errlog("{} object not specified", log_name);
    const chain_config* config = m_chain.config();
    if (!config)
        return errlog("{} {} is null", log_name, m_chain.config_log_name);
    const object_type_id contract_id = object->scripting_object().get_contract_id();
    const object_info* contract = find_info(contract_id);
    if (!contract)
        return errlog("{} Cant find contract with id:{}", log_name, contract_id);
    const std::string& product_name = contract->facet<chain_contract>().produce_item;
    if (product_name.empty())
        return errlog("{} Cant get contract_prod_item_name for contract with id:{}", log_name, contract_id);
    const object_info* product = find_info(product_name);
    if (!product || product->quest_tags.empty())
        return errlog("{} Cant get tags for {} for contract with id:{}", log_name, product_name, contract_id);

    // The product is matched by the pad's item_tag, but the entry's own tag is kept, since the
    // field is searched by that one. The first match in the configuration's order wins; with none,
    // the tag stays empty and the list of pads is empty too, which the check below reports.
    std::string pad_tag;
    for (const auto& [tag, pad] : config->get_launch_pads()) {
        if (product->has_quest_tag(pad.item_tag)) {
            pad_tag = tag;
            break;
        }
    }
    const auto pads = pad_tag.empty() ? game_field::object_list() : field().get_objects_by_quest_tag(pad_tag);
    if (pads.empty())
        return errlog("{} Cant get objects with name:{}", log_name, pad_tag);
    game_object& pad = *pads.front();
    // The cast gives null for a pad of another scripting class; such a pad is then simply focused,
    // as it is when there is no competition service.
    const auto* launcher = dynamic_cast<const city_launch_pad_base*>(&pad.scripting_object());
    const research_competition_service* competition = find_research_competition_service();
    if (launcher && competition && competition->is_mechanics_competition_active(launcher->get_mechanics_type())) {
        // The launch window opens above; this one stays under it.
        framework().scene_view().get_tool_context().use_action(
            pad, action_show_choose_launch_spaceport_dlg, vorn_action_params(), {}, {}, false);
        return;
    }
    framework().scene_view().focus_on_object(pad, true);
    framework().windows().close_all_modals();
}

} // namespace city::spaceport
