/*
 * Shows the ring road as a map of zones, hubs, tooltips, roads and totals. The controller supplies
 * records keyed by zone, while the layout names its widgets by slot, so each zone is translated to
 * a slot before anything is drawn. Opening the dialog looks up the slots' widgets, copies the
 * records and builds all content once. After that the timer refreshes just the tooltips and
 * totals, and pauses or resumes the sound loop as other windows come to the top.
 */
#include "transport/ring_road/beltway_map_dlg.h"

#include "core/sound/sound_loops.h"
#include "core/string_extensions.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/formats.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/ui/windows.h"
#include "support/text.h"
#include "ui_common/info_dlg_params.h"

namespace city::transport {
namespace {

/// The map slot of each zone, zone 1 first.
constexpr std::array<int, beltway_zone_count> scheme_zone_association{5, 3, 1, 8, 6, 7, 4, 2, 9, 10};

// Zone 1 gives slot 5 and zone 4 gives slot 8. An absent zone, 0 or a number above
// beltway_zone_count gives nothing, so callers can pass on a failed lookup unchecked.
std::optional<int> slot_of(std::optional<int> zone)
{
    if (!zone || *zone < 1 || *zone > beltway_zone_count)
        return std::nullopt;
    return scheme_zone_association[static_cast<std::size_t>(*zone - 1)];
}

/// The road between two neighbouring slots; slots 1 to 9 make a ring, and slot 10 hangs on slot 5.
std::optional<std::string> road_between(int slot, int other)
{
    // The order inside a pair is part of the widget's tag. Slots 1 and 9 give road_h_9_1 whichever
    // comes first, and slots 5 and 10 give road_h_10_5; slots 1 and 3 are not neighbours and give
    // nothing.
    constexpr std::array<std::pair<int, int>, 10> roads{
        {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 1}, {10, 5}}};
    for (const auto& [first, second] : roads)
        if ((first == slot && second == other) || (first == other && second == slot))
            return fmt::format("road_h_{}_{}", first, second);
    return std::nullopt;
}

// An unknown tag gives an empty key, which get_beltway_short_name takes as the sign to use the
// record's name. The views point to literals, so they stay valid after the call.
std::string_view short_name_key(std::string_view station_tag)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 11> keys{{
        {"beltway_ring", "beltway_ring_short_des"},
        {"beltway_ying_yang", "beltway_ying_yang_short_des"},
        {"beltway_solar", "beltway_solar_short_des"},
        {"beltway_aquamarine", "beltway_aquamarine_short_des"},
        {"beltway_gelicon", "beltway_gelicon_short_des"},
        {"beltway_ogon", "beltway_costalis_short_des"},
        {"beltway_novum", "beltway_novum_short_des"},
        {"beltway_arena", "beltway_arena_short_des"},
        {"beltway_costalis", "beltway_costalis_short_des"},
        {"beltway_smart", "beltway_smart_short_des"},
        {"beltway_geo_vextrum", "beltway_geo_vextrum_short_des"},
    }};
    for (const auto& [tag, key] : keys)
        if (tag == station_tag)
            return key;
    return "";
}

// Picks both the dialog's layout and the big tooltip's layout, so the two match as long as the
// answer stays the same while the dialog is being built.
bool has_ring_road_collection()
{
    return get_unique_collection_info(beltway_collection) != nullptr;
}

std::string compact(amount number)
{
    return framework().formats().format_digit_compact(number);
}

std::string grouped(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

void set_text(const widget& container, std::string_view tag, const std::string& text)
{
    container.find_child(tag).set_caption(text);
}

} // namespace

// The tags carry the slot number, not the zone. The lookups search the map's content, so the
// layout has to be loaded before a slot is constructed.
beltway_map_dlg::slot_widgets::slot_widgets(const beltway_map_dlg& map, int slot)
    : hub_active(map.find_child(fmt::format("hub_{}_active", slot))),
      hub_unactive(map.find_child(fmt::format("hub_{}_unactive", slot))),
      hub_not_build(map.find_child(fmt::format("hub_{}_not_build", slot))),
      hub_button(map.find_child(fmt::format("hub_{}_button", slot))),
      hub_marker(map.find_child(fmt::format("hub_{}_marker", slot))),
      zone(map.find_child(fmt::format("zone_{}_active", slot))),
      zone_label(map.find_child(fmt::format("zone_{}_transparent", slot))),
      zone_road(map.find_child(fmt::format("road_to_zone_{}", slot))),
      zone_unactive(map.find_child(fmt::format("zone_{}_unactive", slot))),
      tooltip_small(map.find_child(fmt::format("tooltip_hub_{}", slot))),
      tooltip_big(map.find_child(fmt::format("tooltip_big_hub_{}", slot))),
      tooltip_tail(map.find_child(fmt::format("tooltip_tail_{}", slot)))
{
}

// Falls back to the record's name in two cases: the tag has no key, or the key has no text among
// the client's strings.
std::string get_beltway_short_name(const beltway_hub_record& record)
{
    const std::string_view key = short_name_key(record.beltway_tag);
    const std::string text = key.empty() ? std::string() : get_client_string(key);
    return text.empty() ? record.name : text;
}

void beltway_map_dlg::on_init_dialog()
{
    // Has to come first, because the slots below look up their widgets in this content.
    load_content(has_ring_road_collection() ? "beltway_map_dlg_collections" : "beltway_map_dlg");
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    // Before any content is built into them, while the search is short.
    for (int slot = 1; slot <= beltway_zone_count; ++slot)
        m_slots.emplace_back(*this, slot);
    const beltway_hub_records* records = controller ? controller->get_beltways() : nullptr;
    // A missing controller ends here too. The update methods called further down use the
    // controller without a check and rely on this return.
    if (!records) {
        conlog("[beltway_map_dlg::on_init_dialog] can't get beltways info");
        return;
    }
    // Copied before the tooltips are built, since initial_tooltip_content looks up its zone in
    // this copy. update_buttons also works from it, so the upgrade button keeps the state of the
    // opening.
    m_opening_records = *records;
    // Zones without a record get tooltip content as well. The dereference holds because the loop
    // above has filled a slot for each number up to beltway_zone_count.
    for (int zone = 1; zone <= beltway_zone_count; ++zone)
        initial_tooltip_content(zone, *widgets_of(zone));
    for (const auto& [zone, record] : m_opening_records) {
        const slot_widgets* slot = widgets_of(zone);
        // A record whose zone lies outside the map is left out here, though update_total_info
        // still counts its coins.
        if (!slot)
            continue;
        update_active_widgets(zone, *slot, record);
        update_tooltip(slot->tooltip_small, record);
        update_tooltip(slot->tooltip_big, record);
        update_hub_button(zone, *slot, record);
    }
    update_routes();
    update_total_info(m_opening_records);
    update_buttons(m_opening_records);
}

void beltway_map_dlg::on_post_init_dialog()
{
    // The tooltips have information buttons of their own.
    child("dialog.frame").child("info_button").set_action([this] { on_info_button_pressed(); });
}

void beltway_map_dlg::on_timer(millis tick)
{
    // m_cur_tick holds the earliest time for the next refresh, not the current time. After a
    // refresh at tick 5000, the next waits until the tick has passed 5000 plus update_period, and
    // then until the controller asks for one.
    if (controller && tick > m_cur_tick && controller->need_update()) {
        m_cur_tick = tick + update_period;
        controller->update_beltways_data();
        // The records can be absent; the tooltips and totals then keep their last values.
        if (const beltway_hub_records* records = controller->get_beltways()) {
            update_tooltips(*records);
            update_total_info(*records);
        }
    }
    // Outside the throttle, so a change of the top window is noticed at the next timer call.
    follow_top_window();
}

void beltway_map_dlg::on_show_play_sound()
{
    conlog("beltway_map_dlg::on_show_play_sound()");
    // The result is kept because on_close_play_sound has to hand it to stop_loop_impl. Without a
    // controller the loop is chosen for no zone.
    m_music_playing_abbreviation =
        beltway_map_sounds_impl::play_loop_impl(controller ? controller->invoker_zone : std::nullopt);
}

void beltway_map_dlg::on_close_play_sound()
{
    conlog("beltway_map_dlg::on_close_play_sound()");
    m_music_playing_abbreviation = beltway_map_sounds_impl::stop_loop_impl(m_music_playing_abbreviation);
}

void beltway_map_dlg::on_info_button_pressed() const
{
    show_dialog(info_dlg_3_cells,
        info_dlg_params{tr("*CityBeltwayInfoDlgCaption", "Ring Road"),
            {
                {"*CityBeltwayInfoCell_1", "Develop the area, collect taxes", "circle_road_info_item_0_1"},
                {"*CityBeltwayInfoCell_2", "Build and upgrade transportation hubs", "circle_road_info_item_1_1"},
                {"*CityBeltwayInfoCell_3", "Connect areas to each other and get extra income",
                    "circle_road_info_item_2_1"},
            }});
}

// Gives null for a zone outside the map and also while the slots are not built yet. The pointer
// leads into m_slots, so adding slots would invalidate it.
const beltway_map_dlg::slot_widgets* beltway_map_dlg::widgets_of(std::optional<int> zone) const
{
    const std::optional<int> slot = slot_of(zone);
    // Slots are appended in order from 1, so slot n sits at index n - 1: zone 1 has slot 5 and
    // index 4.
    return slot && *slot <= std::ssize(m_slots) ? &m_slots[static_cast<std::size_t>(*slot - 1)] : nullptr;
}

// Creates new children inside the slot's tooltips, so it may run just once for each slot;
// update_tooltip later fills what is made here.
void beltway_map_dlg::initial_tooltip_content(int zone, const slot_widgets& slot)
{
    const widget small = slot.tooltip_small;
    const widget big = slot.tooltip_big;
    const widget tail = slot.tooltip_tail;
    const auto found = m_opening_records.find(zone);
    const std::optional<beltway_hub_record> record =
        found == m_opening_records.end() ? std::nullopt : std::optional(found->second);
    // The toggle keeps the record of the opening.
    const callback toggle = [small, big, tail, record] {
        // The big tooltip is reserved for hubs that were active when the dialog opened. For the
        // others a press does nothing.
        if (!small || !big || !record || record->state != beltway_active)
            return;
        // Read before anything changes, because the big tooltip and its tail take over the old
        // state of the small one. Small visible becomes big and tail visible, and the next press
        // turns it back.
        const bool was_small = small.visible();
        small.set_visible(!was_small);
        big.set_visible(was_small);
        tail.set_visible(was_small);
    };
    const widget small_content = small ? small.create_child("beltway_tooltip") : widget();
    const widget big_content = big
        ? big.create_child(has_ring_road_collection() ? "beltway_tooltip_big_collections" : "beltway_tooltip_big")
        : widget();
    // The whole tooltip and its information button do the same, so a press anywhere on either size
    // switches to the other.
    for (const widget& content : {small_content, big_content}) {
        content.set_action(toggle);
        content.find_child("info_button").set_action(toggle);
    }
}

void beltway_map_dlg::update_tooltips(const beltway_hub_records& records) const
{
    for (const auto& [zone, record] : records)
        if (const slot_widgets* slot = widgets_of(zone)) {
            update_tooltip(slot->tooltip_small, record);
            update_tooltip(slot->tooltip_big, record);
        }
}

// Serves both tooltip sizes with one list of tags, so a text added here is written to the small
// and the big one alike. The content must have been created by initial_tooltip_content before.
void beltway_map_dlg::update_tooltip(const widget& container, const beltway_hub_record& record) const
{
    if (!container) {
        conlog("[beltway_map_dlg::update_tooltip_content] Error! no  tooltip_widget");
        return;
    }
    const std::string short_name = get_beltway_short_name(record);
    // The stages appear just for a built hub with a known number of them: "Solar (2/5)". Otherwise
    // the caption is the short name alone.
    set_text(container, "caption",
        record.max_stage > 0 && record.state != beltway_not_build
            ? replace_fields(tr("*CityBeltwayDlgTootltipCaption", "{name} ({stage}/{max_stage})"),
                  {{"name", short_name}, {"stage", record.current_stage}, {"max_stage", record.max_stage}})
            : short_name);
    // Hubs that are not built or not active get the caption and one label; the coins and percents
    // below are left for the remaining states.
    if (record.state == beltway_not_build) {
        container.find_child("not_build_label").show();
        return;
    }
    if (record.state == beltway_not_active) {
        container.find_child("not_active_label").show();
        return;
    }
    for (const std::string_view tag :
        {"info_button", "coins_progress", "coins_percent_icon", "coins_percent_label", "price_coins_icon"})
        container.find_child(tag).show();

    const std::string percent = tr("*CityBeltwayDlgTootltipPercent", "+{value}%");
    const std::string progress = tr("*CityBeltwayDlgTootltipProgressLabel", "{value1} /{value2}");
    // Rounded down once, after adding. Shares of 10.5, 5.25 and 1.5 make 17.25 and show as 17,
    // while rounding each first would give 16.
    const auto whole_percent =
        static_cast<amount>(std::floor(record.effect + record.zone_effect + record.collection_profit_percent));
    set_text(container, "coins_percent_label", replace_fields(percent, {{"value", whole_percent}}));
    set_text(container, "coins_limit_caption",
        replace_fields(
            tr("*CityBeltwayDlgTootltipLimitShort", "+{value}"), {{"value", compact(record.collection_coins_limit)}}));
    container.find_child("progress_bar")
        .set_range(0, static_cast<double>(record.coins_limit))
        .set_pos(static_cast<double>(record.coins_left));
    // The same two amounts are written twice: compact here, and with grouped digits for the big
    // label below.
    set_text(container, "progress_label",
        replace_fields(progress, {{"value1", compact(record.coins_left)}, {"value2", compact(record.coins_limit)}}));
    set_text(container, "progress_label_big",
        replace_fields(progress, {{"value1", grouped(record.coins_left)}, {"value2", grouped(record.coins_limit)}}));
    set_text(container, "hub_label",
        replace_fields(tr("*CityBeltwayDlgTootltipHubLabel", "Hub lvl.{cur_level}/{max_stage}"),
            {{"cur_level", record.current_stage}, {"max_stage", record.max_stage}}));
    set_text(container, "hub_label_full",
        replace_fields(tr("*CityBeltwayDlgTootltipHubLabelBig", "Hub level {cur_level}/{max_stage}"),
            {{"cur_level", record.current_stage}, {"max_stage", record.max_stage}}));
    set_text(container, "zone_label",
        replace_fields(
            tr("*CityBeltwayDlgTootltipZoneLabel", "Location {size}x{size}"), {{"size", record.bound_size}}));
    set_text(container, "collection_label", tr("*CityBeltwayDlgTootltipCollectionPercentLabel", "Profit"));
    set_text(container, "coins_percent_self_label", replace_fields(percent, {{"value", record.effect}}));
    set_text(container, "coins_percent_zone_label", replace_fields(percent, {{"value", record.zone_effect}}));
    // One decimal is kept here while the total above is whole, so the parts shown may add up to
    // slightly more than the total.
    set_text(container, "coins_percent_collection_label",
        replace_fields(percent, {{"value", fmt::format("{:.1f}", record.collection_profit_percent)}}));
}

void beltway_map_dlg::update_active_widgets(int zone, const slot_widgets& slot, const beltway_hub_record& record) const
{
    // The marker shows the zone the dialog was opened from. It is set again for each record, which
    // changes nothing after the first time.
    if (const slot_widgets* invoker = widgets_of(controller->invoker_zone))
        invoker->hub_marker.show();
    switch (record.state) {
    case beltway_not_build: slot.hub_not_build.show(); break;
    case beltway_not_active: slot.hub_unactive.show(); break;
    case beltway_active: slot.hub_active.show(); break;
    // An unexpected state is logged and leaves all three hub pictures as the layout has them; the
    // zone is still set up.
    default:
        conlog("[beltway_map_dlg::update_active_widgets] Error beltway hub state{}", static_cast<int>(record.state));
    }
    const callback to_zone = [controller = controller, zone] { controller->goto_zone(zone); };
    // The inactive picture leads to the zone too, so a zone that is still locked can be visited
    // from the map.
    slot.zone_unactive.set_action(to_zone);
    // A size above 0 marks an opened zone. update_zone_label uses the same test to choose between
    // the size and the lock.
    if (record.bound_size > 0) {
        slot.zone.show().set_action(to_zone);
        slot.zone_road.show();
    }
    update_zone_label(zone, slot, record);
}

// Creates the label as a new child, so a second call for the same slot would add a second label.
void beltway_map_dlg::update_zone_label(int zone, const slot_widgets& slot, const beltway_hub_record& record) const
{
    const widget label = slot.zone_label ? slot.zone_label.create_child("beltway_zone_label") : widget();
    if (!label)
        return;
    // The controller's zone names count from 0: zone 4 is asked for as 3. Without a name the
    // layout's caption stays.
    if (const std::optional<std::string> zone_name = controller->get_zone_name(game().room_id, zone - 1))
        label.find_child("name_label").set_caption(*zone_name);
    // The size fills both fields of the pattern, so 5 gives "5x5".
    if (record.bound_size > 0)
        label.find_child("size_label")
            .set_caption(
                replace_fields(tr("*CityBeltwayDlgZoneBoundText", "{value}x{value}"), {{"value", record.bound_size}}));
    else
        label.find_child("lock_icon").show();
}

void beltway_map_dlg::update_hub_button(int zone, const slot_widgets& slot, const beltway_hub_record& record) const
{
    if (!slot.hub_button)
        return;
    const widget content = slot.hub_button.create_child("beltway_hub_button_content");
    // The icon means a full hub. The test for a limit above 0 is needed because a hub with no
    // limit and no coins has equal amounts too.
    if (record.coins_limit > 0 && record.coins_left == record.coins_limit)
        content.find_child("ready_to_pick_icon").show();
    content.set_action([controller = controller, zone] { controller->goto_beltway(zone); });
}

void beltway_map_dlg::update_routes() const
{
    for (const std::string& route : controller->get_routes()) {
        const std::vector<std::string> tags = split_keeping_empty(route, ',');
        // A route needs two station tags, and any after the second are ignored.
        if (tags.size() < 2)
            continue;
        // Goes from tag to zone to slot, and a failure at either step leaves the result empty,
        // which skips the route.
        const std::optional<int> first = slot_of(controller->get_zone_by_station_tag(tags[0]));
        const std::optional<int> second = slot_of(controller->get_zone_by_station_tag(tags[1]));
        if (!first || !second)
            continue;
        // Zones 1 and 5 lie in slots 5 and 6 and show road_h_5_6. Zones 1 and 6 lie in slots 5 and
        // 7, which are not neighbours, so their route draws nothing.
        if (const std::optional<std::string> road = road_between(*first, *second))
            find_child(*road).show();
    }
}

void beltway_map_dlg::update_total_info(const beltway_hub_records& records) const
{
    amount coins_limit = 0;
    amount coins_left = 0;
    double profit = 0;
    double maximum_profit = 0;
    for (const auto& [zone, record] : records) {
        coins_limit += record.coins_limit;
        coins_left += record.coins_left;
        profit += record.profit_coef;
        maximum_profit += record.maximum_profit_coef;
    }
    // The panel with three sections needs a zone that opened the dialog and a record for it, which
    // is also what update_buttons needs to fill the upgrade button.
    const bool has_invoker = controller->invoker_zone && records.contains(*controller->invoker_zone);
    const widget panel = find_child(has_invoker ? "bottom_panel_3_section" : "bottom_panel_2_section").show();
    const widget progress = panel.find_child("total_coins_progress");
    progress.find_child("total_coins_progress_bar")
        .set_range(0, static_cast<double>(coins_limit))
        .set_pos(static_cast<double>(coins_left));
    progress.find_child("progress_label")
        .set_caption(replace_fields(tr("*CityBeltwayDlgTootltipProgressLabel", "{value1} /{value2}"),
            {{"value1", compact(coins_left)}, {"value2", compact(coins_limit)}}));
    // Keeps the division from meeting 0; the caption then stays as it was.
    if (maximum_profit > 0)
        panel.find_child("total_percent_progress_value")
            .set_caption(replace_fields(tr("*CityBeltwayDlgTootltipPercent", "{value}%"),
                {{"value", static_cast<amount>(std::floor(profit / maximum_profit * 100))}}));
}

void beltway_map_dlg::update_buttons(const beltway_hub_records& records) const
{
    // A dialog opened without a zone, or from one without a record, has no hub to upgrade, so the
    // buttons are left alone.
    const auto invoker = controller->invoker_zone ? records.find(*controller->invoker_zone) : records.end();
    if (invoker == records.end())
        return;
    const beltway_hub_record& record = invoker->second;
    const std::string short_name = get_beltway_short_name(record);
    // At the last stage the button is made inactive as well as hidden, and the label and sign take
    // its place. The other branch undoes each of these.
    if (record.current_stage == record.max_stage) {
        find_child("upgrade_button").hide().set_active(false);
        find_child("fully_built_label")
            .show()
            .set_caption(replace_fields(
                tr("*CityBeltwayDlgFullyBuiltLabel", "Hub \"{name}\" is fully built"), {{"name", short_name}}));
        find_child("fully_built_sign").show();
        return;
    }
    find_child("fully_built_label").hide();
    find_child("fully_built_sign").hide();
    const widget upgrade = find_child("upgrade_button").show().set_active(true);
    upgrade.find_child("button_label")
        .set_caption(replace_fields(
            tr("*CityBeltwayDlgUpgradeButtonText", "Upgrade beltway hub \"{name}\""), {{"name", short_name}}));
    upgrade.set_action([controller = controller] { controller->goto_upgrade(); });
}

void beltway_map_dlg::follow_top_window()
{
    const window top = framework().windows().get_active_modal_dialog();
    // With no modal dialog on top the last tag is kept, so the next comparison is made with the
    // last dialog seen.
    if (!top)
        return;
    constexpr std::string_view info_window = "info_dlg_3_cells";
    const std::string tag = top.tag();
    // The first call just records a tag. Moves to and from the information dialog are passed over,
    // so opening it from the map and closing it again leaves the loop playing.
    if (!m_last_active_tag.empty() && m_last_active_tag != info_window && tag != info_window &&
        tag != m_last_active_tag) {
        // Returning to the map resumes the loop; a change to another dialog pauses it.
        if (top == host())
            framework().sound().resume_sample_loop();
        else
            framework().sound().pause_sample_loop();
    }
    // Stored for the information dialog too, which is how the move away from it is recognised at
    // the next call.
    m_last_active_tag = tag;
}

} // namespace city::transport
