/*
 * Turns a clan's record, the competition's entries and the players' profiles into sorted rows, and
 * fills the table's cells from them on request. update_data asks for profiles not yet asked for
 * and calls update_users at once and again when the answer comes. update_users adds or replaces
 * rows, sorts them and has the table built anew only if its cells would differ. m_users_data holds
 * the rows in display order and m_row_of gives each member's position in it, so every sort must
 * rebuild that map. A host that is gone, as is_valid reports, gets no new cells.
 */
#include "neighborhood/panels/user_table_delegate.h"

#include <numeric>

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/http.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/scriptable_widget.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/neighborhood_avatars.h"
#include "neighborhood/panels/ui_neighborhood_user_tooltip.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr rgba inactive_multiplier = rgba::from_shares(0.75, 0.75, 0.75);

/// The first rule that separates two rows decides; `nullopt` when this one does not.
template <class Value>
std::optional<bool> higher_first(const Value& lhs, const Value& rhs)
{
    if (lhs == rhs)
        return std::nullopt;
    return lhs > rhs;
}

/// A stable merge sort: it ends whatever the order, a cyclic one too, in n log n comparisons. The rows move once.
void merge_sort(std::vector<user_data>& rows, bool (*less)(const user_data&, const user_data&))
{
    const std::size_t count = rows.size();
    // Positions are sorted instead of rows, so a comparison or a pass moves no strings.
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<std::size_t> merged(count);
    // Sorted runs double in length: with 5 rows, width 1 gives runs of 2, 2 and 1, width 2 gives 4
    // and 1, and width 4 joins them. No row or a single one skips the loop.
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t low = 0; low < count; low += 2 * width) {
            // Both bounds stop at the end of the rows. A last run without a partner has middle
            // equal to high and is copied as it is.
            const std::size_t middle = std::min(low + width, count);
            const std::size_t high = std::min(low + 2 * width, count);
            std::size_t left = low;
            std::size_t right = middle;
            std::size_t out = low;
            // The right one goes first only when it comes strictly before: equal rows keep their order.
            while (left < middle && right < high)
                merged[out++] = less(rows[order[right]], rows[order[left]]) ? order[right++] : order[left++];
            while (left < middle)
                merged[out++] = order[left++];
            while (right < high)
                merged[out++] = order[right++];
        }
        // The merged order becomes the source of the next pass; after the last pass `order` holds
        // the result.
        order.swap(merged);
    }
    std::vector<user_data> sorted;
    sorted.reserve(count);
    for (const std::size_t index : order)
        sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

std::string_view role_image(int role)
{
    switch (role) {
    case leader: return "clan_icon_leader";
    case co_leader: return "clan_icon_assistant";
    // Every role but the two above gets this picture, just as update_extra_info counts it among
    // the members.
    default: return "clan_icon_mayor";
    }
}

} // namespace

user_table_delegate::user_table_delegate(
    params given, neighborhood_manager& manager, clans_competitions_service& competitions)
    : m_params(std::move(given)), m_manager(manager), m_competitions(competitions)
{
}

std::shared_ptr<user_table_delegate> create_user_table_delegate(user_table_delegate::params params)
{
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    clans_competitions_service* competitions = get_clans_competitions_manager();
    if (!manager || !competitions) {
        errlog("[neighborhood] [ui_neighborhood_user_table] [create_user_table_delegate] no neighborhood_manager or "
               "clans_competitions_manager");
        return nullptr;
    }
    // Must be owned by a shared_ptr: shared_from_this and weak_from_this are used for the list,
    // the requests and the buttons.
    return std::make_shared<user_table_delegate>(std::move(params), *manager, *competitions);
}

void user_table_delegate::add_widget_callback(std::function<void(const widget& tooltip)> callback)
{
    m_tooltip_callback = std::move(callback);
}

list_delegate user_table_delegate::as_list_delegate()
{
    // Strong references, so the delegate lives as long as the table holds these functions. The
    // profile request takes a weak one and does not keep a replaced delegate alive.
    return {
        .get_cell_count = [self = shared_from_this()] { return self->get_cell_count(); },
        .create_cell = [self = shared_from_this()](const widget& table, int idx,
                           const rectangle& rect) { return self->create_cell(table, idx, rect); },
    };
}

bool user_table_delegate::is_valid() const
{
    // A host that gave no check counts as present.
    return !m_params.check_valid_callback || m_params.check_valid_callback();
}

bool user_table_delegate::lists(const neighborhood_info& record, bool show_raiting_exp, const list_widget& table) const
{
    // The whole record is compared, so a change in any compared field means a new delegate, even
    // when the list of members is the same.
    return m_params.user_table == table && m_params.show_raiting_exp == show_raiting_exp &&
        m_params.neighborhood == record;
}

void user_table_delegate::refill(std::optional<vector2> scroll_pos)
{
    m_params.scroll_pos = scroll_pos;
    // Lets update_users set the scroll position again, which it leaves alone once the player has
    // scrolled.
    m_scrolled = false;
    update_data();
}

void user_table_delegate::update_data()
{
    m_params.user_table.set_pre_scroll_begin_callback([weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->on_scroll();
    });
    std::vector<std::string> ids;
    // insert() reports true only for an id not seen before, so a profile is asked for once, across
    // refills and, when the host passes the set on, across delegates.
    for (const auto& [id, member] : m_params.neighborhood.users)
        if (m_params.asked_profiles.insert(id).second)
            ids.push_back(id);
    // Fetched before any row is made, because make_row looks up the rating here. The later call
    // from the profile answer uses the same entries.
    m_participants_users_info = m_competitions.get_participants_for_active_competition_info(m_params.neighborhood.id);
    m_manager.get_players_array_info(ids, [weak = weak_from_this()](const name_map<const player_info*>&) {
        if (const auto self = weak.lock())
            self->update_users();
    });
    // Draws at once with what is known; members whose profile is still on its way are filled in by
    // the callback above.
    update_users();
}

void user_table_delegate::update_users()
{
    // Every pass counts all members again, so the counters start from zero.
    leaders = co_leaders = members = 0;
    bool appended = false;
    for (const auto& [id, member] : m_params.neighborhood.users) {
        user_data row = make_row(member);
        update_extra_info(row);
        // New rows go to the end, so the positions in m_row_of from the last sort stay right for
        // the rows replaced in this loop. Nothing is removed here: when a member leaves, a new
        // delegate is needed.
        if (m_user_ids.insert(id).second) {
            m_users_data.push_back(std::move(row));
            appended = true;
        } else {
            update_user(id, std::move(row));
        }
    }
    if (m_params.show_raiting_exp && appended)
        m_users_data.push_back({.rating_exp = SPLITTER_EXP_VALUE});
    sort_rows();
    // The rows are kept current even if the host has gone; only the table is left alone.
    if (!is_valid())
        return;
    // The hosts redraw the table wherever a change lands, often more than once as one change lands: the table builds
    // its cells once in the turn, from the last rows, and not at all when they would show what they show.
    if (shown_cells shown = cells_to_show(); shown != m_built) {
        m_built = std::move(shown);
        m_params.user_table.remove_childs();
        m_params.user_table.update_content_in_turn();
    }
    if (!m_scrolled)
        m_params.user_table.set_scroll_pos(m_params.scroll_pos.value_or(vector2{}));
}

user_table_delegate::shown_cells user_table_delegate::cells_to_show() const
{
    // Holds what the cells are drawn from: for instance owner_id and the room decide on the visit
    // button. State that a cell newly depends on must be added here, or its change will not redraw
    // the table. Whether a request button is active is left out, as follow_return_requests keeps
    // that up to date.
    return {
        .rows = m_users_data,
        .own_table = is_own_table(),
        .may_manage = {may_manage(member), may_manage(co_leader), may_manage(leader)},
        .owner_id = framework().game().owner_id,
        .in_neighborhood_room = m_manager.is_in_neighborhood_room(),
        .exp_hidden = m_manager.get_neighborhoods_locked_by_version_2(),
    };
}

user_data user_table_delegate::make_row(const neighborhood_user& member) const
{
    user_data row{
        .user = member,
        .active = member.active,
        .mr_this_week = member.mr_this_week,
        .exp_this_week = member.exp_this_week,
        .role = member.role,
        .is_me = member.id == framework().game().user_id,
        .rating_exp = NOT_PART_USERS_EXP_VALUE,
        .level = member.level,
    };
    // A member without an entry, or with one that is not participating, keeps the marker value set
    // above.
    if (const participant_info* entry = find_in(m_participants_users_info, member.id); entry && entry->is_participating)
        row.rating_exp = entry->rating_exp;
    const player_info info = m_manager.find_player_info(member.id);
    row.name = neighborhood_utils::get_player_info_name(&info);
    row.avatar_url = info.avatar_url.value_or("");
    row.level = info.level.value_or(0);
    row.gender = info.gender;
    // A missing profile level has become 0 and gives way to the record's: no profile level and 23
    // in the record show 23. A profile level above 0 wins over the record.
    if (row.level == 0)
        row.level = member.level;
    return row;
}

void user_table_delegate::update_user(const std::string& user_id, user_data row)
{
    // An id without a row is passed over.
    if (const std::size_t* position = find_in(m_row_of, user_id))
        m_users_data[*position] = std::move(row);
}

void user_table_delegate::update_extra_info(const user_data& row)
{
    if (row.role == leader)
        ++leaders;
    else if (row.role == co_leader)
        ++co_leaders;
    else
        ++members;
}

void user_table_delegate::sort_rows()
{
    merge_sort(m_users_data, m_params.show_raiting_exp ? &sort_users_rating : &sort_users);
    int number = 0;
    // All positions may have moved, so the map is built from nothing. The splitter takes a
    // position but no number: for member, splitter, member the positions are 0, 1, 2, the numbers
    // 1 and 2, and the map holds 0 and 2.
    m_row_of.clear();
    for (std::size_t position = 0; position < m_users_data.size(); ++position)
        if (user_data& row = m_users_data[position]; !row.is_splitter()) {
            row.real_index = ++number;
            m_row_of.emplace(row.id(), position);
        }
}

bool user_table_delegate::sort_users(const user_data& lhs, const user_data& rhs)
{
    // Activity decides only when it is known for both, which can make the order cyclic. Take A
    // active with exp 1, B unknown with exp 2 and C inactive with exp 3: A goes before C, C before
    // B, and B before A. std::sort does not allow such an order, hence merge_sort.
    if (lhs.active && rhs.active && *lhs.active != *rhs.active)
        return *lhs.active;
    for (const std::optional<bool> decided :
        {higher_first(lhs.exp_this_week, rhs.exp_this_week), higher_first(lhs.mr_this_week, rhs.mr_this_week),
            higher_first(lhs.role, rhs.role), higher_first(lhs.level, rhs.level)})
        if (decided)
            return *decided;
    // Names ascend, while the rules above put the higher value first. Rows equal here too keep
    // their earlier order.
    return lhs.name < rhs.name;
}

bool user_table_delegate::sort_users_rating(const user_data& lhs, const user_data& rhs)
{
    // The marker values for the splitter and for non-participants are compared as plain numbers,
    // which alone gives those rows their place. Activity plays no part in this order.
    for (const std::optional<bool> decided :
        {higher_first(lhs.rating_exp, rhs.rating_exp), higher_first(lhs.mr_this_week, rhs.mr_this_week),
            higher_first(lhs.role, rhs.role), higher_first(lhs.level, rhs.level)})
        if (decided)
            return *decided;
    return lhs.name < rhs.name;
}

widget user_table_delegate::create_cell(const widget& table, int idx, const rectangle& rect)
{
    if (!is_valid()) {
        vrblog("neighborhood", "[neighborhood] [ui_neighborhood_user_table] [create_cell] the host is gone");
        // An empty widget tells the table that no cell was made.
        return {};
    }
    const widget cell = table.create_child(rect);
    cell.load_content("ui_neighborhood_user_cell");
    cell.set_tag(fmt::format("neighborhood_user_cell_{}", idx));
    init_cell(idx, cell);
    return cell;
}

void user_table_delegate::init_cell(int idx, const widget& cell)
{
    const user_data* row = element_at(m_users_data, idx);
    if (!row)
        return;
    if (row->is_splitter()) {
        cell.child("neighborhood_cell_widget").hide();
        cell.child("neighborhood_splitter_widget").show();
        return;
    }
    fill_member_cell(idx, *row, cell);
}

void user_table_delegate::fill_member_cell(int idx, const user_data& row, const widget& cell)
{
    const widget background = cell.child("neighborhood_cell_widget");
    const bool own_table = is_own_table();
    // Unknown activity counts as inactive for the colour, although sort_users does not decide by
    // it.
    const bool inactive = !row.active.value_or(false);
    // The first match decides: the player's own row is green even in the rating table, and the
    // darker gray appears only in the own clan's ordinary table.
    if (row.is_me)
        background.set_color_type(lumo_substrate_color_type::green);
    else if (m_params.show_raiting_exp)
        background.set_color_type(row.rating_exp == NOT_PART_USERS_EXP_VALUE ? lumo_substrate_color_type::gray
                                                                             : lumo_substrate_color_type::blue);
    else if (own_table && inactive)
        background.set_color_type(lumo_substrate_color_type::gray).set_color(inactive_multiplier);
    else
        background.set_color_type(lumo_substrate_color_type::blue);

    cell.child("me_label").set_visible(row.is_me);
    fill_buttons(row, cell);
    fill_request_button(idx, row, cell);
    cell.child("user_role_image").set_image_name(ui_utils::get_device_texture_name(role_image(row.role)));
    cell.child("user_role_label").set_caption(m_manager.get_user_role_name(row.role, row.gender));
    cell.child("user_level_label").set_caption(std::to_string(row.level));
    cell.child("user_name_label").set_caption(row.name);
    cell.child("user_gifts_value_label").set_caption(std::to_string(row.mr_this_week));
    if (m_manager.get_neighborhoods_locked_by_version_2()) {
        const widget exp = cell.child("user_exp_widget");
        // With exp hidden, the gifts move into its place.
        cell.child("user_gifts_widget").set_rect(exp.rect());
        exp.hide();
    } else if (m_params.show_raiting_exp) {
        cell.child("user_exp_value_label")
            .set_caption(std::to_string(static_cast<amount>(row.rating_exp > 0 ? row.rating_exp : 0)));
    } else {
        cell.child("user_exp_value_label").set_caption(std::to_string(row.exp_this_week));
    }
    cell.child("number_label").set_caption(std::to_string(row.real_index));

    const widget avatar = cell.child("person_image");
    show_default_avatar(avatar);
    if (is_web_address(row.avatar_url))
        avatar.set_remote_texture(row.avatar_url);
    else
        avatar.set_texture_name(row.avatar_url);
}

void user_table_delegate::fill_buttons(const user_data& row, const widget& cell)
{
    const widget actions = cell.child("actions_button");
    const widget go_to = cell.child("goto_button");
    // Both are hidden first, because the player's own row and a member already being visited may
    // show neither.
    actions.hide();
    go_to.hide();
    if (row.is_me)
        return;
    const city_game& game = framework().game();
    if (is_own_table() && may_manage(row.role)) {
        // The id is captured and not the row, because a sort moves rows about. The position is
        // looked up on the press, and a member without a row gives null, which opens no tooltip.
        actions.show().set_action([weak = weak_from_this(), id = row.id(), actions] {
            if (const auto self = weak.lock()) {
                const std::size_t* found = find_in(self->m_row_of, id);
                self->show_user_actions_tooltip(found ? &self->m_users_data[*found] : nullptr, actions);
            }
        });
    } else if (row.id() != game.owner_id || m_manager.is_in_neighborhood_room()) {
        // This action holds the manager itself, so it does not need the delegate to be alive.
        go_to.show().set_action([manager = &m_manager, id = row.id()] { manager->visit_user_field(id); });
    }
}

void user_table_delegate::fill_request_button(int idx, const user_data& row, const widget& cell)
{
    const widget request = cell.child("request_button");
    const bool shown = !m_params.show_raiting_exp && is_own_table() &&
        neighborhood_manager::is_return_request_offered(row.id(), row.active);
    request.set_visible(shown);
    // A cell that the table fills anew may show another member.
    if (!shown) {
        // Without this, follow_return_requests would go on updating the button for the member
        // shown here before.
        m_request_buttons.erase(idx);
        return;
    }
    neighborhood_manager* manager = &m_manager;
    const std::string clan_id = m_params.neighborhood.id;
    const std::string member_id = row.id();
    m_request_buttons.insert_or_assign(idx, std::pair(member_id, request));
    // The actions hold the manager, the ids and the button, not the delegate, so an answer that
    // comes after the table was replaced is still dealt with.
    request.set_active(manager->can_send_return_friend_request(clan_id, member_id))
        .set_action([manager, clan_id, member_id, request] {
            manager->send_afk_request(member_id, [manager, clan_id, member_id, request] {
                // The manager is asked again after sending, so the button follows its record of
                // the request instead of being switched off blindly.
                request.set_active(manager->can_send_return_friend_request(clan_id, member_id));
                framework().dialogs().show_message_box({
                    .dlg_text = tr("*CityNeighborhoodAFKRequestWasSent", "Message sended succesfully"),
                    .button_text = tr("*CityOKButton", "OK"),
                });
            });
        })
        .set_unactive_action(neighborhood_utils::return_friend_request_already_sent);
}

void user_table_delegate::follow_return_requests() const
{
    // Entries of cells since removed stay in the map, so the widget is tested before its
    // visibility.
    for (const auto& [cell, shown] : m_request_buttons)
        if (const auto& [member_id, request] = shown; request && request.visible())
            request.set_active(m_manager.can_send_return_friend_request(m_params.neighborhood.id, member_id));
}

bool user_table_delegate::is_own_table() const
{
    return m_manager.is_own_neighborhood(&m_params.neighborhood);
}

bool user_table_delegate::may_manage(int role) const
{
    // Either right is enough, and an answer without a value counts as no.
    return m_manager.can_kick_user(role).value_or(false) || m_manager.can_edit_user(role).value_or(false);
}

void user_table_delegate::show_user_actions_tooltip(const user_data* row, const widget& actions_button)
{
    // Rights and ownership are asked again on the press, since they may have changed after the
    // cell was drawn.
    if (!row || !actions_button || !m_params.parent_dialog || !is_own_table() || !may_manage(row->role))
        return;
    const rectangle button = actions_button.screen_rect();
    const rectangle dialog = m_params.parent_dialog.screen_rect();
    auto* tooltip = create_scriptable_widget<panels::ui_neighborhood_user_tooltip>(
        ui_neighborhood_user_tooltip, m_params.parent_dialog);
    if (!tooltip)
        return;
    // All four parameters go in before set_content, which reads the user data and the manager to
    // choose its buttons.
    tooltip->m_user_data = *row;
    tooltip->m_neighborhood_manager = &m_manager;
    tooltip->m_on_start_action_callback = m_params.on_start_action_callback;
    // The command may end after the host has made a new table: this one must still unlock it.
    tooltip->m_update_callback = [self = shared_from_this()] {
        if (self->is_valid())
            call_if_set(self->m_params.update_callback);
    };
    tooltip->set_content();

    const widget view = tooltip->view();
    // Measured after set_content, as the pushed buttons have changed the height.
    const rectangle size = view.rect();
    // Centres the tooltip on the button, in the dialog's coordinates: a button at 300, 40 high, a
    // tooltip 120 high and a dialog at 100 give 300 + 20 - 60 - 100 = 160. A result below 0
    // becomes 5.
    double y = button.y + button.height / 2 - size.height / 2 - dialog.y;
    if (y < 0)
        y = 5;
    // Puts the tooltip's right edge at the button's left edge.
    view.set_position({std::floor(button.x - size.width - dialog.x), std::floor(y)});
    const widget tail = view.find_child("tooltip_tail");
    const rectangle tail_place = tail.screen_rect();
    // Done in screen coordinates once the view has its place, so the tail meets the button's
    // centre even when y was raised to 5.
    tail.move_by({0, button.y + button.height / 2 - tail_place.y - tail_place.height / 2});
    if (m_tooltip_callback)
        m_tooltip_callback(view);
}

} // namespace city::neighborhood
