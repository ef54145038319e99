/*
 * Runs the competition window: one tab with a strip of sub-events and the selected one's quests,
 * another with the community's total and the rewards along it. on_init_dialog gathers the data and
 * on_post_init_dialog fills the strips, whose delegates build cells from m_entries and
 * m_checkpoints. on_timer moves the countdowns and the total by its own count of seconds. Quest
 * news leads to full_refresh, which rebuilds both lists before redrawing. Missing points are sold
 * through a command that is dry-run when the offer is drawn and again at the tap.
 */
#include "events/new_year_2017/city_christmas_dlg.h"

#include "competitions/commands/buy_competition_points_cmd.h"
#include "competitions/event_pages/event_quest_cells.h"
#include "competitions/event_pages/event_quest_fields.h"
#include "core/city_misc_help_functions.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/awards/awards.h"
#include "engine/commands/command.h"
#include "engine/competitions/city_competition_windows.h"
#include "engine/competitions/competition_config.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/event_controllers.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/counter.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/input_widgets.h"

#include <cmath>

namespace city::new_year_2017 {
namespace {

constexpr std::string_view dlg_name = "city_christmas_dlg";
// Used when the points type or its buy item has no object info.
constexpr amount default_exchange_rate = 500;
// These two limit only the target shown in the counter's caption; the bar and the arrow work with
// the full target.
constexpr amount partner_display_cap = 20'000'000'000;
constexpr amount display_cap = 600'000'000'000;
constexpr double bar_unit = 10'000'000; ///< The bar counts in tens of millions of points.
// The strip asks for this many cells however many checkpoints were built; create_reward_cell
// answers an empty widget for those past the end.
constexpr int reward_cells = 4;

constexpr std::array<std::string_view, 3> material_departments = {
    "materials", "mining_industry_materials", "craft_materials"};

bool is_tablet()
{
    return framework().device().is_tablet;
}

std::string texture(std::string_view name)
{
    return ui_utils::get_texture_name(name);
}

const object_info* find_info(std::string_view type_name)
{
    return framework().object_factory().get_object_info_by_type_name(type_name);
}

std::string grouped(amount value)
{
    return framework().formats().format_digit_grouping(value);
}

std::int64_t remaining_time(const vorn_quest& quest)
{
    return competitions::get_quest_remaining_time(&quest);
}

/// The points that one tarvbuck buys of that type; none when the type's rate is 0 or less.
std::optional<amount> exchange_rate(std::string_view points_type)
{
    const object_info* points = find_info(points_type);
    // The rate sits on the buy item that the points type names, so two lookups are needed. If
    // either finds nothing the default applies, while a rate of 0 or less on a found item means
    // that no offer is made.
    const object_info* buy_item = points ? find_info(points->facet<competition_points_info>().buy_item) : nullptr;
    if (!buy_item)
        return default_exchange_rate;
    const amount rate = buy_item->facet<competition_points_info>().exchange_rate;
    return rate > 0 ? std::optional(rate) : std::nullopt;
}

// The growth factor at the end of the competition, with the time in hours; community_points
// divides by it so that the growth is complete at the end. With coeff 1 and 36000 seconds it is 2
// + 1 * (10 - 1) = 11.
double curve_scale(const global_rating_record& curve)
{
    return 2 + curve.coeff * (static_cast<double>(curve.competition_time) / 3600 - 1);
}

void set_button_images(const widget& button, std::string_view image)
{
    button.set_image_name(image).set_pressed_image(image).set_unactive_image(image);
}

} // namespace

bool is_quest_running(const vorn_quest& quest)
{
    return quest.started && !quest.completed && !competitions::is_event_quest_expired(quest);
}

// community_points divides by the competition time and by the scale, so neither may be 0.
bool can_draw_community_curve(const global_rating_record& curve)
{
    return curve.target_value != 0 && curve.competition_time != 0 && curve_scale(curve) != 0;
}

// Estimates the total from the time alone. It runs from start_value to target_value like the sum
// of an arithmetic series, in which coeff sets how much more each hour adds than the one before.
// With start 0, target 1100, coeff 1 and 10 hours in all, 5 hours left give 1100 * 18000 * 6 /
// 36000 / 11 = 300, and 0 left give 1100.
amount community_points(const global_rating_record& curve, std::int64_t seconds_left)
{
    if (!can_draw_community_curve(curve))
        return 0;
    const double total = static_cast<double>(curve.competition_time);
    const double scale = curve_scale(curve);
    // Negative time left counts as 0, so the total stops at target_value after the end.
    const double since_start = total - static_cast<double>(std::max<std::int64_t>(seconds_left, 0));
    const double grown = static_cast<double>(curve.target_value - curve.start_value) * since_start *
        (2 + curve.coeff * (since_start / 3600 - 1)) / total / scale;
    return static_cast<amount>(std::floor(static_cast<double>(curve.start_value) + grown));
}

// Rounds the price up to whole tarvbucks, so a purchase may bring more points than are missing:
// goal 1200, points 100 and rate 500 leave 1100 missing, which costs 2 + 1 = 3 and brings 1500. A
// goal already reached or a rate of 0 or less gives no offer.
std::optional<points_offer> offer_missing_points(amount goal, amount points, amount exchange_rate)
{
    if (exchange_rate <= 0 || goal <= points)
        return std::nullopt;
    const amount missing = goal - points;
    // Testing the remainder rounds up without adding to missing first, which could overflow near
    // the type's limit.
    const amount price = missing / exchange_rate + (missing % exchange_rate != 0 ? 1 : 0);
    return points_offer{.price = price, .points = price * exchange_rate};
}

const competition_info* city_christmas_dlg::competition() const
{
    return competition_manager().get_competition(competition_event_id);
}

amount city_christmas_dlg::player_points() const
{
    const competition_info* record = competition();
    return record ? record->rating : 0;
}

bool city_christmas_dlg::is_valid() const
{
    return static_cast<bool>(view());
}

// The order of the steps matters: m_quests_hidden must be known before add_tabs, the two parents
// before anything is drawn in them, the entries before choose_selected_event, and the selection
// before its background is set.
void city_christmas_dlg::on_init_dialog()
{
    bind_delegate("event_spinboard_delegate",
        {.get_cell_count = [this] { return static_cast<int>(m_entries.size()); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_event_cell(list, index, rect); }});
    bind_delegate("quest_spinboard_delegate",
        {.get_cell_count = [this] { return quest_cell_count(); },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_quest_cell(list, index, rect); }});
    bind_delegate("reward_spinboard_delegate",
        {.get_cell_count = [] { return reward_cells; },
            .create_cell = [this](const widget& list, int index,
                               const rectangle& rect) { return create_reward_cell(list, index, rect); }});
    host().set_theme_flags(theme_flag_close);
    load_content(dlg_name);
    // Looked up before any strip is drawn, so that the first to-start labels have their time too.
    m_fake_timer = find_child("fake_timer");
    if (const widget button = find_child("competition_button"))
        m_gift_counter = create_counter(button, counter_corner::right_top, counter_widget_gui_type::red);
    // The base of the to-start countdowns, which add m_seconds to it instead of asking for the
    // server time again.
    m_opening_server_time = game().get_server_time_sec();
    // Stands unless the competition's event has a prefix of its own; the points icon and some text
    // keys are built from it.
    m_icon_prefix = "christmas_";

    if (const competition_info* record = competition()) {
        m_main_quest = quests_processor().get_quest_by(competition_event_id);
        if (!m_main_quest) {
            errlog(
                "[city_christmas_dlg::on_init_dialog] ERROR! no competition quest with id = {}", competition_event_id);
            return;
        }
        m_event_id_list = get_events_ids(*record);
        m_competition_time_remaining = remaining_time(*m_main_quest);
        // A competition that is already over opens without a visible Quests tab.
        m_quests_hidden = m_competition_time_remaining <= 0;
        m_curve = global_rating_info(competition_event_id).value_or(global_rating_record{});
        if (std::string prefix = get_city_event_icon_prefix(m_main_quest->event); !prefix.empty())
            m_icon_prefix = std::move(prefix);
        if (const auto* updates = competitions::get_event_link_updates(competition_event_id))
            m_default_background = updates->background;
        // The action keeps the id and looks the quest up at the tap, so it does not depend on a
        // quest pointer staying valid.
        find_child("competition_button").set_action([quest = competition_event_id] {
            if (const vorn_quest* found = quests_processor().get_quest_by(quest))
                show_city_competition_top(*found);
        });
    } else {
        // Without the competition's record the window shows empty strips and a counter of 0.
        m_quests_hidden = true;
    }
    add_tabs();

    const widget parent = find_child("parent_widget");
    m_event_parent = parent.find_child("event_parent");
    m_progress_parent = parent.find_child("progress_parent");
    if (!m_event_parent)
        return errlog("[christmas:on_init_dialog] no widget event_parent");
    if (!m_progress_parent)
        return errlog("[christmas:on_init_dialog] no widget progress_parent");
    m_event_parent.show();

    m_display_cap = is_mirdo_build() ? partner_display_cap : display_cap;
    create_item_lists();
    build_checkpoints();
    build_progress_controls();
    choose_selected_event();
    set_quests_background();
    draw_counter();
    set_gift_badge();
}

// The quest strip is filled before it is scrolled, because the offset is worked out from the
// list's cells. Tab 0 is the one add_tabs added first: Quests, or Total progress when the quests
// are hidden.
void city_christmas_dlg::on_post_init_dialog()
{
    list_widget(find_child("event_spinboard")).update_content();
    refill_quest_strip();
    if (!m_fake_timer)
        errlog("[city_christmas_dialog::on_post_init_dialog] Error no fake_timer widget");
    set_tab_badge();
    host().activate_tab(0);
    scroll_quest_strip();
}

// While the competition runs, Quests comes first and Total progress second. Once it is over, the
// progress tab comes first and an invisible tab of zero width follows. There are two tabs either
// way, which set_tab_badge relies on when it works out the index of the other one.
void city_christmas_dlg::add_tabs()
{
    const double width = is_tablet() ? 250 : 115;
    const std::string quests = tr("*CityChristmasCompetitionEventTabName", "Quests");
    const std::string progress = tr("*CityChristmasCompetitionProgressTabName", "Total pogress");
    if (!m_quests_hidden) {
        host().set_tab_width(host().add_tab(quests, "page_1"), width);
        m_progress_tab = host().add_tab(progress, "page_2", 2);
        host().set_tab_width(m_progress_tab, width);
        return;
    }
    m_progress_tab = host().add_tab(progress, "page_2", 2);
    host().set_tab_width(m_progress_tab, width);
    const int fake = host().add_tab(quests, "page_fake");
    host().set_tab_width(fake, 0).set_tab_visible(fake, false);
}

// Both parents belong to the window's own content, so a page is opened by showing one and hiding
// the other. The page of the invisible tab matches neither name and changes nothing.
void city_christmas_dlg::create_page(std::string_view page_name, const widget& /*page_container*/)
{
    if (page_name != "page_1" && page_name != "page_2")
        return;
    if (!m_event_parent)
        return errlog("[christmas:create_page] no widget event_parent");
    if (!m_progress_parent)
        return errlog("[christmas:create_page] no widget progress_parent");
    m_event_parent.set_visible(page_name == "page_1");
    m_progress_parent.set_visible(page_name == "page_2");
}

// The Quests tab.

void city_christmas_dlg::create_item_lists()
{
    // Rebuilds the entries in the order of m_event_id_list. The widgets stored in the old entries
    // are dropped with them, so the strips have to be redrawn afterwards. An id without a quest
    // ends the build: with ids 5, 6 and 7 and no quest for 6, only the entry of 5 remains.
    m_entries.clear();
    for (const vorn_quest_id id : m_event_id_list) {
        const vorn_quest* main_quest = quests_processor().get_quest_by(id);
        if (!main_quest) {
            errlog("[city_chrsitmas_dlg::create_item_lists] ERROR! not event with id = {}", id);
            return;
        }
        // Without its event record a sub-event still gets an entry, but one with no quests and so
        // no name or image taken from them.
        const vorn_quest_event* record = quests_processor().get_event_by_name(main_quest->event);
        const std::vector<const vorn_quest*> quests =
            record ? event_api::get_sort_quests_by_event_id(id) : std::vector<const vorn_quest*>();
        event_entry entry{.event = main_quest,
            .item_list = competitions::build_quest_chain(quests, {.excluded_departments = material_departments})};
        // The name and image come from the event's main quest; if several quests pass the test,
        // the last one wins.
        for (const vorn_quest* quest : quests)
            if (quests_processor().is_main_event_quest(*quest)) {
                entry.name = quest->name;
                entry.image = quest->image;
            }
        if (const auto* updates = competitions::get_event_link_updates(id)) {
            entry.reward_name = competitions::final_reward_name(*main_quest, *updates);
            entry.background = updates->background;
        }
        // True only at this moment: draw_event_countdown subtracts the seconds counted since, so
        // m_refresh_seconds has to start from 0 whenever the entries are rebuilt.
        entry.time_remaining = remaining_time(*main_quest);
        // One quest is left out of the count, and max keeps an empty list at 0 instead of -1.
        entry.quests_count = std::max(0, static_cast<int>(quests.size()) - 1);
        // A sub-event without its event record has no points to sell.
        entry.points_type = record ? record->point_type : "";
        m_entries.push_back(std::move(entry));
    }
}

// Picks the sub-event to open on, numbered from 1: the first running one, else the last that
// started and expired, else the last completed, else 1. If 1 and 2 are completed and 3 has not
// started, 2 is chosen.
void city_christmas_dlg::choose_selected_event()
{
    m_selected = 1;
    // Numbers start at 1, so 0 can mean that nothing matched and the result can serve as a
    // condition below.
    const auto last_index_where = [this](auto test) {
        int found = 0;
        for (int index = 1; index <= static_cast<int>(m_entries.size()); ++index)
            if (test(*m_entries[static_cast<std::size_t>(index - 1)].event))
                found = index;
        return found;
    };
    for (int index = 1; index <= static_cast<int>(m_entries.size()); ++index)
        if (is_quest_running(*m_entries[static_cast<std::size_t>(index - 1)].event)) {
            m_selected = index;
            return;
        }
    if (const int expired = last_index_where([](const vorn_quest& quest) {
            return quest.started && !quest.completed && competitions::is_event_quest_expired(quest);
        }))
        m_selected = expired;
    else if (const int completed = last_index_where([](const vorn_quest& quest) { return quest.completed; }))
        m_selected = completed;
}

// Null when m_selected lies outside the entries, for example when none were built and it still
// holds 1. Callers have to allow for that.
const city_christmas_dlg::event_entry* city_christmas_dlg::selected_entry() const
{
    if (m_selected < 1 || m_selected > static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<std::size_t>(m_selected - 1)];
}

// Both strips are redrawn: the quests are those of the new sub-event, and the highlight moves from
// one event cell to another.
void city_christmas_dlg::select_event(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    set_quests_background();
    redraw_strips();
}

void city_christmas_dlg::set_quests_background() const
{
    const event_entry* entry = selected_entry();
    const std::string& background = entry && !entry->background.empty() ? entry->background : m_default_background;
    find_child("quests_spinboard_bg").set_texture_name(background);
}

// The stored timer widgets belong to cells about to be replaced. They are cleared first so that
// the per-second update does not write to old labels; create_event_cell stores the new ones as it
// builds the cells again.
void city_christmas_dlg::redraw_strips()
{
    for (event_entry& entry : m_entries) {
        entry.timer_label = {};
        entry.event_timer = {};
        entry.to_start_timer_label = {};
    }
    refill_quest_strip();
    list_widget(find_child("event_spinboard")).update_content();
    scroll_quest_strip();
}

// Scrolls past as many cells as are completed: with 3 of them and cells 200 wide the strip moves
// to 600. The two halves of a split quest are separate cells, and both count.
void city_christmas_dlg::scroll_quest_strip() const
{
    const event_entry* entry = selected_entry();
    if (!entry)
        return;
    const auto completed =
        std::ranges::count_if(entry->item_list, [](const cell_entry& cell) { return cell.quest->completed; });
    const list_widget strip(find_child("quest_spinboard"));
    strip.set_scroll_pos_validate({strip.cell_width() * static_cast<double>(completed), 0}, true);
}

// Builds a sub-event's cell in one of three looks: started, completed or still to start. index
// counts from 0 while m_selected and select_event count from 1, hence number. The timer labels
// found here are kept in the entry, where per_second_update reaches them.
widget city_christmas_dlg::create_event_cell(const widget& list, int index, const rectangle& rect)
{
    const widget cell = list.create_child("christmas_event_cell", rect);
    event_entry& entry = m_entries.at(static_cast<std::size_t>(index));
    const int number = index + 1;
    const bool selected = number == m_selected;
    cell.find_child("description_event_label").set_caption(entry.name);
    cell.find_child("event_image").set_ready_progress_as_indicator().set_texture_name(entry.image);
    const widget plate_widget = cell.find_child("cell_plate");
    // Without the quest or the plate the cell keeps only its name and image.
    const vorn_quest* quest = quests_processor().get_quest_by(entry.event->id);
    if (!plate_widget || !quest)
        return cell;
    const substrate_widget plate(plate_widget);
    const auto highlight = [&cell, &plate] {
        plate.set_hover_color(lumo_substrate_hover_color_type::green).set_hover_view(lumo_substrate_hover_view::bottom);
        cell.find_child("event_arrow").show().set_image_name(texture("arrow_green_bottom"));
    };
    const auto select = [this, number] { select_event(number); };

    if (quest->started && !quest->completed) {
        if (selected) {
            cell.find_child("point_label")
                .show()
                .set_label_data({points_icon()},
                    replace_fields(
                        tr("*CityChristmasEventCurrentEventsPoint", "{custom_icon}{value_current} of {value_max}"),
                        {{"value_current", grouped(player_points())}, {"value_max", grouped(quest->points)}}));
            highlight();
        } else {
            cell.find_child("show_event").show().set_action(select);
            plate.set_hover_view(lumo_substrate_hover_view::none);
        }
        const widget image = cell.find_child("event_image");
        if (image) {
            // The badge gets the number of the current quest and the total: with 2 of 5 quests
            // completed, 3 and 5. The right half of a split quest is skipped so that the quest is
            // not counted twice.
            const auto done = std::ranges::count_if(entry.item_list, [](const cell_entry& each) {
                return each.type_item != type_item::half_right && each.quest->completed;
            });
            set_value_for_interval_counter(
                create_counter(image, counter_corner::right_top, counter_widget_gui_type::red),
                1 + static_cast<amount>(done), entry.quests_count);
        }
        if (!competitions::is_event_quest_expired(*quest))
            plate_widget.set_color_type(lumo_substrate_color_type::yellow);
        entry.event_timer = cell.find_child("event_timer");
        entry.timer_label = entry.event_timer.find_child("event_timer_label");
        // Drawn at once, so that the label does not wait for the next per-second update.
        draw_event_countdown(entry);
        plate.set_action(select);
    } else if (quest->completed) {
        cell.find_child("completed_label").show();
        plate.set_action(select);
        if (selected)
            highlight();
        else
            plate.set_hover_view(lumo_substrate_hover_view::none);
    } else {
        // A sub-event that has not started gets no action on its plate, so a tap here does not
        // select it.
        cell.find_child("grayscaled").show();
        cell.find_child("grayscaled_event_image")
            .show()
            .set_ready_progress_as_indicator()
            .set_texture_name(entry.image);
        const widget next = cell.find_child("next_event_timer").show();
        entry.to_start_timer_label = next.find_child("next_event_timer_label");
        draw_to_start_label(entry);
        cell.find_child("event_image").hide();
        plate.set_hover_view(lumo_substrate_hover_view::none);
    }
    return cell;
}

// A sub-event with a final reward has two cells more than its chain: the reward at index count and
// an empty one after it. A chain of 6 thus gives 8 cells.
int city_christmas_dlg::quest_cell_count() const
{
    const event_entry* entry = selected_entry();
    if (!entry)
        return 0;
    return static_cast<int>(entry->item_list.size()) + (entry->reward_name.empty() ? 0 : 2);
}

widget city_christmas_dlg::create_quest_cell(const widget& list, int index, const rectangle& rect)
{
    // quest_cell_count answers 0 without a selected entry, so a cell is expected only when the
    // pointer is not null.
    const event_entry& entry = *selected_entry();
    const int count = static_cast<int>(entry.item_list.size());
    if (index == count) {
        const widget cell = list.create_child("christmas_quest_with_reward_cell", rect);
        if (const object_info* reward = find_info(entry.reward_name)) {
            cell.find_child("event_reward_image")
                .set_ready_progress_as_indicator()
                .set_texture_name(reward->shop_image_path);
            cell.find_child("rewar_item_label").set_caption(reward->description);
            cell.find_child("cell_button_bg").set_action([type = reward->type_name] {
                framework().dialogs().show_object_info_msgbox(type);
            });
        }
        return cell;
    }
    if (index > count)
        return list.create_child("christmas_empty_cell", rect);
    const widget cell = list.create_child("christmas_quest_cell", rect);
    // The last flag can be true only for a chain without a final reward; otherwise the reward cell
    // follows, and the last quest keeps its separator.
    fill_quest_cell(cell, entry.item_list[static_cast<std::size_t>(index)], index + 1 == quest_cell_count());
    return cell;
}

// Fills one cell of the chain. A normal quest has one cell, while a split quest has a left half
// with the quest itself and a right half with its reward, and only the halves can carry an offer
// to buy points.
void city_christmas_dlg::fill_quest_cell(const widget& cell, const cell_entry& entry, bool is_last) const
{
    const vorn_quest& quest = *entry.quest;
    const bool requirements_met = quests_processor().check_requires(quest);
    const widget button = cell.find_child("cell_button_bg");
    const widget image = cell.find_child("quest_image");
    if (entry.type_item != type_item::half_right) {
        image.set_ready_progress_as_indicator().set_texture_name(quest.image);
        cell.find_child("description_quest_label").set_caption(quest.name);
        if (quest.completed)
            cell.find_child("quest_complite_image").show();
        const widget badge =
            cell.find_child(quest.completed || requirements_met ? "quest_number_finished" : "quest_number");
        badge.show();
        badge.find_child("quest_number_label").set_caption(std::to_string(entry.number_quest));
    }
    const event_entry& owner = *selected_entry();
    bool has_separator = true;
    switch (entry.type_item) {
    case type_item::half_left:
        // The left half gets a wider button and no separator, and the right half's button is
        // shifted left, so the two cells meet as one wide item.
        set_button_images(button, texture("event_item_wide_bg"));
        button.set_width(is_tablet() ? 305 : 186);
        cell.find_child("separator_gray").hide();
        has_separator = false;
        fill_offer(cell, entry, owner);
        break;
    case type_item::half_right: {
        cell.find_child("info_button").show().set_action([id = quest.id] {
            if (const vorn_quest* found = quests_processor().get_quest_by(id))
                show_awards_dialog_without_filtration(*found);
        });
        cell.find_child("quest_number").hide();
        image.hide();
        cell.find_child("description_quest_label").hide();
        set_button_images(button, texture("event_item_wide_bg_01"));
        button.set_width(is_tablet() ? 150 : 94);
        button.set_position({is_tablet() ? -3.0 : -19.0, button.rect().y});
        cell.find_child("half_right_cell_get_reward").set_caption(tr("*CityChristmasEventGetReward", "Get reward"));
        cell.find_child("half_right_cell_reward_image")
            .set_ready_progress_as_indicator()
            .set_texture_name(entry.reward_image)
            .set_alpha(requirements_met ? 1 : 0.7);
        cell.find_child("half_right_cell_reward_description").set_caption(entry.reward_caption);
        fill_offer(cell, entry, owner);
        break;
    }
    case type_item::normal: break;
    }
    // An open quest leads to its goals. The separate show button appears only without a points
    // goal, so it does not compete with the buy button, which fill_offer shows only for a goal
    // above 0.
    if (requirements_met && !quest.completed) {
        const auto show_goals = [id = quest.id] { show_event_goals(id); };
        button.set_action(show_goals);
        if (entry.points_to_end.value_or(0) <= 0) {
            // Indexed by the value of type_item, so the order must follow the enumerators: normal,
            // half_left, half_right.
            static constexpr std::array show_buttons = {
                "show_quest_button", "show_quest_button_left", "show_quest_button_right"};
            cell.find_child(show_buttons.at(static_cast<std::size_t>(entry.type_item))).show().set_action(show_goals);
        }
    }
    if (!requirements_met)
        image.set_alpha(0.7);
    if (has_separator && !is_last)
        cell.find_child(quest.completed ? "separator_yellow" : "separator_gray").show();
}

// Adds to a half cell the offer to buy the points still missing. Nothing is added for an inactive
// quest, for a missing goal or points type, for a type without a rate, or when the goal is
// reached. The left half's texts are set before the rules are asked, so they appear even when the
// button does not.
void city_christmas_dlg::fill_offer(const widget& cell, const cell_entry& entry, const event_entry& owner) const
{
    const amount goal = entry.points_to_end.value_or(0);
    if (!entry.quest->is_active() || goal <= 0 || owner.points_type.empty())
        return;
    const std::optional<amount> rate = exchange_rate(owner.points_type);
    const amount points = player_points();
    const std::optional<points_offer> offer = rate ? offer_missing_points(goal, points, *rate) : std::nullopt;
    if (!offer)
        return;
    const bool left = entry.type_item == type_item::half_left;
    if (left) {
        // These texts take the place of the number badge and the name that fill_quest_cell has
        // set, so this method has to be called after that.
        cell.find_child("description_reward_label").set_caption(tr("*CityChristmasEventPointCollect", "Get"));
        cell.find_child("reward_price")
            .set_label_data({points_icon()},
                replace_fields(tr("*CityChristmasEventPointsToGetReward", "${value}"), {{"value", grouped(goal)}}));
        cell.find_child("quest_number_finished").hide();
        cell.find_child("description_reward_progress")
            .set_caption(replace_fields(tr("*CityChristmasEventPointsRewardValues", "{cur_value} / {need_value}"),
                {{"cur_value", grouped(points)}, {"need_value", grouped(goal)}}));
        cell.find_child("quest_number").hide();
        cell.find_child("description_quest_label").hide();
    }
    const std::string side = left ? "left" : "right";
    // The button is offered where the purchase's rules would sell those points, or would once the tarvbucks are there.
    const rule_verdict& verdict = offer_verdict(owner.points_type, offer->points);
    if (!verdict && !verdict.is_refused_as(refusal_kind::money_short))
        return;
    cell.find_child("buy_all_button_label_" + side)
        .set_label_data({points_icon(), texture("price_bucks_icon")},
            replace_fields(tr("*CityChristmasEventBuyPointsLabel", "+${points_value} for {tb_icon}{tb_value}"),
                {{"points_value", framework().formats().format_digit_compact(offer->points)},
                    {"tb_value", offer->price}}));
    // The action holds copies of the price, amount and type, because the entry behind owner is
    // destroyed when create_item_lists runs again.
    cell.find_child("buy_all_button_" + side)
        .show()
        .set_action([this, price = offer->price, amount = offer->points, type = owner.points_type] {
            buy_points(price, amount, type);
        });
}

// Builds the command both for the dry run and for the purchase, so an offer is judged by the very
// command that would be sent. Without a selected sub-event the quest id is 0.
vorn_command city_christmas_dlg::purchase_command(const std::string& points_type, amount points) const
{
    const event_entry* selected = selected_entry();
    return competitions::create_add_competition_point_cmd(selected ? selected->event->id : 0, points_type, points);
}

// Remembers the verdict for each points type and amount, so cells with the same offer cost one dry
// run per fill of the strip. The reference points into that cache and must not be kept past
// refill_quest_strip, which clears it.
const rule_verdict& city_christmas_dlg::offer_verdict(const std::string& points_type, amount points) const
{
    const auto key = std::make_pair(points_type, points);
    if (const auto found = m_offer_verdicts.find(key); found != m_offer_verdicts.end())
        return found->second;
    return m_offer_verdicts[key] = framework().cmd_processor().dry_run(purchase_command(points_type, points));
}

void city_christmas_dlg::refill_quest_strip() const
{
    // The player's money or level may have changed since, so the old verdicts go before the cells
    // are built and ask for new ones.
    m_offer_verdicts.clear();
    list_widget(find_child("quest_spinboard")).update_content();
}

void city_christmas_dlg::buy_points(amount price, amount points, const std::string& points_type) const
{
    // The rules are asked again at the tap, for the sub-event selected now: the tarvbucks may have come or gone since
    // the strip was drawn.
    vorn_command command = purchase_command(points_type, points);
    // Too little money opens the dialog about it; any other refusal ends the tap without a
    // message.
    if (const rule_verdict verdict = framework().cmd_processor().dry_run(command); !verdict) {
        if (verdict.is_refused_as(refusal_kind::money_short))
            framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        return;
    }
    // The command is moved into the lambda and must not be used after this line. The lambda either
    // runs at once or waits for the player to confirm the price.
    const auto send = [command = std::move(command)] { schedule(command); };
    if (!framework().settings_controller().gold_warning_enabled)
        return send();
    const object_info* info = find_info(points_type);
    framework().dialogs().show_buy_for_tarvbucks_dialog(
        {.product = info ? info->description : "", .price = price, .ok_callback = send, .no_callback = [] {}});
}

// Shows the remaining time read at the last rebuild less the seconds counted since: 90 seconds
// then and 30 ticks later give 60. At 0 the timer is hidden, while the rest of the cell keeps its
// look until it is built again.
void city_christmas_dlg::draw_event_countdown(event_entry& entry) const
{
    if (!entry.timer_label || !is_quest_running(*entry.event))
        return;
    const std::int64_t remaining = entry.time_remaining - m_refresh_seconds;
    if (remaining > 0) {
        entry.timer_label.set_time(static_cast<double>(remaining));
        entry.event_timer.show();
    } else {
        entry.event_timer.hide();
    }
}

// Counts with m_seconds and not m_refresh_seconds, because its base is the server time at the
// opening, which a refresh does not renew. Opened at 1000 with a start at 1600, the label shows
// 500 after 100 seconds. Once the start is reached the label is no longer updated here.
void city_christmas_dlg::draw_to_start_label(event_entry& entry) const
{
    const vorn_quest& quest = *entry.event;
    const std::optional<std::int64_t> start = competitions::facts_of(quest).start_begin_date;
    if (!entry.to_start_timer_label || quest.started || quest.completed ||
        competitions::is_event_quest_expired(quest) || !start)
        return;
    const std::int64_t remaining = *start - (m_opening_server_time + m_seconds);
    if (remaining <= 0)
        return;
    m_fake_timer.set_time(static_cast<double>(remaining));
    entry.to_start_timer_label.set_caption(replace_fields(
        tr("*CityChristmasEventTimerToStart", "left to start\n{value}"), {{"value", m_fake_timer.caption()}}));
}

void city_christmas_dlg::on_timer(millis tick)
{
    if (!is_valid())
        return errlog("Warning! Invalid city_hristmas dialog");
    // After a pause the window catches up one second per call.
    if (!m_second_ticks.is_due(tick))
        return;
    // m_seconds runs from the opening and m_refresh_seconds from the last rebuild of the entries.
    // Both move on before the labels are drawn, so that these show the new second.
    ++m_seconds;
    ++m_refresh_seconds;
    per_second_update();
    if (m_seconds == m_extra_refresh_second)
        full_refresh();
}

void city_christmas_dlg::per_second_update()
{
    // Passes once at most, when the time runs out in an open window. Such a window has Quests at 0
    // and Total progress at 1, because one opened after the end already has m_quests_hidden set.
    // The progress tab is activated before the other is hidden.
    if (!m_quests_hidden && m_seconds >= m_competition_time_remaining) {
        m_quests_hidden = true;
        host().activate_tab(1);
        host().set_tab_visible(0, false);
    }
    draw_counter();
    for (event_entry& entry : m_entries) {
        draw_event_countdown(entry);
        draw_to_start_label(entry);
    }
}

// Rebuilds the data first and then what is drawn from it; the selected sub-event stays.
// m_refresh_seconds goes back to 0 together with the new remaining times, otherwise the seconds
// already passed would be subtracted a second time.
void city_christmas_dlg::full_refresh()
{
    if (!is_valid())
        return errlog("Warning! Invalid city_hristmas dialog");
    m_refresh_seconds = 0;
    create_item_lists();
    build_checkpoints();
    redraw_strips();
    list_widget(find_child("reward_spinboard")).update_content();
    draw_markers();
    set_tab_badge();
    set_gift_badge();
}

// Quest news refreshes the window now and once more a second later: news at second 40 stores 41,
// and on_timer refreshes again when m_seconds gets there. The number is stored after full_refresh,
// and further news in the same second changes nothing about it.
void city_christmas_dlg::notify_callback(const notification& event)
{
    if (competitions::is_quest_chain_news(event)) {
        full_refresh();
        m_extra_refresh_second = m_seconds + 1;
    } else if (event.is({"country_provider_id", "update_competition_event_id"})) {
        full_refresh();
    } else if (event.is(events::country_level_changed) && is_valid()) {
        // A refusal, a command run again or an outside change may move the level that a quest asks: its cells are
        // filled again where the strip stands.
        refill_quest_strip();
    }
}

// Passes the number of rewards ready to take, or -1 when there are none. With the quests hidden it
// also hides the other tab: 1 - m_progress_tab turns 0 into 1 and 1 into 0.
void city_christmas_dlg::set_tab_badge() const
{
    const int ready = ready_count();
    host().set_tab_notification(m_progress_tab, ready > 0 ? ready : -1);
    if (m_quests_hidden)
        host().set_tab_visible(1 - m_progress_tab, false);
}

// The controller is absent when the window was opened for an id without a quest; the badge then
// gets 0.
void city_christmas_dlg::set_gift_badge() const
{
    amount waiting = 0;
    if (competition_top_controller)
        waiting = count_waiting_score_rewards(
            competition_top_controller->get_score_rewards(), competition_top_controller->rating());
    else
        errlog("[city_christmas_dlg] no competition_top_controller");
    set_value_for_simple_counter(m_gift_counter, waiting);
}

// The Total progress tab.

std::string city_christmas_dlg::prefixed(std::string_view key) const
{
    return m_icon_prefix.empty() ? std::string(key) : fmt::format("{}_{}", key, m_icon_prefix);
}

std::string city_christmas_dlg::points_icon() const
{
    return texture(m_icon_prefix + "_event_drop_icon");
}

// Collects the time rewards from the fewest points to the most, each with its quest and the item
// to show. The position plus 1 is the reward's number elsewhere: in the layout's marker names, in
// the cell tags and in take_reward. The list ends at the first reward whose quest or item info is
// not found.
void city_christmas_dlg::build_checkpoints()
{
    m_checkpoints.clear();
    const competition_info* record = competition();
    if (!record)
        return;
    std::vector<competition_time_reward> rewards = get_time_rewards(*record);
    std::ranges::stable_sort(rewards, {}, &competition_time_reward::points);
    for (const competition_time_reward& reward : rewards) {
        const vorn_quest* quest = quests_processor().get_quest_by(reward.get_quest_id());
        if (!quest)
            return;
        // The item shown is the last one of the last roll that has any: rolls of a and b, then c,
        // then nothing give c.
        std::string type_name;
        const drop_rolls& rolls = quest->rewards.get_drop_action_rolls("complete");
        for (auto roll = rolls.rbegin(); roll != rolls.rend() && type_name.empty(); ++roll)
            if (!roll->items.empty())
                type_name = roll->items.back().type_name;
        const object_info* info = type_name.empty() ? nullptr : find_info(type_name);
        if (!info)
            return;
        m_checkpoints.push_back({.item = reward, .quest = quest, .info = info});
    }
}

// Ready means that the quest has started and its progress is full, so it only waits for
// take_reward to end it. Completed is tested first, so a reward already taken is not offered
// again.
city_christmas_dlg::reward_state city_christmas_dlg::state_of(const checkpoint_entry& entry) const
{
    const vorn_quest* quest = entry.quest;
    if (!quest)
        return reward_state::clear;
    if (quest->completed)
        return reward_state::complete;
    if (quest->started && quest->total_count() == quest->total_progress())
        return reward_state::ready;
    return reward_state::clear;
}

int city_christmas_dlg::ready_count() const
{
    return static_cast<int>(std::ranges::count_if(
        m_checkpoints, [this](const checkpoint_entry& entry) { return state_of(entry) == reward_state::ready; }));
}

void city_christmas_dlg::build_progress_controls()
{
    const widget info = m_progress_parent.find_child("info_bg");
    const widget result = info.find_child("result_bg");
    result.find_child("competition_icon").set_texture_name(points_icon());
    m_progress_parent.find_child("info_label")
        .set_caption(tr(prefixed("*CityChristmasTotalResultInfolabel"),
            "Collect competition points to win the grand prize. Sums up all the point assembled players!"));
    draw_markers();
}

// Puts the estimated total into the caption, the bar and the arrow. m_display_cap and m_curve must
// be set before the first call.
void city_christmas_dlg::draw_counter() const
{
    const widget label = m_progress_parent.find_child("total_value_label");
    const widget bar = m_progress_parent.find_child("progress_bar");
    if (!label || !bar)
        return;
    // The time remaining was read at the opening, so the seconds since then are taken off.
    const amount value = community_points(m_curve, m_competition_time_remaining - m_seconds);
    label.set_caption(replace_fields(tr("*CityChristmasTotalResultValue", "{value_current} of {value_max}"),
        {{"value_current", grouped(value)}, {"value_max", grouped(std::min(m_curve.target_value, m_display_cap))}}));
    const double target = static_cast<double>(m_curve.target_value);
    // Range and position are scaled alike: a target of 600,000,000,000 becomes a range of 60,000.
    bar.set_range(0, target / bar_unit).set_pos(static_cast<double>(value) / bar_unit);
    const widget arrow = m_progress_parent.find_child("progress_arrow");
    const widget progress = m_progress_parent.find_child("progress");
    if (!arrow || !progress)
        return;
    // Without a target the arrow stays at the bar's start.
    const double share = target > 0 ? static_cast<double>(value) / target : 0;
    // Puts the arrow's middle at the value: with the bar and its parent at x 0, a bar 400 wide, a
    // share of 0.25 and an arrow 20 wide, x is 100 - 10 = 90.
    arrow.set_position(
        {bar.rect().x + progress.rect().x + std::floor(bar.rect().width * share) - arrow.rect().width / 2,
            arrow.rect().y});
}

void city_christmas_dlg::draw_markers()
{
    // The value of reward_state indexes both arrays, so a state added or moved there needs the
    // same change here; at throws for an index past the end.
    static constexpr std::array markers = {"christmas_progress_checkpoint_gray", "christmas_progress_checkpoint_green",
        "christmas_progress_checkpoint_orange"};
    static constexpr std::array arrows = {"gray", "green", "orange"};
    const widget progress = m_progress_parent.find_child("progress");
    const widget bar = progress.find_child("progress_bar");
    if (!progress.find_child("progress_bg") || !bar)
        return;
    const double target = static_cast<double>(m_curve.target_value);
    for (std::size_t index = 0; index < m_checkpoints.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const widget marker = progress.find_child(fmt::format("progress_point_{}", number));
        // The layout decides how many markers there are; a checkpoint without one is still in the
        // reward strip.
        if (!marker)
            continue;
        const checkpoint_entry& entry = m_checkpoints[index];
        // Without a curve to draw the markers stay where the layout has them, like the bar and the arrow.
        if (target > 0 && can_draw_community_curve(m_curve))
            marker.set_position({std::floor(bar.rect().width * static_cast<double>(entry.item.points) / target) +
                    marker.rect().width / 2,
                marker.rect().y});
        const auto state = static_cast<std::size_t>(state_of(entry));
        marker.find_child("progress_point").set_image_name(texture(markers.at(state)));
        marker.find_child("arrow").set_image_name(texture(fmt::format("arrow_{}_top", arrows.at(state))));
        marker.find_child(fmt::format("progress_point_button_{}", number)).set_action([this, number] {
            reward_action(number);
        });
    }
}

widget city_christmas_dlg::create_reward_cell(const widget& list, int index, const rectangle& rect)
{
    if (index < 0 || index >= static_cast<int>(m_checkpoints.size())) {
        errlog("[city_christmas_dlg::reward_spinboard_delegate::create_cell] Error no reward with idx = {}", index);
        return {};
    }
    const int number = index + 1;
    const checkpoint_entry& entry = m_checkpoints[static_cast<std::size_t>(index)];
    const widget cell = list.create_child("christmas_reward_item_cell", rect);
    // take_reward finds the cell by this tag and lets the reward fly from its image.
    cell.set_tag(fmt::format("reward_sell_item{}", number));
    const widget background = cell.find_child("item_bg");
    background.find_child("caption").show().set_caption(entry.info->description);
    background.find_child("item_image").show().set_texture_name(entry.info->shop_image_path);
    const reward_state state = state_of(entry);
    // The cast relies on the hover colors having the same values as the states they stand for.
    substrate_widget(background)
        .set_hover_color(static_cast<lumo_substrate_hover_color_type>(state))
        .set_action([this, number] { reward_action(number); });
    switch (state) {
    case reward_state::clear: {
        const widget cost = background.find_child("item_cost");
        // The label's caption from the layout is the template, and only its value field is
        // replaced, so this works once per newly built cell.
        cost.set_label_data({points_icon()},
                replace_field(
                    cost.caption(), "value", framework().formats().format_digit_compact(entry.item.points, true, true)))
            .show();
        break;
    }
    case reward_state::complete:
        background.find_child("alredy_taken_label").set_image_name(texture("check")).show();
        break;
    case reward_state::ready:
        background.find_child("take_reward_button").show().set_action([this, number] { take_reward(number); });
        break;
    }
    return cell;
}

// Answers a tap on a marker or on a reward cell: a ready reward is taken, and for the others a
// window shows the awards, with a text that depends on whether the points are still to be
// collected.
void city_christmas_dlg::reward_action(int number)
{
    if (number < 1 || number > static_cast<int>(m_checkpoints.size()))
        return errlog("[city_christmas_dlg] reward_action: no reward {}", number);
    const checkpoint_entry& entry = m_checkpoints[static_cast<std::size_t>(number - 1)];
    const reward_state state = state_of(entry);
    if (state == reward_state::ready)
        return take_reward(number);
    if (!entry.quest)
        return;
    const std::string text = state == reward_state::clear
        ? replace_fields(
              tr(prefixed("*CityChristmasCollectPointToGetReward"), "Collect {value} points and get the reward:"),
              {{"value", grouped(entry.item.points)}})
        : replace_fields(
              tr(prefixed("*CityCompetitionGetRewardsText"),
                  "You scored {points_value} points and receive a prize. Play more and You will reach more!"),
              {{"points_value", grouped(entry.item.points)}});
    show_awards_dialog(
        *entry.quest, city_awards_view_with_text, text, false, tr("*CityMultipleAwardsTitle", "Rewards"));
}

// Ends the reward's quest and then lets its item fly out of the cell.
void city_christmas_dlg::take_reward(int number)
{
    if (number < 1 || number > static_cast<int>(m_checkpoints.size()) ||
        !m_checkpoints[static_cast<std::size_t>(number - 1)].quest)
        return errlog("[city_christmas_dlg] take_reward: no quest for reward {}", number);
    // A copy, because ending the quest may bring a notification that makes full_refresh rebuild
    // m_checkpoints, and a reference into it would dangle.
    const checkpoint_entry entry = m_checkpoints[static_cast<std::size_t>(number - 1)];
    quests_processor().end_non_auto_complete_quest(entry.quest->id);
    quests_processor().update();
    // The quest has been ended by now, so a flight still running costs only the animation of this
    // reward.
    if (!entry.info || m_flight.is_running())
        return;
    // The window keeps its own opening and closing animation while the reward flies.
    host().set_close_animation_disabled(false);
    m_flight.fly(
        {{entry.info->type_name, find_child(fmt::format("reward_sell_item{}", number)).find_child("item_image")}});
}

window show_city_christmas(const vorn_quest& competition_quest)
{
    return show_dialog(dlg_name,
        city_christmas_params{.competition_event_id = competition_quest.id,
            .competition_top_controller = std::make_shared<city_competition_top_dlg_controller>(competition_quest)});
}

void register_city_christmas(engine& host)
{
    competitions::add_competition_points_init();
    host.modules().add<city_christmas_dlg>(dlg_name);
    quest_windows().add_window(dlg_name, show_city_christmas);
    // Lets a command open the window by the quest's id. The key is required, and an id without a
    // quest still opens the window, only without the controller that counts the waiting score
    // rewards.
    host.dialogs().add_opener(
        dlg_name, {id_key("competition_event_id").required()}, [](const command_params& arguments) {
            const vorn_quest_id id = arguments.find_integer("competition_event_id").value_or(0);
            if (const vorn_quest* quest = quests_processor().get_quest_by(id))
                show_city_christmas(*quest);
            else
                show_dialog(dlg_name, city_christmas_params{.competition_event_id = id});
        });
}

} // namespace city::new_year_2017
