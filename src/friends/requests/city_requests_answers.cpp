// What the inbox does when the player answers: one request, its object, a refusal, an answer that cannot be given
// now, or every request at once.

#include "engine/ads/material_dlg.h"
#include "engine/engine.h"
#include "engine/map/city_map_controller.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "friends/requests/city_requests_dialog.h"
#include "friends/requests/city_requests_room_specific_dialog.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city {
namespace {

// The time between the start of the rewards' flight and the moment the controller is told to
// accept the requests.
constexpr double accept_all_pause = 1;
// The fades start together but differ in length: the request face is gone at 0.7, while the
// callback face is fully opaque at 1.
constexpr double callback_fade_in = 1;
constexpr double request_fade_out = 0.7;

// A request without info counts as no thanks, so callers may pass a cell whose info is null.
bool is_thanks_response(const request_cell_data& data)
{
    return data.info && is_ask_response(data.request) && is_ask_response_thanks(*data.info);
}

} // namespace

// Repeated locks reach the host once, because m_is_locked remembers the first. Unlocking does
// nothing while the controller reports a command in progress, so callers may ask for it without
// checking.
void city_requests_dialog::lock_interface(bool lock)
{
    if (lock) {
        if (!std::exchange(m_is_locked, true))
            host().lock_interface();
        return;
    }
    // An answer on its way keeps the window locked; the refresh after it unlocks.
    if (!framework().requests().is_request_cmd_locker())
        m_is_locked = false;
}

void city_requests_dialog::lock_table(bool lock) const
{
    find_child("requests_table").set_disabled(lock);
}

// Stops both halves of the fade, including the step that hides the request face at its end, and
// then forgets the pair. It does nothing when no pair is held, so each answer can begin with it.
void city_requests_dialog::cancel_accept_request_animation()
{
    if (!m_cross_fade)
        return;
    m_cross_fade->first.cancel_animation();
    m_cross_fade->second.cancel_animation();
    m_cross_fade.reset();
}

// The cell is one face of a row, and the other face is its sibling, so the search starts from the
// parent. A row without both tagged faces is left as it is.
void city_requests_dialog::show_callback_face(const request_cell& data)
{
    const widget row = data.cell.get_parent();
    const widget request_face = row.find_child(request_cells::accept_state_tag);
    const widget callback_face = row.find_child(request_cells::callback_state_tag);
    if (!request_face || !callback_face)
        return;
    // Alpha is set to 0 before the animator is added, so the face is already transparent when it
    // becomes visible.
    callback_face.show().set_alpha(0).add_animator(animation::alpha(0, 1, callback_fade_in));
    request_face.add_animator(animation::sequence({animation::alpha(1, 0, request_fade_out),
        animation::event([request_face] { request_face.hide(); })}));
    m_cross_fade.emplace(request_face, callback_face);
}

void city_requests_dialog::on_cell_accept_action(const request_cell& data)
{
    accept_request(data);
}

void city_requests_dialog::reset_barn_animation_started()
{
    if (m_barn_animator)
        m_barn_animator->set_animation_started_false();
}

// Prepares the window, then takes one of two ways: a neighborhood invitation opens the
// neighborhood, and other requests go to the controller. When the controller accepts, the method
// does not unlock the window itself; only the failure branch does.
void city_requests_dialog::accept_request(const request_cell& data)
{
    reset_barn_animation_started();
    lock_interface(true);
    lock_table(false);
    // An earlier fade is dropped before show_callback_face() may start another, since m_cross_fade
    // holds a single pair.
    cancel_accept_request_animation();
    if (m_model->is_need_callback(data.request))
        show_callback_face(data);
    if (is_thanks_response(data))
        m_model->reset_send_gift_cache();
    // Answers to an ask never start the reward flight; the check at the end of the method reads
    // this flag.
    m_no_animation = is_ask_response(data.request);

    // An invitation is not accepted here, only shown. Each of the three callbacks unlocks the
    // window, so it does not stay locked whichever one arrives.
    if (data.request.name == neighborhood_invite_request_name) {
        const std::string clan = data.request.neighborhood_id();
        const auto unlock = guard([this] { lock_interface(false); });
        neighborhood::dialog_callbacks callbacks{
            .error_callback = unlock,
            .get_info_error_callback = guard([this, clan] {
                lock_interface(false);
                // The neighborhood is removed before the refresh, so that the refreshed list is
                // built without it.
                if (neighborhood::neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager())
                    manager->remove_outdated_neighborhood(clan);
                refresh_active_requests();
                neighborhood_utils::show_neighborhood_not_found_msgbox({});
            }),
            .request_callback = unlock,
        };
        m_neighborhood_manager->show_neighborhood(clan, &callbacks);
        return;
    }

    requests_controller& controller = framework().requests();
    // A refusal is logged and the window unlocked, so the player can go on with the other
    // requests.
    if (!controller.accept_request(data.request)) {
        errlog("[city_requests_dialog] cannot accept request");
        lock_interface(false);
        return;
    }
    // A visit leads away from the inbox, so the window closes instead of waiting for the list to
    // refresh.
    if (data.info && (data.info->accept_action == request_accept_action_visit_farm ||
                         data.info->accept_action == request_accept_action_visit_object))
        return close();

    // The kind is read from the controller's own record if it still has one under this id, and
    // otherwise from the cell's copy.
    const received_request* held = controller.find_request(data.request.id);
    const bool is_response = held ? is_ask_response(*held) : is_ask_response(data.request);
    // The window closes after the flight only for the last request. With one plain gift left this
    // is true; with two left, or when the one left is a response, it is false.
    const bool close_after =
        controller.get_request_count() == 1 && !is_response && data.request.name != "invite_suggested_neighbors";
    if (data.request.name == "send_gift_new" && !m_no_animation)
        show_barn_update_animation(data.cell, {data.request}, close_after, false);
}

// Uses the gift's object instead of accepting the request. A gift that can be both built and
// stored closes the inbox; otherwise the window is unlocked at once.
void city_requests_dialog::on_cell_use_request_object(const request_cell& data)
{
    reset_barn_animation_started();
    lock_interface(true);
    lock_table(false);
    cancel_accept_request_animation();
    framework().requests().use_request_object(data.request);
    if (requests_model::is_buildable_gift(data) && requests_model::is_storable_gift(data))
        return close();
    lock_interface(false);
}

void city_requests_dialog::on_cell_cancel_action(const request_cell& data)
{
    reset_barn_animation_started();
    lock_interface(true);
    framework().requests().cancel_request(data.request);
    lock_interface(false);
}

// Tells the player why the button is inactive. If the day's limit still allows an answer, the
// request's own error is the reason; otherwise, and also when info is null, the message about
// tomorrow appears.
void city_requests_dialog::on_cell_accept_unactive_action(const request_cell& data) const
{
    if (data.info && m_model->check_can_accept_today(*data.info)) {
        const int error = data.request.error_description;
        // Shortage errors have a dialog of their own; the remaining codes fall through to a plain
        // message box with their description.
        if (city_notenough_dialogs::error_can_be_shown(error)) {
            city_notenough_dialogs::show_not_enough_for_shop_error(error);
            return;
        }
        framework().dialogs().show_message_box({
            .type = message_box_local_error,
            .dlg_title = tr("*CityBuyError", "Error"),
            .dlg_text = get_error_description(error),
            .button_text = tr("*CityOKButton", "OK"),
        });
        return;
    }
    show_tomorow_dlg();
}

void city_requests_dialog::show_tomorow_dlg() const
{
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_title = tr("*CommonBuyError", "Error!"),
        .dlg_text = tr("*RequestEmptyAvailabel", "Tomorrow you'll be able to answer next 30 letters."),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

// Gathers the requests that may be accepted automatically, starts their flight, and lets the
// controller take them after a pause. The requests are copied, so the delayed step does not depend
// on the controller's list staying as it was.
void city_requests_dialog::on_requests_accept_all_button_action()
{
    requests_controller& controller = framework().requests();
    std::vector<received_request> accepted;
    for (int index = 0; index < controller.get_request_count(); ++index) {
        const received_request& request = *controller.get_request(index);
        if (m_model->check_auto_accept_allowed(&request, m_model->info_of(request)) == vorn_request_available)
            accepted.push_back(request);
    }
    lock_interface(true);
    // The window closes only if nothing will be left: 5 accepted of 5 gives true, 4 of 5 gives
    // false.
    const bool close_after = count_of(accepted) >= controller.get_request_count();
    // The flight sorts them oldest first, which is the order in which the controller takes them.
    show_barn_update_animation({}, accepted, close_after, true);
    // The flight got its own copy of the vector, so this one has to be sorted too. The sort is
    // stable: requests with equal times keep the controller's order.
    std::ranges::stable_sort(accepted, {}, &received_request::time);
    view().add_animator(animation::sequence({animation::pause(accept_all_pause),
        animation::event(guard([this, accepted] {
            framework().requests().auto_accept_requests(accepted);
            lock_interface(false);
        }))}));
}

void city_requests_dialog::on_requests_accept_all_button_unactive_action() const
{
    // Answers left mean that no request qualifies; none left means that the daily limit is used
    // up.
    if (m_model->answers_available != 0)
        show_not_availabel_auto_accept_requests();
    else
        show_tomorow_dlg();
}

void city_requests_dialog::show_not_availabel_auto_accept_requests() const
{
    const bool only_gifts = framework().requests().auto_accept_only_gifts;
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_title = tr("*CityRequestAskItemMessageBoxCaption", "Information"),
        .dlg_text = only_gifts ? tr("*CityNotAvailableAcceptAllGiftRequests", "You have no gifts to accept automatically")
                               : tr("*CityRequestNotAvailableAutoAcceptRequests",
                                     "You have not requests to automatically accept"),
        .button_text = tr("*CityOKButton", "OK"),
    });
}

// Turns requests into a flight of reward pictures. An empty cell, as when accepting everything,
// gives no starting rectangle. The vector is taken by value because it is sorted here.
void city_requests_dialog::show_barn_update_animation(
    const widget& cell, std::vector<received_request> requests_data, bool close_window, bool lock_dialog)
{
    std::ranges::stable_sort(requests_data, {}, &received_request::time);
    std::vector<std::string> rewards;
    for (const received_request& request : requests_data) {
        // Item id 0 stands for no item, so such a request adds nothing to the flight. Thanks
        // responses are left out as well.
        const object_info* item = request.item_id == 0
            ? nullptr
            : framework().object_factory().get_object_info_by_type_id(request.item_id);
        const request_info* info = m_model->info_of(request);
        const bool is_thanks = info && is_ask_response(request) && is_ask_response_thanks(*info);
        if (item && !is_thanks)
            rewards.push_back(item->type_name);
    }
    std::vector<rectangle> rects;
    if (cell)
        rects.push_back(cell.find_child("cell_right_item_bg").screen_rect());
    // This return comes before the shared parameters are touched, so without a flight close_window
    // has no effect.
    if (rewards.empty() || !m_barn_animator)
        return;
    m_barn_animator_params.close_window = close_window;
    m_barn_animator_params.disable_dialog = lock_dialog;
    m_barn_animator->set_rewards_data(std::move(rewards), std::move(rects));
    // Set only for a flight that leaves the window open.
    m_has_animation = !close_window;
    m_barn_animator->show_barn_update_animation(m_barn_animator_params, view());
}

// Ends the window once no requests are left, through the animator if there is one and directly if
// not.
void city_requests_dialog::close_dialog_with_check()
{
    if (framework().requests().get_request_count() != 0)
        return;
    m_barn_animator_params.close_window = true;
    m_barn_animator_params.disable_dialog = true;
    m_has_animation = false;
    if (m_barn_animator) {
        // What flies has been given already: this flight only ends the window once those before it have landed.
        m_barn_animator->set_rewards_data({}, {});
        m_barn_animator->show_barn_update_animation(m_barn_animator_params, view());
    } else {
        close();
    }
}

void city_requests_dialog::on_requests_room_specific_action() const
{
    const window opened = create_dialog(city_requests_room_specific_dialog_name,
        city_requests_room_specific_params{
            m_model->room_specific_requests, std::make_shared<city_map_controller>()});
    opened.do_modal();
}

} // namespace city
