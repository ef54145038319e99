/*
 * Shows one of two faces of the leave window, chosen by the manager's can_leave_neighborhood: a
 * question with leave and cancel buttons, or a notice that can only be closed. Confirming runs the
 * callback supplied through the dialog's parameters and then closes the window; nothing here
 * changes the clan itself.
 */
#include "neighborhood/panels/ui_neighborhood_leave_dlg.h"

#include "core/city_utils.h"
#include "core/gender_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/quests_services.h"

namespace city::neighborhood::panels {
namespace {

/// The frame of an alert, over the backdrop that bubbles have.
constexpr int alert_dialog_type = 1;
constexpr lumo_substrate_color_type bubble_background_color = lumo_substrate_color_type::blue;

} // namespace

void ui_neighborhood_leave_dlg::on_init_dialog()
{
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!generated_quests())
        vrblog("neighborhood", "[neighborhood] [ui_neighborhood_leave_dlg] can't get generated_quests_manager");
    // The window does not open without the quest service, although neither face reads from it.
    // Closing comes before load_content, so no content is built for a window that cannot be used.
    if (!manager || !generated_quests()) {
        close();
        return;
    }
    load_content(module_name());
    host().set_draw_arg_type(alert_dialog_type).set_color_type(bubble_background_color);
    if (manager->can_leave_neighborhood())
        show_leave_question(*manager);
    else
        show_hand_over_notice();
}

void ui_neighborhood_leave_dlg::show_leave_question(const neighborhood_manager& manager)
{
    // For the last member leaving also deletes the clan's progress, so the question says so.
    const std::string text = manager.is_last_user_in_neighborhood()
        ? tr("*CityNeighborhoodLeaveDeleteText",
              "Are you sure you want to leave the state? After your departure, all progress will be lost, and the "
              "staff has been deleted.")
        : tr("*CityNeighborhoodLeaveAreUSure", "Are you sure you want to leave?");
    // The gender forms in the text follow the player's own profile, as the text addresses the
    // player.
    child("leave_text")
        .set_caption(
            city_utils::get_gender_formatted_string(text, get_user_gender(framework().networks().get_user_profile())));
    child("leave_neighborhood_button").show().set_action([this] { on_leave_pressed(); });
    child("cancel_button").show().set_action([this] { close(); });
}

void ui_neighborhood_leave_dlg::show_hand_over_notice()
{
    const std::string text = tr("*CityNeighborhoodCantLeveLeaderText",
        "You are the head of the neighborhood. Before leaving a neighborhood, you will need to appoint a head of the "
        "neighborhood of another party.");
    child("leave_text")
        .set_caption(
            city_utils::get_gender_formatted_string(text, get_user_gender(framework().networks().get_user_profile())));
    child("close_button").show().set_action([this] { close(); });
}

void ui_neighborhood_leave_dlg::on_leave_pressed()
{
    // The callback may close every window, this one with them.
    const callback on_leave = m_leave_complete_callback;
    // The guard is made before the callback runs, because afterwards this object may no longer
    // exist to make it from. With no callback set, the press just closes the window.
    const auto close_if_open = guard([this] { close(); });
    call_if_set(on_leave);
    close_if_open();
}

} // namespace city::neighborhood::panels
