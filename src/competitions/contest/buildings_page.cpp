/*
 * Shows the running contest's shop as a carousel and leads a tap on a cell through to placing the
 * building on the field. The goods are read once from the shop category named by the competition's
 * event, and cells, counters and purchases then refer to them by a position that starts at 1. A
 * tap goes to on_buy, which tries the purchase against the rules and either shows a dialog, asks
 * for confirmation or calls purchase. The water and power check is shared by the cells, the
 * purchase and the refusal text, so they agree on what the city can take. The dialog's timer
 * closes the factory window when the contest's time is over.
 */
#include "competitions/contest/buildings_page.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/contest/contest_utils.h"
#include "competitions/contest/factory/contest_factory.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/ads/material_dlg.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/native_commands.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/shop.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/text.h"
#include "ui_common/boxes/factory_upgrade_info_params.h"

namespace city::competitions::contest {
namespace {

constexpr rgba red = rgba::from_shares(1, 0, 0);
constexpr int balance_type = 2;

/// The first "%@" of the text replaced by the value.
std::string format_replace(std::string_view text, std::string_view value)
{
    // Only the first marker is replaced: "Construction: %@" with "5m" gives "Construction: 5m". A
    // text without the marker comes back unchanged, so a translation that lacks it loses the value
    // but does no harm.
    std::string result(text);
    if (const std::size_t at = result.find("%@"); at != std::string::npos)
        result.replace(at, 2, value);
    return result;
}

// Counts by tag and not by type, so different buildings that share a max_count_tag use up the same
// limit.
int count_on_field(std::string_view tag)
{
    return static_cast<int>(framework().game().get_field().get_objects_with_max_count_tag(tag).size());
}

/// A property of the cell: hidden without a value; with a prefix the caption is the prefix and the value, without
/// one the value follows what the label says; red when the city cannot take it.
void show_property(const widget& cell, std::string_view tag, std::optional<std::string> value, std::string_view prefix,
    bool is_enough, bool has_value)
{
    const widget property = cell.find_child(tag);
    if (!property)
        return;
    // Visibility is set before the label is looked for, so a property without a label or without a
    // value is still shown or hidden correctly.
    property.set_visible(has_value);
    const widget label = property.find_child("label");
    if (!label || !value)
        return;
    // Without a prefix the value is added to the caption that the label already has, so a second
    // call on the same cell would add it twice. This works because create_cell fills each cell
    // once, right after loading its content.
    label.set_caption(prefix.empty() ? label.caption() + *value : std::string(prefix) + *value);
    if (!is_enough) {
        property.set_image_name(ui_utils::get_texture_name("property_cell_bg_red"));
        label.set_color(red);
    }
}

void show_amount(const widget& cell, std::string_view tag, amount value, std::string_view prefix, bool is_enough)
{
    // A zero amount hides the property, while a negative one is shown with its own minus sign.
    show_property(cell, tag, to_text(value), prefix, is_enough, value != 0);
}

} // namespace

water_and_power check_water_and_power(const object_info& item)
{
    const city_game& city = game();
    // The comparison is strict: with a maximum of 100 and 90 in use, an item that takes 9 leaves 1
    // and fits, while one that takes 10 leaves 0 and is refused.
    return {.is_water_enough = city.max_water - (city.water + item.water_consume) > 0,
        .is_power_enough = city.max_power - (city.power + item.power_consume) > 0};
}

namespace {

/// Whether the item is sold by the shop of the contest that runs now.
bool is_contest_shop_item(const object_info& item)
{
    // An item without a department is turned away first, so that it cannot match an event whose
    // own shop department is empty.
    if (item.shop_department.empty())
        return false;
    // Each step of this chain may come up empty: no manager, no contest in the slot, no quest or
    // no event. Any of these leaves the event null, and the item then counts as not belonging to
    // the contest.
    auto* competitions = framework().find_component<competition_scripting_manager>();
    const competition_slot slot = competitions ? competitions->get_factories_competition_data() : nullptr;
    const vorn_quest* quest = slot ? find_competition_quest(slot->owner.id) : nullptr;
    const vorn_quest_event* event = quest ? quests_processor().get_event_by_name(quest->event) : nullptr;
    if (!event)
        return false;
    const event_record_facts& facts = facts_of_event(*event);
    // Both the department and the sub-department have to match, since a department may also hold
    // goods from outside the contest.
    return item.shop_department == facts.shop_department && item.sub_shop_department == facts.shop_sub_department;
}

} // namespace

std::string contest_shop_refusal(const object_info& item)
{
    // Other items get an empty answer here, so the contest's water and power demands do not touch
    // the rest of the shop.
    if (!is_contest_shop_item(item))
        return "";
    const water_and_power enough = check_water_and_power(item);
    // Water is tested before power, so an item short of both is refused for water. The purchase
    // step uses the same order for its dialogs.
    if (!enough.is_water_enough)
        return fmt::format("not enough water for {}", item.type_name);
    if (!enough.is_power_enough)
        return fmt::format("not enough power for {}", item.type_name);
    return "";
}

vorn_command contest_purchase(const object_info& item)
{
    // The command names the centre of the current view and the current room as the place. on_buy
    // uses it only for a dry run; the real purchase goes through the scene view with the same
    // centre.
    return vorn_create_command(item.type_name, framework().scene_view().get_field_view_center(), game().room_id);
}

widget factories_competition_buildings_page::init_page(const event_page_args& args)
{
    // The goods have to be read before the carousel is set up, because the delegate takes its cell
    // count from m_items.
    read_items();
    const widget page = create_page_widget("factories_competition_buildings_page", args.tag);
    const list_widget carousel(page.find_child("spinboard"));
    // Both delegate functions hold a pointer to this page, so the carousel must not ask for cells
    // after the page is destroyed.
    carousel.set_delegate({.get_cell_count = [this] { return static_cast<int>(m_items.size()); },
        .create_cell = [this](const widget& list, int index,
                           const rectangle& rect) { return create_cell(list, index, rect); }});
    // The content is updated only after the delegate is set, since the delegate is what supplies
    // the cells.
    carousel.update_content();
    if (const widget pager = page.find_child("spinboard_pager"))
        pager_widget(pager).bind(carousel);
    if (const widget balance = dialog().find_child("balance_widget"))
        balance_widget(balance)
            .set_composition(static_cast<balance_composition>(balance_type))
            .set_use_standart_size(true)
            .layout_controls();
    show_counters();
    return page;
}

void factories_competition_buildings_page::read_items()
{
    const vorn_quest* quest = find_competition_quest(context().event_id);
    const vorn_quest_event* event = quest ? quests_processor().get_event_by_name(quest->event) : nullptr;
    if (!event)
        return;
    const event_record_facts& facts = facts_of_event(*event);
    // Entries are appended without clearing the list, which relies on init_page calling this once
    // for a page. An entry may be null for a type the factory does not know; it keeps its place,
    // and the readers of m_items check for it.
    for (const shop_entry& entry : shop::enum_shop_category(facts.shop_department, facts.shop_sub_department))
        m_items.push_back(framework().object_factory().get_object_info_by_type_name(entry.object_type));
}

const object_info* factories_competition_buildings_page::item(int position) const
{
    // Positions start at 1: position 1 is m_items[0], and with four items positions 0 and 5 both
    // give null. The result can also be null for a valid position, so callers have to check it.
    return position >= 1 && position <= static_cast<int>(m_items.size()) ? m_items[position - 1] : nullptr;
}

void factories_competition_buildings_page::show_counters() const
{
    // The first item found speaks for its whole kind: its tag is counted and its max_count is
    // shown as the limit. This holds as long as the factories share one tag and limit and the
    // other buildings share another.
    const auto first_of_kind = [this](bool is_factory) -> const object_info* {
        for (const object_info* each : m_items)
            if (each && facts_of(*each).is_factory == is_factory)
                return each;
        return nullptr;
    };
    const double gap = framework().device().is_phone ? 2 : 5;
    const auto show = [this, gap](const object_info* first, std::string_view label_tag, std::string_view count_tag,
                          std::string_view caption_key) {
        // A kind without any item in the shop shows a count and a limit of 0 and does not fail.
        const int count = first ? count_on_field(first->max_count_tag) : 0;
        const int limit = first ? facts_of(*first).max_count : 0;
        const widget label = dialog().find_child(label_tag);
        label.set_caption(framework().strings().load(caption_key, "") + ":");
        const widget counter = dialog().find_child(count_tag);
        counter.set_caption(replace_fields(
            tr("*CityPetroleumBaseProgressLabel", "{value1} / {value2}"), {{"value1", count}, {"value2", limit}}));
        // The counter is moved to follow the caption, whose width changes with the language. A
        // label at x 10 with a caption 80 wide puts the counter at 95, or at 92 on a phone.
        if (label && counter) {
            rectangle rect = counter.rect();
            rect.x = label.rect().x + label.width_of_caption() + gap;
            counter.set_rect(rect);
        }
    };
    show(first_of_kind(true), "factories_label", "factories_count", "*Factories");
    show(first_of_kind(false), "buildings_label", "buildings_count", "*Buildings");
}

widget factories_competition_buildings_page::create_cell(const widget& carousel, int index, const rectangle& rect)
{
    const int position = index + 1;
    const widget cell = carousel.create_child(rect);
    cell.load_content("factories_competition_buildings_cell");
    cell.set_rect(rect);
    const object_info* info = item(position);
    // An unknown item leaves a cell without data or actions, and the cells after it keep their
    // matching positions.
    if (!info)
        return cell;
    const contest_object_facts& facts = facts_of(*info);
    const water_and_power enough = check_water_and_power(*info);

    ui_utils::set_picture(cell.find_child("cell_texture"), info->shop_image_path);
    cell.find_child("cell_caption").set_caption(info->description);
    std::vector<std::string> images;
    std::string price_text = tr("*CityFactoriesCompetitionBuyLabel", "Buy {coins_icon} {value}");
    // The coin price goes first, and the premium price is shown only for an item that has no coin
    // price.
    if (info->cost_buy_game > 0) {
        images.push_back(ui_utils::get_device_texture_name("price_coin_icon"));
        price_text =
            replace_fields(price_text, {{"value", framework().formats().format_digit_grouping(info->cost_buy_game)}});
    } else if (info->cost_buy_real > 0) {
        images.push_back(ui_utils::get_device_texture_name("price_bucks_icon"));
        price_text =
            replace_fields(price_text, {{"value", framework().formats().format_digit_grouping(info->cost_buy_real)}});
    }
    cell.find_child("cost_buy_label").set_label_data(std::move(images), price_text);

    const widget buy_button = cell.find_child("buy_button");
    // The unactive button runs the same on_buy on purpose. When water or power is short the button
    // looks disabled, but a tap still leads to the dialog that tells the player what is missing.
    buy_button.set_action([this, position] { on_buy(position); })
        .set_unactive_action([this, position] { on_buy(position); })
        .set_active(enough.is_water_enough && enough.is_power_enough);
    cell.find_child("cell_button").set_action([this, position] { on_buy(position); });

    // Consumption is negated for display: an item that uses 5 power shows "-5", and one with a
    // consumption of -5 shows "5". The property turns red when the city cannot take that use.
    show_amount(cell, "exp_widget", info->exp, "+", true);
    show_amount(cell, "power_widget", -info->power_consume, "", enough.is_power_enough);
    show_amount(cell, "water_widget", -info->water_consume, "", enough.is_water_enough);

    const widget building_time = cell.find_child("building_time_label");
    // The length is converted to a floating value before the division, so 1500 ms becomes 1.5
    // seconds and is not cut to 1.
    if (facts.time_build_length > 0)
        building_time.set_caption(format_replace(tr("*CityBuildingTime", "Construction: %@"),
            framework().formats().format_time_as_flash(static_cast<double>(facts.time_build_length) / ms_per_second)));
    else
        building_time.hide();

    // A factory offers a window with its details in place of the contest drops, extra coins and
    // time that the other buildings list on the cell itself.
    if (facts.is_factory) {
        cell.find_child("image_bage").set_texture_name(ui_utils::get_device_texture_name("icon_production"));
        cell.find_child("factory_info").show();
        cell.find_child("factory_info_button").set_action([this, position] { show_factory_info(position); });
    } else {
        cell.find_child("image_bage").set_texture_name(ui_utils::get_device_texture_name("icon_build"));
        show_amount(cell, "drops_widget", facts.contest_drop_count, "+", true);
        show_amount(cell, "coins_widget", facts.extra_coins, "+", true);
        if (info->abandoned_length > 0)
            show_property(cell, "time_widget",
                ui_utils::str_time_simple(static_cast<double>(info->abandoned_length) / ms_per_second), "", true, true);
    }

    // This block has to stay last, because it overrides what was set above: the empty actions
    // replace on_buy and the factory window, so a cell at its limit no longer reacts to taps.
    if (misc_functions::is_limit_reached(*info)) {
        cell.find_child("shop_item_locker").show();
        cell.find_child("error_label").set_caption(framework().strings().load("*CityObjectIsLimitReached", ""));
        building_time.set_disabled(true).set_alpha(0.5);
        buy_button.hide();
        cell.find_child("factory_info_button").set_action([] {}).set_pressed_image("");
        cell.find_child("cell_button").set_action([] {});
        cell.find_child("cell_widget_grayscaled").set_disabled(true);
        cell.find_child("item_bage_grayscaled").set_disabled(true);
        cell.find_child("substrate_grayscaled").set_disabled(true).set_alpha(0.5);
    }
    return cell;
}

void factories_competition_buildings_page::on_buy(int position)
{
    // The item is looked up again by position at the moment of the tap, and a position without an
    // item does nothing.
    const object_info* info = item(position);
    if (!info)
        return;
    dialog_service& dialogs = framework().dialogs();
    // The purchase's rules say whether the item is sold now. Short of money the shop opens on the tarvbucks where
    // they do not cover the premium price, else on the coins; refused for the water or power that the purchase step
    // tells of, the step says so after the confirmation; refused for anything else, nothing goes to the field.
    const rule_verdict verdict = framework().cmd_processor().dry_run(contest_purchase(*info));
    // Water and power are checked apart from the verdict, because a refusal over them must not end
    // the tap silently: it goes on to purchase, which names the shortage.
    const water_and_power enough = check_water_and_power(*info);
    // With a premium price of 50 and 30 gold the shop opens on gold; with 50 gold or more, or with
    // no premium price, it opens on coins. The confirmation further down appears only for a
    // premium price and only while the player's gold warning is on.
    if (verdict.is_refused_as(refusal_kind::money_short))
        dialogs.show_show_not_enough_bucks_dialog(info->cost_buy_real > 0 && game().gold < info->cost_buy_real
                ? shop_result_need_more_gold
                : shop_result_need_more_coins);
    else if (!verdict && enough.is_water_enough && enough.is_power_enough)
        return;
    else if (info->cost_buy_real > 0 && framework().settings_controller().gold_warning_enabled)
        dialogs.show_buy_for_tarvbucks_dialog({.product = info->description,
            .price = info->cost_buy_real,
            .ok_callback = [this, info] { purchase(*info); },
            .no_callback = [] {}});
    else
        purchase(*info);
}

void factories_competition_buildings_page::purchase(const object_info& info) const
{
    // The check is repeated here because the city may have changed while the confirmation was
    // open. It is also where a purchase that was let through in spite of a shortage ends with its
    // dialog.
    const water_and_power enough = check_water_and_power(info);
    if (!enough.is_water_enough)
        return city_notenough_dialogs::show_not_enough_water_dialog();
    if (!enough.is_power_enough)
        return city_notenough_dialogs::show_not_enough_energy_dialog();
    scene_view_service& scene = framework().scene_view();
    // What is left of the limit is passed on to the scene: a limit of 5 with 3 objects standing
    // leaves 2 to place.
    const int allowed = facts_of(info).max_count - count_on_field(info.max_count_tag);
    // The windows close only when the scene accepts the purchase, so that the player can place the
    // building. Otherwise the shop stays open.
    if (scene.on_object_purchased(info.type_name, scene.get_field_view_center(), allowed))
        framework().windows().close_all_modals();
}

void factories_competition_buildings_page::show_factory_info(int position)
{
    const object_info* info = item(position);
    if (!info)
        return;
    // The window is kept in a member and not in a local so that the page timer can close it when
    // the contest ends.
    m_factory_info = create_dialog(competition_factory_info_dlg_name);
    // The parameters are filled in before do_modal, so that the window has its item when it is
    // shown. The list of new products is emptied because nothing is being upgraded here.
    if (auto* params = m_factory_info.scripting_object<factory_upgrade_info_params>()) {
        params->m_object_info = info;
        params->new_produce_items.clear();
    }
    m_factory_info.do_modal();
}

void factories_competition_buildings_page::on_buildings_page_timer()
{
    // A missing, unstarted or completed quest has a remaining time of 0, so the window closes in
    // those cases as well as when the end has passed.
    if (get_competition_remaining_time(find_competition_quest(context().event_id)) > 0 || !m_factory_info)
        return;
    m_factory_info.end_dialog();
    // The handle is dropped after closing, so the next timer pass finds nothing to close.
    m_factory_info = {};
}

} // namespace city::competitions::contest
