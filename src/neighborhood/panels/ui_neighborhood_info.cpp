/*
 * Fills the clan information panel from a shared parameter block and carries out what its buttons
 * ask for. update_content is the entry: it works out how the player stands to the clan, records
 * that in the parameters and refills the widgets. A button press first compares the record with
 * the present state, and asks the host for an update instead of acting when the two differ.
 * Leaving, joining and requesting lock the interface until their completion or error callback
 * unlocks it. The button actions hold the parameters by shared pointer but this component by plain
 * pointer, so it has to outlive them.
 */
#include "neighborhood/panels/ui_neighborhood_info.h"

#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "neighborhood/commands/neighborhood_command_builders.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/panels/user_table_delegate.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "neighborhood/services/emblem_service.h"

namespace city::neighborhood {
namespace {

// Shared by the code that fills the button and by hide_join_button, which recognises it in the
// array by this tag.
constexpr std::string_view join_button_tag = "join_neighborhood_button";

/// What of the relation the buttons show: the own clan's row reads the player's rights alone, another clan's row all
/// but those.
ui_neighborhood_relation shown_part(ui_neighborhood_relation facts)
{
    if (facts.own) {
        // The other fields keep their defaults, so a change in, say, the free places of the
        // player's own clan does not make its row count as outdated.
        ui_neighborhood_relation rights;
        rights.own = true;
        rights.in_clan = true;
        rights.can_invite = facts.can_invite;
        rights.can_edit = facts.can_edit;
        rights.version_2 = facts.version_2;
        return rights;
    }
    // These rights concern the player's own clan. Left in, a change of rank there would make the
    // buttons of every other clan look outdated.
    facts.can_invite = false;
    facts.can_edit = false;
    return facts;
}

std::string compact(amount number)
{
    return framework().formats().format_digit_compact(number);
}

/// The one-button message that a join request was sent already.
void show_request_already_sent()
{
    const window message = create_dialog(ui_neighborhood_message_dlg,
        ui_neighborhood_message_params{neighborhood_message_params{
            .caption = tr("*CityNeighborhoodJoinCaption2", "Join to the state"),
            .dlg_text = tr("*CityNeighborhoodAlreadySendJoinRequest",
                "You have already submitted an application for entry into this state. Wait for an answer."),
            .ok_callback = [] {},
        }});
    if (!message) {
        errlog("[neighborhood] [ui_neighborhood_info_widget] failed to create ui_neighborhood_message_dlg dialog");
        return;
    }
    message.do_modal();
}

// Each lock with true needs a matching false on both the success and the error path, or the host's
// interface stays locked. Hosts without a lock callback are skipped.
void lock(const ui_neighborhood_info_params& params, bool locked)
{
    if (params.lock_interface)
        params.lock_interface(locked);
}

void ask_update(const ui_neighborhood_info_params& params)
{
    if (params.m_update_callback)
        params.m_update_callback(std::nullopt);
}

/// A widget that the panel fills, built anew into its place.
widget rebuild_in(const widget& place, std::string_view layout)
{
    // The old children go first, so filling a panel again replaces its content rather than
    // stacking a second copy on top.
    place.remove_childs();
    const rectangle area = place.rect();
    // The child starts at the place's own origin and covers it: a 300 by 80 place gets the
    // rectangle 0, 0, 300, 80 wherever it stands.
    const widget built = place.create_child(rectangle{0, 0, area.width, area.height});
    built.load_content(layout);
    return built;
}

} // namespace

// Called by update_content for as long as m_manager is null, so a manager that was missing once is
// looked up again at the next update.
bool ui_neighborhood_info::init()
{
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager)
        errlog("[neighborhood] [ui_neighborhood_info_widget] [ui_neighborhood_info:init] neighborhood_manager is nil");
    return m_manager != nullptr;
}

// The order matters: the layout is built before any widget is looked up, the button gap is read
// before buttons are placed, and shown_relation is stored from the same facts the buttons are
// filled with. Bad parameters or a missing manager leave the panel untouched.
void ui_neighborhood_info::update_content(const widget& parent_widget, const shared_info_params& params)
{
    if (!parent_widget || !params || !params->active_neighborhood || (!m_manager && !init())) {
        errlog("[neighborhood] [ui_neighborhood_info_widget] [ui_neighborhood_info:update_content] Wrong "
               "ui_neighborhood_info_params");
        return;
    }
    // Built once per request: the flag is cleared here, so later updates refill the existing
    // widgets.
    if (params->init_widget) {
        rebuild_in(parent_widget, "ui_neighborhood_info_widget");
        params->init_widget = false;
    }
    // Unless the host asks to keep it, the memory of a request just sent is dropped before the
    // relation is read, and the request button then depends on the rules alone.
    if (!params->need_hold_just_sent_request)
        m_join_request_was_just_sent = false;
    // add_button uses this width as the gap between buttons. A layout without the widget keeps the
    // last value read.
    if (const widget shift = parent_widget.find_child("buttons_shift_widget"))
        m_buttons_shift = shift.rect().width;

    const neighborhood_info& clan = *params->active_neighborhood;
    const relation facts = read_relation(clan);
    // Presses are later checked against this record, so it has to be renewed with each fill.
    params->shown_relation = shown_part(facts);
    fill_header(parent_widget, clan);
    fill_clan_info(parent_widget, *params);
    // Kept in the parameters so that a running join can show it. Hiding it here also clears a mark
    // left by an earlier join.
    params->circular_check_widget = parent_widget.find_child("join_neighborhood_check");
    params->circular_check_widget.hide();
    fill_action_row(parent_widget, params, facts);
    if (facts.version_2)
        fill_level_progress(parent_widget, clan);
    else
        fill_members_info(parent_widget, *params);
    fill_emblem(parent_widget, *params);
    update_unique_emblems_alert(parent_widget);
}

ui_neighborhood_info::relation ui_neighborhood_info::read_relation(const neighborhood_info& clan) const
{
    // The manager supplies how the player stands to this clan; the lines below add what comes from
    // this component and from the player's own rights.
    relation facts{m_manager->relation_to(clan)};
    facts.request_just_sent = m_join_request_was_just_sent;
    facts.can_invite = m_manager->self_can_invite_friends_neighborhood();
    facts.can_edit = m_manager->self_can_edit_neighborhood();
    facts.version_2 = !m_manager->get_neighborhoods_locked_by_version_2();
    return facts;
}

bool ui_neighborhood_info::shows_current(const ui_neighborhood_info_params& params) const
{
    // With nothing recorded there is nothing to compare, so the press is let through.
    if (!params.shown_relation || !params.active_neighborhood || !m_manager)
        return true;
    // The host's record may be one that the cache has replaced since: the cache's is the one the commands read.
    const shared_neighborhood cached = m_manager->get_neighborhood_info(params.active_neighborhood->id, true);
    // Falls back to the host's record when the cache has none. Both sides pass through shown_part,
    // so only differences that matter to this row count.
    return *params.shown_relation == shown_part(read_relation(cached ? *cached : *params.active_neighborhood));
}

// Wraps a button action so that the check runs at press time, not when the button is filled. If
// the player lost the right to invite in the meantime, pressing the invite button only asks for an
// update. The wrapper holds its own share of the parameters, so they live as long as the action
// does.
callback ui_neighborhood_info::as_shown(const shared_info_params& params, callback press) const
{
    return [this, params, press = std::move(press)] {
        if (shows_current(*params))
            press();
        else
            ask_update(*params);
    };
}

void ui_neighborhood_info::fill_header(const widget& panel, const neighborhood_info& clan) const
{
    panel.find_child("neighborhood_name_info_label").set_caption(clan.name);
    panel.find_child("neighborhood_required_level_info_label").set_caption(std::to_string(clan.level));
    panel.find_child("info_text").set_caption(clan.description);
    panel.find_child("country_texture")
        .set_texture_name(m_manager->get_country_texture_name(clan.country.value_or("")));
}

void ui_neighborhood_info::fill_clan_info(const widget& panel, const ui_neighborhood_info_params& params) const
{
    const neighborhood_info& clan = *params.active_neighborhood;
    const bool version_2 = !m_manager->get_neighborhoods_locked_by_version_2();
    // The two versions keep their labels under different groups; a layout with neither group is
    // searched from the panel itself.
    widget group = panel.find_child(version_2 ? "neighborhood_clan_2_info" : "neighborhood_clan_info");
    if (!group)
        group = panel;
    group.show();

    // A type the manager has no name for leaves the label as it is.
    if (const std::string* type = m_manager->get_neighborhood_type_name(clan.access_type))
        group.find_child("neighborhood_type_info_label").set_caption(*type);
    // Shows members against the limit, for example "12/50".
    group.find_child("neighborhood_users_info_label")
        .set_caption(fmt::format("{}/{}", clan.users.size(), m_manager->get_neighborhood_max_users()));
    group.find_child("neighborhood_friend_info_label")
        .set_caption(std::to_string(m_manager->get_neighborhood_friends_count(clan.id)));
    // The label shows the clan's experience, or its rating in the current competition when the
    // host asks for that. If the competition service is absent, both number and caption stay
    // unchanged.
    if (!params.show_raiting_exp)
        group.find_child("neighborhood_exp_info_label").set_caption(compact(clan.exp_stat));
    else if (const clans_competitions_service* competitions = get_clans_competitions_manager()) {
        const auto rating = static_cast<amount>(competitions->get_state_current_competition_rating_exp(clan));
        group.find_child("neighborhood_exp_info_label").set_caption(compact(rating));
        group.find_child("neighborhood_exp_caption_label")
            .set_caption(tr("*CityClansCompetitionsCompExp", "Competition expirience"));
    }
    group.find_child("neighborhood_gifts_info_label").set_caption(std::to_string(clan.mr_stat));
}

// Rebuilds the row and decides for each button whether it shows, whether it is active and what a
// press does. The order of the place_if_shown calls is the order on screen, since each new button
// pushes the earlier ones to the left.
void ui_neighborhood_info::fill_action_row(const widget& panel, const shared_info_params& params, const relation& facts)
{
    const widget place = panel.find_child("neighborhood_buttons_place");
    if (!place)
        return;
    // The rebuild discards the old buttons. If their entries stayed, add_button would take the new
    // ones for duplicates by tag and skip them.
    params->buttons_array.clear();
    const widget row = rebuild_in(place, "ui_neighborhood_action_buttons");
    const neighborhood_info& clan = *params->active_neighborhood;
    // Reads the visibility, so it has to be called after set_visible; a hidden button takes no
    // room in the row.
    auto place_if_shown = [&](const widget& button) {
        if (button.visible())
            add_button(button, params.get());
    };

    if (facts.version_2) {
        // The size follows how many buttons share the row: medium for the own clan with both
        // invite and edit rights, large with the invite right alone, small in all other cases,
        // including another clan's row.
        const std::string_view tag = facts.own && facts.can_invite && facts.can_edit ? "capital_button_medium"
            : facts.own && facts.can_invite                                          ? "capital_button_large"
                                                                                     : "capital_button_small";
        const widget capital = row.find_child(tag);
        // The id is copied into the action because clan is only a reference local to this
        // function.
        capital.show().set_action(as_shown(params, [this, id = clan.id] { m_manager->enter_neighborhood_room(id); }));
        place_if_shown(capital);
    }

    const widget invite = row.find_child("invite_friends_button");
    invite.set_visible(facts.own && facts.can_invite)
        .set_action(as_shown(params, neighborhood_utils::show_neighborhood_invite_friends_dlg));
    place_if_shown(invite);

    const widget edit = row.find_child("edit_neighborhood_button");
    edit.set_visible(facts.own && facts.can_edit).set_action(as_shown(params, [this, params] {
        on_edit_neighborhood_button_pressed(params);
    }));
    place_if_shown(edit);

    // The smaller leave button is used where the capital and invite buttons also need room.
    const bool small_leave = facts.version_2 && facts.can_invite;
    const widget leave = row.find_child(small_leave ? "leave_neighborhood_button_small" : "leave_neighborhood_button");
    leave.set_visible(facts.own).set_active(facts.own).set_action(
        as_shown(params, [this, params] { on_leave_neighborhood_button_pressed(params); }));
    place_if_shown(leave);

    // What the rules of the join and the request would take decides their buttons: a clan that lists the player
    // already, as its own answer may, takes him no second time.
    command_processor& rules = framework().cmd_processor();
    const widget join = panel.find_child(join_button_tag);
    // The rules are tried only for a button that shows, as && stops at a false join_shown. A join
    // they refuse leaves the button visible but inactive, and a press then explains why.
    join.set_visible(facts.join_shown())
        .set_active(facts.join_shown() && rules.dry_run(create_neighborhood_join_cmd(clan.id)).passes)
        .set_action(as_shown(params, [this, params] { on_join_neighborhood_button_pressed(params); }))
        .set_unactive_action(as_shown(params, [free = facts.free] {
            // The full clan is reported first; free is the value from the fill, and as_shown has
            // just confirmed that the row is still current.
            if (!free)
                neighborhood_utils::show_neighborhood_is_full_msgbox();
            else
                neighborhood_utils::show_neighborhood_already_in_clan_msgbox();
        }));
    place_if_shown(join);

    const widget request = panel.find_child("neighborhood_join_request_button");
    // The just-sent flag turns the button inactive even if a dry run would still pass.
    request.set_visible(facts.join_request_shown())
        .set_active(facts.join_request_shown() && !facts.request_just_sent &&
            rules.dry_run(create_neighborhood_send_join_request_cmd(clan.id)).passes)
        .set_action(as_shown(params, [this, params] { on_neighborhood_join_request_button_pressed(params); }))
        .set_unactive_action(as_shown(params, [free = facts.free, in_clan = facts.in_clan] {
            // The reasons are tried in order: no free place, already in a clan, and otherwise a
            // request that was sent before.
            if (!free)
                neighborhood_utils::show_neighborhood_is_full_msgbox();
            else if (in_clan)
                neighborhood_utils::show_neighborhood_already_in_clan_msgbox();
            else
                show_request_already_sent();
        }));
    place_if_shown(request);

    const widget accept = panel.find_child("neighborhood_commit_invite_button");
    // An invitation stays visible to a player who is in some clan, but inactive, so that a press
    // can explain the refusal.
    accept.set_visible(facts.invite_shown())
        .set_active(facts.invite_shown() && !facts.in_clan)
        .set_action(as_shown(params, [this, params] { on_neighborhood_commit_invite_button_pressed(params); }))
        .set_unactive_action(as_shown(params, [] { neighborhood_utils::show_neighborhood_already_in_clan_msgbox(); }));
    place_if_shown(accept);

    // Has to come after the accept button is set, because fill_notice reads that button's
    // visibility.
    if (!facts.own)
        fill_notice(panel, *params, facts);
}

void ui_neighborhood_info::fill_notice(
    const widget& panel, ui_neighborhood_info_params& params, const relation& facts) const
{
    const widget notice = panel.find_child("not_require_bg");
    if (!notice)
        return;
    const neighborhood_info& clan = *params.active_neighborhood;
    const bool is_private = clan.access_type == private_;
    // An invitation makes up for a level that is too low.
    const bool allowed = facts.level_ok || facts.has_invite;
    const bool accept_shown = panel.find_child("neighborhood_commit_invite_button").visible();
    // A player below the level without an invitation sees the notice. With an invitation to a
    // private clan, allowed is true and the accept button shows, so the notice is hidden.
    notice.set_visible(!allowed || (is_private && !accept_shown));
    const widget label = notice.find_child("not_require_label");
    // Privacy is named before level when both apply. If neither branch runs, the level is met and
    // the clan is not private, so the notice is hidden and its old caption does not matter.
    if (is_private)
        label.set_caption(tr("*CityNeighborhoodCantJoinPrivate", "Can't join private neighborhood"));
    else if (!facts.level_ok)
        label.set_caption(replace_fields(
            tr("*CityNeighborhoodNotEnoughLevelToJoin", "Need {value} level to join"), {{"value", clan.level}}));
    // The notice takes a place in the row like a button, so the buttons placed before it move
    // aside.
    if (notice.visible())
        add_button(notice, &params);
}

void ui_neighborhood_info::fill_members_info(const widget& panel, const ui_neighborhood_info_params& params) const
{
    const widget place = panel.find_child("neighborhood_member_info_place");
    if (!place)
        return;
    place.show();
    const widget counts = rebuild_in(place, "ui_neighborhood_members_info");
    // Without a delegate the counts keep the captions of the layout.
    if (const user_table_delegate* users = params.users_delegate.get()) {
        counts.find_child("leader_count_label").set_caption(std::to_string(users->leaders));
        counts.find_child("co_leader_count_label").set_caption(std::to_string(users->co_leaders));
        counts.find_child("member_count_label").set_caption(std::to_string(users->members));
    }
}

void ui_neighborhood_info::fill_level_progress(const widget& panel, const neighborhood_info& clan) const
{
    const amount low = m_manager->get_current_exp_in_lvl(clan.exp);
    const amount high = m_manager->get_next_level_exp(clan.exp);
    if (const widget progress = panel.find_child("progress_image")) {
        progress.show();
        const widget bar = progress.find_child("progress_bar");
        // Equal bounds would give the bar an empty range, so it is drawn full instead.
        if (high == low)
            bar.set_range(0, 1).set_pos(1);
        else
            bar.set_range(0, static_cast<double>(high - low)).set_pos(static_cast<double>(clan.exp - low));
        progress.find_child("progress_label")
            .set_caption(replace_fields("{pos} / {total}", {{"pos", compact(clan.exp)}, {"total", compact(high)}}));
    }
    panel.find_child("clan_level_widget").show();
    panel.find_child("clan_level_caption_label").set_caption(std::to_string(m_manager->get_level_by_exp(clan.exp)));
}

void ui_neighborhood_info::fill_emblem(const widget& panel, const ui_neighborhood_info_params& params) const
{
    emblem_model_service* emblems = emblem_model();
    const widget emblem = panel.find_child("neighborhood_emblem_widget");
    if (!emblems || !emblem)
        return;
    // The flag is only read here, so the emblem is built anew on each fill until the host clears
    // it.
    if (params.init_emblem)
        emblems->build_widget(emblem, params.active_neighborhood->emblem, "neighborhood_emblem_widget");
    else
        emblems->update_widget(emblem, params.active_neighborhood->emblem);
}

void ui_neighborhood_info::update_unique_emblems_alert(const widget& parent_widget) const
{
    const emblem_model_service* emblems = emblem_model();
    // Without the emblem service the alert is hidden, not left in its last state.
    parent_widget.find_child("uniq_emblem_item_alert")
        .set_visible(emblems && emblems->is_exists_unique_emblem_item_for_show());
}

// Adds a button at its layout position, after moving those already placed to the left by its width
// plus the gap. With a gap of 10 and widths of 100 and 60, the first button moves by 70 when the
// second arrives.
void ui_neighborhood_info::add_button(const widget& button, ui_neighborhood_info_params* params) const
{
    if (!button || !params) {
        errlog("[neighborhood] [ui_neighborhood_info_widget] [add_button] wrong button or params");
        return;
    }
    const std::string tag = button.tag();
    // Placing the same tag twice would shift the row a second time for one button.
    if (std::ranges::any_of(params->buttons_array, [&](const widget& placed) { return placed.tag() == tag; }))
        return;
    const double shift = button.rect().width + m_buttons_shift;
    for (const widget& placed : params->buttons_array)
        placed.move_by({-shift, 0});
    params->buttons_array.push_back(button);
}

void ui_neighborhood_info::hide_join_button(std::optional<bool> hide, const ui_neighborhood_info_params* params) const
{
    // An empty hide means no change, which is different from false, which shows the button.
    if (!hide || !params)
        return;
    // Only a join button placed in the row is touched; its neighbours keep their positions, so
    // hiding it leaves a gap.
    for (const widget& button : params->buttons_array)
        if (button.tag() == join_button_tag)
            button.set_visible(!*hide);
}

void ui_neighborhood_info::hide_circular_check_widget(
    std::optional<bool> hide, const ui_neighborhood_info_params* params) const
{
    if (hide && params)
        params->circular_check_widget.set_visible(!*hide);
}

void ui_neighborhood_info::on_edit_neighborhood_button_pressed(const shared_info_params& params)
{
    // Has to be set before the dialog is created, as it is copied into the dialog's parameters
    // there.
    params->edit_mode = true;
    show_create_neighborhood_dlg(params);
}

void ui_neighborhood_info::show_create_neighborhood_dlg(const shared_info_params& params)
{
    // Used for both creating and changing a clan. It holds only the parameters, not this
    // component.
    const callback update = [params] { ask_update(*params); };
    const window created = create_dialog(ui_neighborhood_create_dlg,
        ui_neighborhood_create_params{
            .m_param_dlg_edit_mode = params->edit_mode,
            .m_neighborhood_manager = m_manager,
            .m_create_complete_callback = update,
            .m_change_complete_callback = update,
        });
    if (!created) {
        errlog("[neighborhood] [ui_neighborhood_info_widget] failed to create ui_neighborhood_create_dlg dialog");
        return;
    }
    created.do_modal();
}

void ui_neighborhood_info::on_leave_neighborhood_button_pressed(const shared_info_params& params)
{
    // Nothing is sent until the leave dialog calls back.
    neighborhood_utils::show_leave_neighborhood_dlg([this, params] {
        leave_neighborhood(params, [this](callback on_complete, callback on_error) {
            m_manager->leave_neighborhood(std::move(on_complete), std::move(on_error));
        });
    });
}

// The leave itself is passed in as an action that receives both callbacks, so this method deals
// only with locking, notifying and errors. The action has to call one of the two, or the interface
// stays locked.
void ui_neighborhood_info::leave_neighborhood(
    const shared_info_params& params, std::function<void(callback on_complete, callback on_error)> action)
{
    if (!action || !params)
        return;
    lock(*params, true);
    action(
        [params] {
            // Unlocking comes first, then the host's callbacks, and a leader's dialog is ended
            // last, when nothing here needs it any more.
            lock(*params, false);
            call_if_set(params->m_leave_callback);
            ask_update(*params);
            if (params->is_leader)
                params->dialog.end_dialog();
        },
        [params] {
            errlog("[neighborhood] [ui_neighborhood_info_widget] [leave_neighborhood] the leave failed");
            lock(*params, false);
            neighborhood_utils::show_internet_connection_lost_tooltip();
        });
}

void ui_neighborhood_info::on_join_neighborhood_button_pressed(const shared_info_params& params)
{
    // Asked again at the press: a player who has a clan by now sends no join.
    if (!m_manager->has_own_neighborhood())
        join_neighborhood(params);
}

void ui_neighborhood_info::join_neighborhood(const shared_info_params& params)
{
    lock(*params, true);
    // The check widget stands in for the join button while the join runs, and is shown before the
    // command is sent.
    hide_join_button(true, params.get());
    hide_circular_check_widget(false, params.get());
    m_manager->join_neighborhood(
        params->active_neighborhood.get(),
        [params] {
            // The button and the check are not put back here; the next update_content sets both.
            lock(*params, false);
            call_if_set(params->m_join_neighborhood_callback);
        },
        [this, params] {
            errlog("[neighborhood] [ui_neighborhood_info_widget] [join_neighborhood] the join failed");
            lock(*params, false);
            // The host is asked to refill first; the check is hidden explicitly as well, since a
            // host without an update callback would leave it showing.
            ask_update(*params);
            hide_circular_check_widget(true, params.get());
            neighborhood_utils::show_internet_connection_lost_tooltip();
        });
}

void ui_neighborhood_info::on_neighborhood_join_request_button_pressed(const shared_info_params& params)
{
    if (!m_manager->has_own_neighborhood())
        join_request_neighborhood(params);
}

void ui_neighborhood_info::join_request_neighborhood(const shared_info_params& params)
{
    lock(*params, true);
    m_manager->send_neighborhood_join_request(
        params->active_neighborhood.get(),
        [this, params] {
            // Set before the update is asked for, so that the refill can already see it. It
            // survives that refill only if need_hold_just_sent_request is set, because
            // update_content clears it otherwise.
            m_join_request_was_just_sent = true;
            lock(*params, false);
            ask_update(*params);
        },
        [params] {
            errlog("[neighborhood] [ui_neighborhood_info_widget] [join_request_neighborhood] the request failed");
            lock(*params, false);
            neighborhood_utils::show_internet_connection_lost_tooltip();
            // The flag is not set on this path, so the failure itself does not turn the request
            // button inactive.
            ask_update(*params);
        });
}

void ui_neighborhood_info::on_neighborhood_commit_invite_button_pressed(const shared_info_params& params)
{
    if (!m_manager->has_own_neighborhood())
        commit_invite_neighborhood(params);
}

void ui_neighborhood_info::commit_invite_neighborhood(const shared_info_params& params)
{
    // An empty id is refused as well, since the id is all that the command receives.
    if (!params || !params->active_neighborhood || params->active_neighborhood->id.empty()) {
        errlog("[neighborhood] [ui_neighborhood_info_widget] [commit_invite_neighborhood] Error wrong "
               "ui_neighborhood_info_params.active_neighborhood");
        return;
    }
    // Unlike joining, this passes no callbacks and takes no lock, so the panel is not refreshed
    // from here.
    m_manager->accept_invite_request(params->active_neighborhood->id);
}

ui_neighborhood_info* get_ui_neighborhood_info()
{
    return framework().find_component<ui_neighborhood_info>();
}

} // namespace city::neighborhood
