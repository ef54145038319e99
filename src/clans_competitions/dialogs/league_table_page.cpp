/*
 * Drives the page that shows the own clan's group: it finds the managers, sets up the table and
 * the banners, and turns an answer with the group top into rows. init prepares the widgets and
 * then asks for the top; the answer runs through update_top_data, where show_top sorts it into
 * m_table_data before the table is rebuilt. The cells read their rows back from the page, so the
 * data has to be replaced before the table is refreshed. follow_records takes a shorter path from
 * the top the manager holds and keeps the scroll.
 */
#include "clans_competitions/dialogs/league_table_page.h"

#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "core/ui_utils.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/list.h"
#include "neighborhood/chest_bank/chest_bank_cell.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "neighborhood/services/emblem_service.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view page_layout = "ui_clans_competitions_page_main";
constexpr std::string_view emblem_tag = "neighborhood_emblem_widget";

// Negative values move the widget up or shrink it. A change of height alone leaves the top edge
// where it is, so the room is taken from or added at the bottom.
void add_height(const widget& target, double y_shift, double height_change)
{
    rectangle rect = target.rect();
    rect.y += y_shift;
    rect.height += height_change;
    target.set_rect(rect);
}

// A placeholder that the layout lacks gives a rectangle of zeros, so the element placed by it gets
// no size.
rectangle rect_of(const widget& placeholder)
{
    return placeholder ? placeholder.rect() : rectangle{0, 0, 0, 0};
}

} // namespace

league_table_page::league_table_page() = default;
league_table_page::~league_table_page() = default;

widget league_table_page::init(dialog& host, std::string_view tag, const page_init_args& /*args*/)
{
    const widget root = create_root(host, page_layout, tag);
    const auto managers =
        find_table_page_managers([this](std::string_view what) { log_error(fmt::format("[init] {}", what)); });
    // With a manager missing the caller gets an empty widget and the member pointers stay null,
    // which is why on_page_showed and follow_chest_bank test m_chest_bank.
    if (!managers)
        return {};
    m_manager = managers->competitions;
    m_neighborhoods = managers->neighborhoods;
    m_chest_bank = managers->chest_bank;
    m_active = m_manager->get_active_competition_info();
    // Without a competition the root is still returned, with a waiting banner, but nothing below
    // is set up. m_table stays empty, and update_table and center_on_own_state check for that.
    if (!m_active) {
        show_no_competition();
        return root;
    }
    m_end_date = m_active->end_date.value_or(0);
    m_table = root.child("neighborhoods_table");
    const list_widget table(m_table);
    table.set_table_options(
        {.using_custom_cell_size = true, .using_scroll_to_top_on_cell_create = false, .create_cells_on_demand = true});
    // No top has come yet, so has_rows() is false for the cells until show_top fills m_top.
    table.set_delegate(m_cells.create_neighborhoods_table_delegate());
    m_own_neighborhood_id = m_neighborhoods->get_own_neighborhood_id().value_or("");
    root.child("btn_my_state_users").set_action(guard([this] { center_on_own_state(); }));
    m_date_time = root.child("date_time");
    enable_gold_state(m_manager->is_multiply_scores_action_enabled());
    m_chest_bank_room.init(host.view(), root.child("neighborhoods_table_plate"), m_table);
    if (clans_competitions_manager::check_competition_is_over(m_active))
        show_competition_over();
    update_page();
    // This comes before the chest bank takes its room, because the banner sets the plate's y
    // outright and would overwrite an earlier shift.
    if (!m_manager->get_own_participant_info_in_competition(m_active->cn_number))
        show_not_participating();
    if (m_chest_bank->need_show_chest_bank())
        decrease_competition_table_by_chest_bank_cell();
    return root;
}

void league_table_page::show_no_competition() const
{
    const widget root = get_page();
    root.child("timer_container").hide();
    root.child("main_plate").hide();
    const widget waiting = root.child("bevel_waiting").show();
    waiting.child("timeout_bg").show();
    waiting.child("comp_timeout_tape_label")
        .set_caption(tr("*CityClansCompetitionsWaitNextCompetition",
            "Get state experience points and your state will be able to participate in the following competitions!"));
}

void league_table_page::show_not_participating() const
{
    // The player joined the clan after the competition began: the group is shown, under a banner.
    const widget root = get_page();
    root.child("lock_current_competition").show();
    const double h = root.find_child("border_lock_competition").rect().height;
    const widget plate = root.child("neighborhoods_table_plate");
    rectangle rect = plate.rect();
    // The plate starts right below the banner and gives up the banner's height. With a banner 80
    // high, a plate at y 0 and 600 high moves to y 80 and becomes 520 high, so its bottom edge
    // stays at 600.
    rect.y = h;
    rect.height -= h;
    plate.set_rect(rect);
    add_height(m_table, 0, -h);
    root.child("without_competition_caption")
        .set_caption(tr("*CityClansCompetitionsWaitNextCompetitions",
            "You joined the staff after the start of the competition, wait for the following to earn and receive new "
            "awards"));
}

void league_table_page::on_page_showed(dialog& host)
{
    // Has no effect while the rows are still empty; update_top_data centers again once they
    // arrive.
    center_on_own_state();
    if (m_chest_bank && m_chest_bank->need_show_chest_bank())
        host.find_child(chest_bank::chest_bank_cell_placeholder).show();
}

void league_table_page::notify_callback(const notification& event)
{
    if (event.is(chest_bank::on_chest_bank_state_changed))
        follow_chest_bank();
}

void league_table_page::follow_chest_bank()
{
    if (!m_chest_bank || !get_page() || !m_active)
        return;
    if (m_chest_bank->need_show_chest_bank())
        decrease_competition_table_by_chest_bank_cell();
    else
        increase_competition_table_by_chest_bank_cell();
}

void league_table_page::on_end_page()
{
    // An empty m_top makes has_rows() false and stops follow_records. The rows kept for late
    // emblems are dropped too, so no widget is held past the end of the page.
    m_top.reset();
    m_table_data = {};
    m_in_league_rewards.reset();
    m_place_in_league_rewards.reset();
    m_request_neighborhoods_data.clear();
    m_table = {};
}

void league_table_page::update_page()
{
    const widget progress = get_page().child("load_top_data_circular_progress");
    progress.show();
    // The progress widget is captured so that both callbacks hide the one shown here. After an
    // error the rows already drawn stay as they are.
    m_manager->get_top_data({
        .success_callback = guard([this, progress](const group_top& top) {
            progress.hide();
            update_top_data(top);
        }),
        .error_callback = guard([progress] { progress.hide(); }),
    });
}

bool league_table_page::has_rows() const
{
    // The cells need the list, the settings and the competition's league together; with one of
    // them missing there are no rows.
    return m_top && m_top->top_list && m_top->state_settings.view() && m_active;
}

std::int64_t league_table_page::league() const
{
    // Leagues count from 0, and a competition that names none is treated as being in the first.
    return m_active ? m_active->cn_league.value_or(0) : 0;
}

void league_table_page::update_top_data(const group_top& data)
{
    if (is_ended() || !get_page())
        return;
    // The order matters: update_table and the request for clan records use what show_top stored,
    // and update_table sets the scroll itself, so centering on the own clan comes last.
    show_top(data);
    update_table();
    send_get_neighborhood_info();
    get_page().child("btn_my_state").set_action(guard([this] {
        neighborhood::dialog_callbacks callbacks;
        m_neighborhoods->show_neighborhood(m_own_neighborhood_id, &callbacks, clan_view_params());
    }));
    center_on_own_state();
}

void league_table_page::follow_records()
{
    // Only a table already drawn is redrawn, and from what is held: what the page asks for it asks on opening.
    if (is_ended() || !get_page() || !m_active || !m_top)
        return;
    // Taken before m_active is replaced, since league() reads m_active and a change of league
    // would otherwise go unnoticed below.
    const std::int64_t drawn_league = league();
    // A competition with another cn_number is not taken over; the page stays with the one it
    // opened on.
    if (const auto active = m_manager->get_active_competition_info();
        active && active->cn_number == m_active->cn_number)
        m_active = active;
    const group_top& held = m_manager->held_top_data();
    // The table drawn stands while neither its league nor the top has changed.
    if (held.empty() || (league() == drawn_league && held == *m_top))
        return;
    show_top(held);
    const list_widget table(m_table);
    // The scroll is read before the rebuild and goes back through the validating setter, since the
    // new list of rows can be shorter.
    const vector2 scroll = table.scroll_pos();
    table.update_content();
    table.set_scroll_pos_validate(scroll, false);
}

void league_table_page::show_top(const group_top& data)
{
    // Kept whole, because follow_records compares the held top with it to decide whether to
    // redraw.
    m_top = data;
    m_table_data = m_active ? top_data_sort(data, league(), m_own_neighborhood_id) : league_table{};
    if (m_table_data.own_neighborhood_id)
        m_own_neighborhood_id = *m_table_data.own_neighborhood_id;
    const widget root = get_page();
    if (m_active && m_active->cn_league) {
        root.child("season_avatar_back")
            .show()
            .set_image_name(clans_competitions_utils::get_league_image_name(m_active->cn_league));
        root.child("league_name_label")
            .set_caption(clans_competitions_utils::get_league_name_text(m_active->cn_league));
    }
    take_unique_rewards(data);
}

void league_table_page::take_unique_rewards(const group_top& data)
{
    const std::int64_t number = league();
    for (const json_view record : data.state_settings["unique_rewards"].elements()) {
        const std::string type = record["type"].text();
        // The two kinds count leagues differently: target_league from 1, league from 0. When
        // league() is 2, a record with target_league 3 matches, and so does one with league 2.
        const bool in_league = type == "in_league_rewards" && record["target_league"].as_integer() == number + 1;
        const bool place_in_league = type == "place_in_league_rewards" && record["league"].as_integer() == number;
        if (!in_league && !place_in_league)
            continue;
        std::optional<unique_reward> reward;
        // The outer key becomes the reward's name and the inner key is not used. A record yields
        // one reward, so with several quantities the last one read stands.
        for (const auto& [name, quantities] : record["neighborhood_rewards"].members())
            for (const auto& [key, quantity] : quantities.members())
                reward = unique_reward{.name = std::string(name), .quantity = quantity.integer()};
        // A record without quantities leaves the reward held so far untouched.
        if (!reward)
            continue;
        if (in_league) {
            m_in_league_rewards = reward;
        } else {
            reward->target_place = record["target_place"].as_integer();
            m_place_in_league_rewards = reward;
        }
    }
}

void league_table_page::update_table(std::optional<double> add_scroll_delta)
{
    if (!m_table)
        return;
    // The chest bank paths pass a delta, so the table moves by that much instead of taking the
    // fixed position set below.
    if (add_scroll_delta)
        return update_table_scrolled(m_table, *add_scroll_delta, false);
    const list_widget table(m_table);
    table.update_content();
    table.set_scroll_pos_validate({0, m_table.rect().height}, false);
}

void league_table_page::center_on_own_state()
{
    if (!m_table)
        return;
    // Row indexes serve as cell indexes. Rows that are not clans give null, and if the own clan is
    // not listed the scroll stays where it was.
    const auto& rows = m_table_data.all_top_list;
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (const league_clan* clan = m_table_data.clan_of(rows[index]);
            clan && clan->entry.neighborhood_id == m_own_neighborhood_id) {
            list_widget(m_table).center_on_cell(static_cast<int>(index), false);
            return;
        }
}

void league_table_page::send_get_neighborhood_info()
{
    if (league() == last_league)
        return;
    std::string ids;
    // Gathers the clans whose record is not held yet into one comma-separated string, as in
    // "a,b,c", so a single request covers them.
    for (const league_clan& clan : m_table_data.clans)
        if (!m_neighborhoods->get_neighborhood_info(clan.entry.neighborhood_id, true))
            ids += (ids.empty() ? "" : ",") + clan.entry.neighborhood_id;
    if (!ids.empty())
        try_request_neighborhoods_info(ids);
}

void league_table_page::try_request_neighborhoods_info(const std::string& ids)
{
    m_neighborhoods->request_neighborhoods_infos(ids, guard([this] { update_neighborhood_emblems(); }), [] {});
}

void league_table_page::update_neighborhood_emblems() const
{
    auto* model = neighborhood::emblem_model();
    // Walks the rows registered while their clan's record was missing. A record that has still not
    // come, or a row without an emblem element, is passed over.
    for (const auto& [id, row] : m_request_neighborhoods_data)
        if (const auto record = m_neighborhoods->get_neighborhood_info(id, true); record && model)
            if (const widget emblem = row.find_child(emblem_tag))
                model->build_widget(emblem, record->emblem, emblem_tag);
}

void league_table_page::enable_gold_state(bool yes)
{
    const widget root = get_page();
    root.child("gold_week_plate").set_visible(yes);
    root.child("description_plate")
        .set_image_name(
            ui_utils::get_device_texture_name(yes ? "ui_clans_competitions_top_gold_bar" : "orders_dlg_bg_shape"))
        .set_rect(rect_of(root.find_child(yes ? "description_plate_gold_rect" : "description_plate_normal_rect")));
    root.child("time_gold_bg").set_visible(yes);
    root.child("time_bg").set_visible(!yes);
    root.child("date_time")
        .set_rect(rect_of(root.find_child(yes ? "date_time_gold_state_offset" : "date_time_normal_offset")));
}

void league_table_page::on_timer(millis tick)
{
    if (is_ended() || !get_page())
        return;
    // Once the end has passed, the countdown is no longer set and the competition shows as over.
    m_countdown.on_timer(tick, m_end_date, m_date_time, [this](bool running) {
        if (!running)
            show_competition_over();
    });
}

void league_table_page::show_competition_over()
{
    const widget root = get_page();
    // After the end there are two stages: the banner while the rating is compiled, then no banner
    // once it is calculated. The timer can call this repeatedly, so the flag keeps the first stage
    // from being set up again.
    if (m_active && !clans_competitions_manager::is_competition_calculated(m_active)) {
        if (m_competition_over)
            return;
        enable_gold_state(false);
        root.child("timeout_bg").show();
        root.child("comp_timeout_tape_label")
            .set_caption(tr("*CityClansCompetitionsCalculateRating", "The rating is compiled, please wait"));
        root.child("time_bg").hide();
        root.child("competition_end").show();
        m_competition_over = true;
        return;
    }
    root.child("timeout_bg").hide();
}

void league_table_page::decrease_competition_table_by_chest_bank_cell()
{
    if (!m_chest_bank_room.make_room())
        return;
    // In init the room was given the plate and the table but not the lock banner, so the banner is
    // moved here by the same height.
    add_height(get_page().child("lock_current_competition"), m_chest_bank_room.height(), 0);
    update_table(m_chest_bank_room.scroll_shift());
}

void league_table_page::increase_competition_table_by_chest_bank_cell()
{
    // Mirrors the decrease: the banner goes up by the height it went down. When the room refuses,
    // nothing moves, which keeps banner and room in step.
    if (!m_chest_bank_room.give_back())
        return;
    add_height(get_page().child("lock_current_competition"), -m_chest_bank_room.height(), 0);
    update_table(m_chest_bank_room.scroll_shift());
}

void league_table_page::log_error(std::string_view what) const
{
    errlog("[clans_competitions] [ui_clans_competitions_page_main] {}", what);
}

} // namespace city::clans_competitions
