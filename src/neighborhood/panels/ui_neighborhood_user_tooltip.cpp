/*
 * Builds the popup of actions on one member and carries out the one chosen. set_content shows the
 * buttons that the manager offers for the member's role and stacks them one by one, so that a
 * button left out leaves no gap. Kick and role changes pass through confirm, which gives the
 * dialog a copy of the parameters and closes the popup; change_role and kick_user then work on
 * that copy. They call the start callback before the command and the update callback after it, on
 * failure too. The parameters must be set before set_content.
 */
#include "neighborhood/panels/ui_neighborhood_user_tooltip.h"

#include "core/city_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood::panels {
namespace {

/// The height of a spacer widget, else the default.
double spacer_height(const widget& tooltip, std::string_view tag, double default_value)
{
    const widget spacer = tooltip.find_child(tag);
    return spacer ? spacer.rect().height : default_value;
}

} // namespace

void ui_neighborhood_user_tooltip::set_content()
{
    load_content(module_name());
    // Needs the loaded layout, and must come before the first push_button, which uses these gaps.
    read_spacing();
    if (!m_user_data || !m_neighborhood_manager)
        return;
    const neighborhood_manager& manager = *m_neighborhood_manager;
    const int role = m_user_data->role;

    double height = m_spacing.main_insertion;
    if (manager.is_kick_offered(role)) {
        height = push_button(view(), child("kick_section"), height, m_spacing.section);
        child("kick_button").set_action([this] { on_kick_button_action(); });
    }

    const widget section = child("main_section");
    // Two running heights are kept: this one counts inside the section, `height` inside the whole
    // view.
    double section_height = m_spacing.section_insertion;
    if (manager.is_role_change_offered(role, leader)) {
        section_height = push_button(section, child("make_leader_button"), section_height, m_spacing.buttons);
        child("make_leader_button").set_action([this] { on_make_leader_button_action(); });
    }
    // At most one of these two buttons shows, and the step down to member is asked about first.
    if (manager.is_role_change_offered(role, member)) {
        section_height = push_button(section, child("undo_coleader_button"), section_height, m_spacing.buttons);
        child("undo_coleader_button").set_action([this] { on_undo_co_leader_button_action(); });
    } else if (manager.is_role_change_offered(role, co_leader)) {
        section_height = push_button(section, child("make_coleader_button"), section_height, m_spacing.buttons);
        child("make_coleader_button").set_action([this] { on_make_co_leader_button_action(); });
    }
    if (m_user_data->id() != framework().game().owner_id) {
        // The last button of the section, so the new height is not needed.
        push_button(section, child("goto_button"), section_height, m_spacing.buttons);
        child("goto_button").set_action([this] {
            // The visit reads m_user_data, so it comes before the release that destroys the view.
            visit_user();
            release_widget();
        });
    }
    // The section is placed only now, because push_button adds the section's own height to the
    // view and its buttons have just made it grow.
    push_button(view(), section, height, m_spacing.section);
    resolve_gender_forms();
}

void ui_neighborhood_user_tooltip::read_spacing()
{
    m_spacing = {
        .section = spacer_height(view(), "widgets_vertical_shift_section_fake", 1),
        .buttons = spacer_height(view(), "widgets_vertical_shift_buttons_fake", 3),
        .main_insertion = spacer_height(view(), "insertation_height_main_fake", 5),
        .section_insertion = spacer_height(view(), "insertation_height_section_fake", 1),
    };
}

double ui_neighborhood_user_tooltip::push_button(
    const widget& parent, const widget& button, double insertation_height, double widgets_vertical_shift) const
{
    button.show();
    // From height 5 with a gap of 1, a button 40 high is placed at 6 and 46 is returned, so the
    // next one starts at 47. The parent grows by 41, gap included.
    insertation_height += widgets_vertical_shift;
    const rectangle place = button.rect();
    button.set_position({place.x, insertation_height});
    insertation_height += place.height;
    parent.set_height(parent.rect().height + place.height + widgets_vertical_shift);
    // Only the view has the background; a button pushed into the section leaves it until the
    // section itself is pushed.
    if (parent == view())
        update_bg_image_rects(view().rect().height);
    return insertation_height;
}

void ui_neighborhood_user_tooltip::update_bg_image_rects(double vertical_size) const
{
    child("bg_image").set_height(vertical_size);
}

void ui_neighborhood_user_tooltip::resolve_gender_forms() const
{
    // Needs the user data, which set_content has tested by now. The captions are read from the
    // labels and written back in the form for this gender.
    const int gender = m_user_data->gender;
    for (const std::string_view tag : {"make_leader_button_label", "make_coleader_button_label",
             "undo_coleader_button_label", "goto_button_label", "cancel_button_label"}) {
        const widget label = child(tag);
        label.set_caption(format_string_by_values(label.caption(), {{"sex", gender}}));
    }
}

void ui_neighborhood_user_tooltip::release_widget()
{
    framework().windows().release_capture(view());
    view().destroy();
}

void ui_neighborhood_user_tooltip::on_destroy()
{
    // Covers a view destroyed by something other than release_widget, which would otherwise keep
    // the capture.
    framework().windows().release_capture(view());
}

void ui_neighborhood_user_tooltip::on_kick_button_action()
{
    confirm("*CityNeighborhoodKickUserConfirm", "Are you sure you want to exclude {user_name} from the state ?",
        "*CityNeighborhoodConfirmDlgKick", "Kick", false, [](const auto& given) { kick_user(given); });
}

void ui_neighborhood_user_tooltip::on_make_leader_button_action()
{
    confirm("*CityNeighborhoodMakeLeaderConfirm",
        "Are you sure you want to leave the Governor's office and pass state control {user_name}?",
        "*CityNeighborhoodConfirmDlgOK", "OK", false, [](const auto& given) { change_role(given, leader); });
}

void ui_neighborhood_user_tooltip::on_undo_co_leader_button_action()
{
    confirm("*CityNeighborhoodRemoveCoLeaderConfirm",
        "Are you sure you want to remove {user_name} from the position of Deputy Governor?",
        "*CityNeighborhoodConfirmDlgOK", "OK", false, [](const auto& given) { change_role(given, member); });
}

void ui_neighborhood_user_tooltip::on_make_co_leader_button_action()
{
    confirm("*CityNeighborhoodMakeCoLeaderConfirm",
        "Are you sure you want to assign {user_name} to the position of Lieutenant Governor ?",
        "*CityNeighborhoodConfirmDlgMakeCoLeader", "Make CoLeader", true,
        [](const auto& given) { change_role(given, co_leader); });
}

void ui_neighborhood_user_tooltip::confirm(std::string_view key, std::string_view default_text, std::string_view ok_key,
    std::string_view ok_default, bool orange_ok, std::function<void(const ui_neighborhood_user_tooltip_params&)> on_ok)
{
    // The gender forms of the text first: a name that looks like a choice stays as it is.
    const std::string text =
        replace_fields(city_utils::get_gender_formatted_string(tr(key, default_text), m_user_data->gender),
            {{"user_name", m_user_data->name}});
    // Only the parameter part of the tooltip is copied. The OK callback holds this copy and not
    // `this`, since the tooltip is released below and the answer may come later.
    const ui_neighborhood_user_tooltip_params given = *this;
    neighborhood_confirm_params confirmation{
        .text = text,
        .ok_button_text = tr(ok_key, ok_default),
        .cancel_button_text = tr("*CityNeighborhoodConfirmDlgCancel", "Cancel"),
        .ok_callback = [given, on_ok] { on_ok(given); },
    };
    // Just one button is orange: OK when a co-leader is made, Cancel for a kick, a handover or a
    // removal.
    if (orange_ok)
        confirmation.ok_button_type = city_theme_button_type::orange;
    else
        confirmation.cancel_button_type = city_theme_button_type::orange;
    const window created = create_dialog(ui_neighborhood_confirm_dlg, ui_neighborhood_confirm_params{confirmation});
    if (created)
        created.do_modal();
    else
        errlog("[neighborhood] [ui_neighborhood_user_tooltip] failed to create ui_neighborhood_confirm_dlg dialog");
    // Done last, and also when no dialog could be made.
    release_widget();
}

void ui_neighborhood_user_tooltip::visit_user() const
{
    if (m_user_data && m_neighborhood_manager)
        m_neighborhood_manager->visit_user_field(m_user_data->id());
}

void change_role(const ui_neighborhood_user_tooltip_params& given, int role_id)
{
    // Without a connection neither callback runs, so the host is never locked for a command that
    // was not sent.
    if (ui_utils::is_internet_connection_lost()) {
        neighborhood_utils::show_server_unavailable_tooltip();
        return;
    }
    // Called before the command: if the command ended at once, a later start call would lock the
    // host after its end had been reported.
    call_if_set(given.m_on_start_action_callback);
    // The user data and the manager are used untested here. set_content makes no buttons without
    // them, and the copy in confirm keeps both.
    given.m_neighborhood_manager->change_role(
        given.m_user_data->id(), role_id, given.m_update_callback, [given] { error_callback(given); });
}

void kick_user(const ui_neighborhood_user_tooltip_params& given)
{
    if (ui_utils::is_internet_connection_lost()) {
        neighborhood_utils::show_server_unavailable_tooltip();
        return;
    }
    call_if_set(given.m_on_start_action_callback);
    given.m_neighborhood_manager->kick_user(
        given.m_user_data->id(), given.m_update_callback, [given] { error_callback(given); });
}

void error_callback(const ui_neighborhood_user_tooltip_params& given)
{
    const std::string id = given.m_user_data ? given.m_user_data->id() : std::string();
    // A failed action on a member who no longer exists is not reported, for instance a kick of
    // someone already gone; the refresh below is enough.
    if (id.empty() || given.m_neighborhood_manager->is_user_exists(id)) {
        errlog("[neighborhood] [ui_neighborhood_user_tooltip] the action on {} failed", id);
        neighborhood_utils::show_internet_connection_lost_tooltip();
    }
    // Runs in every case, since the host waits for it to redraw and to drop its lock.
    call_if_set(given.m_update_callback);
}

} // namespace city::neighborhood::panels
