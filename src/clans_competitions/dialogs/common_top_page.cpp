/*
 * Shows a table of the best clans, of the season or of the world as m_kind says, followed by the
 * own clan and its neighbours when the top lacks it. init sets up managers, table and buttons,
 * then update_page usually asks for the top. The answer draws the table and may ask for the own
 * clan's place, whose answer draws it again. Rows live in m_by_place under positions from 1, and
 * m_by_id leads from a clan to its position. Cells drawn without a known name and emblem wait in
 * m_data_to_update for a batch of clan records.
 */
#include "clans_competitions/dialogs/common_top_page.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/formats.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "neighborhood/chest_bank/chest_bank_cell.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/services/emblem_service.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view cell_layout = "ui_clans_competitions_common_top_cell";
constexpr std::string_view emblem_tag = "neighborhood_emblem_widget";

std::string score_caption(std::optional<double> score)
{
    // No score gives an empty caption, which update_neighborhood_cell later takes as the sign that
    // the score is still to be filled in.
    return score ? framework().formats().format_digit_grouping_decimal(*score) : "";
}

void build_emblem(const widget& target, const neighborhood::emblem_info& emblem)
{
    if (auto* model = neighborhood::emblem_model(); model && target)
        model->build_widget(target, emblem, emblem_tag);
}

} // namespace

widget common_top_page::init(dialog& host, std::string_view tag, const page_init_args& args)
{
    m_host = &host;
    const widget root = create_root(host, module_name(), tag);
    const auto managers = find_table_page_managers([this](std::string_view what) { log_error(what); });
    // init may stop here before the managers are stored, so on_page_showed and follow_chest_bank
    // check m_chest_bank before they use it.
    if (!managers)
        return {};
    m_manager = managers->competitions;
    m_neighborhoods = managers->neighborhoods;
    m_chest_bank = managers->chest_bank;
    const bool is_season = m_kind == top_kind::season;
    if (is_season)
        m_end_date = m_manager->get_seasons_end_date();
    m_id_to_scroll = args.neighborhood_id;
    m_own_id = m_neighborhoods->get_own_neighborhood_id();

    m_table = root.child("neighborhoods_table");
    // These two functions are not guarded. Once the page has ended, the count is 0 because
    // on_end_page cleared m_by_place, and create_cell returns a dead widget.
    list_widget(m_table).set_delegate({
        .get_cell_count = [this] { return static_cast<int>(m_by_place.size()); },
        .create_cell = [this](const widget& table, int idx,
                           const rectangle& rect) { return create_cell(table, idx, rect); },
    });
    if (is_season) {
        m_date_time_label = root.find_child("date_time");
        m_curr_season_num = m_manager->get_current_season_num();
    }
    // Must come before the chest bank check further down, as make_room works with the height
    // measured here and with the stored widgets.
    m_chest_bank_room.init(host.view(), root.child("neighborhoods_table_plate"), m_table);
    setup_own_buttons(args);
    if (is_season)
        if (const std::optional<std::string> icon = m_manager->get_season_icon())
            root.child("season_avatar").set_image_name(*icon);
    if (m_chest_bank->need_show_chest_bank())
        decrease_competition_table_by_chest_bank_cell();
    // The season's first competition has no season top yet.
    if (is_season && m_manager->is_first_competition_in_season() == true)
        update_table(false);
    else
        update_page();
    return root;
}

void common_top_page::setup_own_buttons(const page_init_args& args)
{
    const widget root = get_page();
    const widget my_state = root.child("my_state_button");
    const widget my_state_users = root.child("btn_my_state_users");
    // Both buttons need an active competition and an own clan. With either missing they turn
    // inactive and a press shows an alert; a player without a clan gets the alert about the clan
    // even when no competition is active.
    if (m_manager->get_active_competition_info() && m_own_id) {
        my_state.set_action(guard([this] {
            neighborhood::dialog_callbacks callbacks;
            m_neighborhoods->show_neighborhood(*m_own_id, &callbacks, clan_view_params());
        }));
        my_state_users.set_action(guard([this] {
            const int* pos = m_own_id ? find_in(m_by_id, *m_own_id) : nullptr;
            // Positions count from 1 and cells from 0, so position 7 is cell 6. An own clan
            // without a row falls back to the first cell.
            list_widget(m_table).center_on_cell(pos ? *pos - 1 : 0, false);
        }));
    } else {
        const callback alert = m_own_id ? clans_competitions_utils::show_no_active_competition_alert
                                        : clans_competitions_utils::show_no_own_neighborhood_alert;
        for (const widget& button : {my_state, my_state_users})
            button.set_active(false).set_unactive_action(alert);
    }
    if (m_kind == top_kind::world && args.hide_state_button) {
        my_state.hide();
        root.child("description_plate").hide();
        root.child("description_plate_long").show();
    }
}

void common_top_page::on_page_showed(dialog& host)
{
    if (m_chest_bank && m_chest_bank->need_show_chest_bank())
        host.find_child(chest_bank::chest_bank_cell_placeholder).show();
}

void common_top_page::notify_callback(const notification& event)
{
    if (event.is(chest_bank::on_chest_bank_state_changed))
        follow_chest_bank();
}

void common_top_page::follow_chest_bank()
{
    if (!m_chest_bank || is_ended())
        return;
    if (m_chest_bank->need_show_chest_bank())
        decrease_competition_table_by_chest_bank_cell();
    else
        increase_competition_table_by_chest_bank_cell();
}

void common_top_page::on_end_page()
{
    // Called by end_page while the page still counts as alive. Clearing the maps lets go of the
    // cell widgets they held, and the dead m_table makes later scroll updates return at once.
    m_by_place.clear();
    m_by_id.clear();
    m_top.reset();
    m_place.reset();
    m_ids_to_update.clear();
    m_data_to_update.clear();
    m_current_cell_data_to_update.clear();
    m_table = {};
}

void common_top_page::update_page()
{
    const widget progress = get_page().find_child("load_top_data_circular_progress");
    progress.show();
    // A failed request is handled as a top without rows: update_common_top_data still runs, so the
    // own clan's place is asked for and the table can show that clan with its neighbours.
    top_callbacks<world_top> callbacks{
        .success_callback = guard([this, progress](const world_top& top) {
            progress.hide();
            update_common_top_data(top);
        }),
        .error_callback = guard([this, progress] {
            progress.hide();
            update_common_top_data(std::nullopt);
        }),
    };
    if (m_kind == top_kind::season)
        m_manager->get_season_top_data(std::move(callbacks));
    else
        m_manager->get_common_top_data(std::move(callbacks));
}

void common_top_page::update_common_top_data(const std::optional<world_top>& top)
{
    if (is_ended())
        return;
    m_top = top;
    // An own clan within the top already has a row, so its place is asked for only when the top is
    // absent or lacks it. m_top is stored first because the answer rebuilds the table from it.
    if (m_own_id && !(m_top && m_top->by_id.contains(*m_own_id))) {
        place_callbacks callbacks{
            .success_callback =
                guard([this](const std::optional<top_place>& place) { update_common_top_place_data(place); }),
            .no_top_place_callback = guard([this] { no_top_place_callback(); }),
        };
        if (m_kind == top_kind::season)
            m_manager->get_season_top_place_data(*m_own_id, std::move(callbacks));
        else
            m_manager->get_common_top_place_data(*m_own_id, std::move(callbacks));
    }
    update_table(true);
}

void common_top_page::update_common_top_place_data(const std::optional<top_place>& place)
{
    if (is_ended())
        return;
    m_place = place;
    // The table is redrawn before the records are requested, since their answers look for the cell
    // widgets that init_cell stores in m_data_to_update.
    update_table(true);
    send_get_neighbporhood_info();
}

void common_top_page::no_top_place_callback()
{
    if (is_ended())
        return;
    vrblog("neighborhood", "[clans_competitions] [{}] no_top_place_callback", module_name());
    get_page()
        .child("btn_my_state_users")
        .set_active(false)
        .set_unactive_action(clans_competitions_utils::show_no_active_competition_alert);
}

bool common_top_page::check_neighborhood_is_in_common_top(const std::string& neighborhood_id) const
{
    return m_top && !m_top->by_place.empty() && m_top->by_id.contains(neighborhood_id);
}

void common_top_page::append(table_row row, int& counter)
{
    // The id must be read before the row is moved into m_by_place. A gap row has no id and so
    // cannot be found through m_by_id.
    row.pos = counter;
    if (row.id)
        m_by_id[*row.id] = counter;
    m_by_place[counter] = std::move(row);
    ++counter;
}

// Lays out the top, a gap row, the clans above, the own clan and the clans below. Example: a top
// of 3 rows leaves counter at 4. With clans above at places 57 and 56, the own clan at 58 and one
// below at 59, the gap row takes position 4 and reads 4... 55, and places 56 to 59 take positions
// 5 to 8.
void common_top_page::build_table_data()
{
    m_by_place.clear();
    m_by_id.clear();
    int counter = 1;
    // Each row is kept at its position, so a top with a hole in its places leaves no blank cell.
    if (m_top)
        for (const auto& [place, row] : m_top->by_place)
            append({.id = row.id,
                       .name = row.name,
                       .emblem = row.emblem,
                       .rating_score = row.rating_score,
                       .rating_place = row.rating_place,
                       .place_diff = row.place_diff},
                counter);
    if (!m_place)
        return;
    // Drops neighbours without an id and those that the top already lists, so that a clan near the
    // top's end gets no second row.
    const auto outside_top = [this](const top_neighbour& each) {
        return !each.id.empty() && !check_neighborhood_is_in_common_top(each.id);
    };
    const std::vector<top_neighbour>& above = m_place->next_neighborhoods;
    if (!above.empty()) {
        // The list runs from the nearest clan to the farthest, so its last entry has the best
        // place and the loop goes backwards. With counter at 4, a best place of 4 tests 4 <= 3 and
        // adds no gap row, while 5 adds one reading 4... 4.
        const top_neighbour& best = above.back();
        // A gap of no places, when the block follows the top's last place, is left out.
        if (outside_top(best) && counter <= best.rating_place - 1)
            append({.rating_place = best.rating_place - 1, .first_rating_place = counter}, counter);
        for (auto each = above.rbegin(); each != above.rend(); ++each)
            if (outside_top(*each))
                append({.id = each->id, .rating_place = each->rating_place}, counter);
    }
    if (!m_place->neighborhood_id.empty() && !check_neighborhood_is_in_common_top(m_place->neighborhood_id))
        append({.id = m_place->neighborhood_id,
                   .rating_score = m_place->rating_score,
                   .rating_place = m_place->rating_place},
            counter);
    for (const top_neighbour& each : m_place->previous_neighborhoods)
        if (outside_top(each))
            append({.id = each.id, .rating_place = each.rating_place}, counter);
}

void common_top_page::update_table(bool need_scroll)
{
    build_table_data();
    const list_widget table(m_table);
    if (m_table)
        table.update_content();
    if (need_scroll && m_table) {
        // m_id_to_scroll is kept after use: the clan may be among the rows that come only with the
        // own clan's place, and the later run then finds it. Without a match the table goes to its
        // first cell.
        const int* pos = m_id_to_scroll ? find_in(m_by_id, *m_id_to_scroll) : nullptr;
        table.center_on_cell(pos ? *pos - 1 : 0);
    }
    const bool empty = m_by_place.empty();
    get_page().find_child("main_plate").set_visible(!empty);
    get_page().find_child("bevel_waiting").set_visible(empty);
}

widget common_top_page::create_cell(const widget& table, int idx, const rectangle& rect)
{
    if (is_ended() || !m_table)
        return {};
    const widget cell = table.create_child(cell_layout, rect);
    cell.set_rect(rect);
    cell.set_tag(fmt::format("neighborhood_cell_{}", idx));
    init_cell(idx, cell);
    return cell;
}

// The cell has one look for the own clan and one for the others, each with its own score label.
// Both labels get the caption, and the visible one is returned so that a score arriving later
// lands where it is seen.
widget common_top_page::set_cell_active(bool yes, const widget& cell, const std::string& rating_score_caption)
{
    cell.child("active_neighborhood_cell_widget").set_visible(yes);
    cell.child("neighborhood_cell_widget").set_visible(!yes);
    const widget active_score = cell.child("active_nbh_rating_score_value_label");
    const widget score = cell.child("nbh_rating_score_value_label");
    active_score.set_visible(yes).set_caption(rating_score_caption);
    score.set_visible(!yes).set_caption(rating_score_caption);
    return yes ? active_score : score;
}

void common_top_page::init_cell(int idx, const widget& cell)
{
    if (m_by_place.empty())
        return log_error("[delegate:init_cell] Wrong data");
    const table_row* row = find_in(m_by_place, idx + 1);
    if (!row)
        return log_error(fmt::format("[delegate:init_cell] no neighborhood for place {}", idx + 1));
    // A gap row stands for a range of places and has no clan, so it shows the range and returns
    // before anything that needs an id.
    if (row->first_rating_place) {
        cell.child("cell_widget").hide();
        cell.child("fake_widget").show();
        cell.child("fake_number_label")
            .set_caption(fmt::format("{}... {}", *row->first_rating_place, row->rating_place));
        return;
    }
    if (!row->id)
        return log_error(fmt::format("[delegate:init_cell] wrong neighborhood id for place {}", idx + 1));
    const std::string& id = *row->id;
    cell.child("number_label").set_caption(std::to_string(row->rating_place));
    const widget score = set_cell_active(m_own_id == id, cell, score_caption(row->rating_score));
    // A negative difference shows the up arrow, so -3 is a rise; 0 leaves the arrow as the layout
    // has it.
    if (row->place_diff < 0)
        cell.child("arrow").set_texture_name(ui_utils::get_texture_name("top_windows_arrow_up"));
    else if (row->place_diff > 0)
        cell.child("arrow").set_texture_name(ui_utils::get_texture_name("top_windows_arrow_down"));

    const widget name = cell.child("neighborhood_name_label");
    const widget emblem = cell.child(emblem_tag);
    const cell_update update{.label_widget = name, .emblem_widget = emblem, .rating_widget = score, .id = id};
    // The cached record comes first, then the name and emblem that came with the top, and last a
    // request for the record. A score in the row wins over the record's.
    if (const auto record = cached_record(id)) {
        build_emblem(emblem, record->emblem);
        name.set_caption(record->name);
        if (!row->rating_score)
            score.set_caption(score_caption(record_score(*record)));
    } else if (!row->name.empty() && row->emblem) {
        build_emblem(emblem, *row->emblem);
        name.set_caption(row->name);
    } else {
        // Keyed by clan, so a cell drawn again replaces the widgets of the earlier one. The queue
        // below is keyed by rating place.
        m_data_to_update[id] = update;
        m_ids_to_update[row->rating_place] = id;
    }
    if (const widget go_to = cell.find_child("goto_button"))
        go_to.show().set_action(guard([this, id, cell, update] { open_clan(id, cell, update); }));
}

void common_top_page::open_clan(const std::string& id, const widget& cell, const cell_update& update)
{
    // While a request for a clan's record is pending, further presses are ignored. After that the
    // pressed button stays inactive until one of the callbacks below turns it on again.
    if (m_neighborhoods->is_request_neighborhood_info_pending())
        return;
    m_current_cell_data_to_update[id] = update;
    const widget go_to = cell.find_child("goto_button");
    go_to.set_active(false);
    neighborhood::dialog_callbacks callbacks{
        .success_show_callback = guard([this, id, go_to] {
            // The row is filled again from the cached record. The pointer leads into the map, so
            // the entry is erased only after its use.
            if (const cell_update* stored = find_in(m_current_cell_data_to_update, id)) {
                update_neighborhood_cell(*stored);
                m_current_cell_data_to_update.erase(id);
            }
            go_to.set_active(true);
        }),
        .error_callback = [go_to] { go_to.set_active(true); },
        .get_info_error_callback =
            [go_to] {
                neighborhood_utils::show_neighborhood_not_found_msgbox();
                go_to.set_active(true);
            },
    };
    m_neighborhoods->show_neighborhood(id, &callbacks, clan_view_params());
}

// Queues the own clan and its neighbours whether or not init_cell did so before: the key is the
// same rating place, so a clan queued twice takes one entry. Clans with place 0 are left out, as
// they would share one key.
void common_top_page::send_get_neighbporhood_info()
{
    if (m_place) {
        for (const top_neighbour& each : m_place->next_neighborhoods)
            if (each.rating_place)
                m_ids_to_update[each.rating_place] = each.id;
        if (!m_place->neighborhood_id.empty() && m_place->rating_place)
            m_ids_to_update[m_place->rating_place] = m_place->neighborhood_id;
        for (const top_neighbour& each : m_place->previous_neighborhoods)
            if (each.rating_place)
                m_ids_to_update[each.rating_place] = each.id;
    }
    try_request_neighborhoods_info();
}

void common_top_page::try_request_neighborhoods_info()
{
    id_batch batch;
    std::string ids;
    // The callbacks copy the batch before it is cleared, so each answer knows the ids of its own
    // request. With a limit of 3, seven ids would go out as 3, 3 and 1.
    const auto send = [&] {
        m_neighborhoods->request_neighborhoods_infos(ids, guard([this, batch] { update_neighborhoods_infos(batch); }),
            guard([this, batch] { clear_neighborhoods_infos_request_info(batch); }));
        batch.clear();
        ids.clear();
    };
    for (const auto& [place, id] : m_ids_to_update) {
        ids += ids.empty() ? id : "," + id;
        batch[place] = id;
        if (batch.size() == max_ids_to_request)
            send();
    }
    if (!batch.empty())
        send();
}

void common_top_page::update_neighborhoods_infos(const id_batch& batch)
{
    // A clan whose name was known when its cell was drawn may have no entry in m_data_to_update;
    // it is then only taken off the queue.
    for (const auto& [place, id] : batch) {
        if (const cell_update* update = find_in(m_data_to_update, id))
            update_neighborhood_cell(*update);
        m_data_to_update.erase(id);
        m_ids_to_update.erase(place);
    }
}

void common_top_page::clear_neighborhoods_infos_request_info(const id_batch& batch)
{
    // A failed batch is taken off the queue too, so its ids are not sent again until a redraw or a
    // new place answer queues them. The cells keep what they show.
    for (const auto& [place, id] : batch) {
        m_data_to_update.erase(id);
        m_ids_to_update.erase(place);
    }
}

void common_top_page::update_neighborhood_cell(const cell_update& update) const
{
    if (!update.label_widget || !update.emblem_widget || !update.rating_widget || update.id.empty())
        return;
    const auto record = cached_record(update.id);
    if (!record)
        return;
    build_emblem(update.emblem_widget, record->emblem);
    update.label_widget.set_caption(record->name);
    // A neighbour's row has no score of its own until its record comes.
    if (update.rating_widget.caption().empty())
        update.rating_widget.set_caption(score_caption(record_score(*record)));
}

std::shared_ptr<const neighborhood::neighborhood_info> common_top_page::cached_record(const std::string& id) const
{
    // A season page without a season number gets no records. record_score relies on this: it is
    // called with records from here and reads m_curr_season_num without a check.
    if (m_kind == top_kind::season && !m_curr_season_num)
        return nullptr;
    return m_neighborhoods->get_neighborhood_info(id, true);
}

std::optional<double> common_top_page::record_score(const neighborhood::neighborhood_info& record) const
{
    if (m_kind == top_kind::world)
        return record.cn_rating_score;
    // Season scores are keyed by the season number as text, so season 12 is looked up as "12". A
    // clan without that entry has no score, and its caption stays empty.
    const double* score = find_in(record.cn_season_info, std::to_string(*m_curr_season_num));
    return score ? std::optional(*score) : std::nullopt;
}

void common_top_page::on_timer(millis tick)
{
    if (m_kind != top_kind::season || is_ended() || !get_page())
        return;
    // The callback needs no guard, as the countdown calls it before returning and does not keep
    // it.
    m_countdown.on_timer(tick, m_end_date, m_date_time_label, [this](bool show) { set_timer_visible(show); });
}

void common_top_page::set_timer_visible(bool show) const
{
    const widget root = get_page();
    root.find_child("time_bg").set_visible(show);
    root.find_child("neighborhood_name_info_label").set_visible(show);
    root.find_child("timer_dummy").set_visible(!show);
    root.find_child("neighborhood_name_info_label_truncated").set_visible(!show);
}

void common_top_page::log_error(std::string_view what) const
{
    errlog("[clans_competitions] [{}] {}", module_name(), what);
}

void common_top_page::decrease_competition_table_by_chest_bank_cell()
{
    // The scroll shift is read after make_room, which sets it. When the room was already given up
    // nothing is redrawn, so a repeated notification does not scroll the table twice.
    if (m_chest_bank_room.make_room())
        update_table_content_only(m_chest_bank_room.scroll_shift());
}

void common_top_page::increase_competition_table_by_chest_bank_cell()
{
    if (m_chest_bank_room.give_back())
        update_table_content_only(m_chest_bank_room.scroll_shift());
}

// Redraws the rows as build_table_data left them, without centring on a clan, so that the player's
// place in the table is kept.
void common_top_page::update_table_content_only(double add_scroll_delta) const
{
    // The world top's scroll is animated; the season top's lands at once.
    update_table_scrolled(m_table, add_scroll_delta, m_kind == top_kind::world);
}

} // namespace city::clans_competitions
