/*
 * Gathers the inbox for one open window and works out what may be done with its requests. Those
 * the controller calls available or disabled go into category records, room-specific ones into a
 * list of their own, and hidden ones into neither. `start` hooks `refresh_active_requests` to the
 * controller; a refresh reads the answers left, gathers, sorts, and then calls the window's
 * rebuild callback, until `end`. The answers left have to be read before the gathering, because
 * the accept-all state is worked out from them request by request. The free functions tell the
 * kinds of request apart by the fields of their info.
 */
#include "friends/requests/city_requests_model.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/friends.h"
#include "engine/platform/resources.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "support/json.h"

#include <algorithm>

namespace city {
namespace {

// Shared by `is_accept_gift` and the gifts-only mode of accept-all, so a name added here reaches
// both.
bool is_gift_name(std::string_view name)
{
    return name == "send_gift" || name == "send_gift_new";
}

/// Requests whose answer accept-all never gives.
constexpr std::string_view manual_only_requests[] = {"stock_exchange_request", "build_bus_station",
    "invite_suggested_neighbors", "invite_neighbors", "remove_neighbors", neighborhood_invite_request_name,
    "build_train_station"};

// A gift from one of these departments is not buildable, even when its info is not marked
// `requestable`.
constexpr std::string_view unbuildable_departments[] = {
    "bouquets", "act_of_expanding", "expand", "materials", "craft_materials", "fuels"};

// The gift checks below allow for null: a gift without object info counts as storable, but as
// neither buildable nor used automatically.
const object_info* item_info(const request_cell_data& data)
{
    return framework().object_factory().get_object_info_by_type_id(data.request.item_id);
}

bool is_bouquet(const object_info& info)
{
    return info.superclass_name == "bouquet_base" && info.shop_department == "bouquets";
}

} // namespace

// A material alone is not enough: an info of type "material" that names one is still told by
// `is_accept_material`, not here.
bool is_ask_material(const request_info& info)
{
    return !info.material.empty() && (info.type == "common" || info.type == "personal");
}

bool is_ask_item(const request_info& info)
{
    return info.type == "personal" && info.subtype == "item_query";
}

// The state lies in the request itself, so this also works for a request whose info is not found.
bool is_ask_response(const received_request& request)
{
    return request.waiting_state == waiting_callback;
}

bool is_ask_response_thanks(const request_info& info)
{
    return info.callback_request == "say_thanks";
}

bool is_ask_fuel(const request_info& info)
{
    return info.subtype == "request_fuel";
}

bool is_ask_request(const received_request& request, const request_info& info)
{
    return is_ask_material(info) || is_ask_item(info) || is_ask_response(request) || is_ask_fuel(info);
}

// The subtype "help_contract" also occurs with type "visit", which
// `is_accept_social_contract_help` tells; the type keeps the two apart.
bool is_accept_contract_help(const request_info& info)
{
    return info.type == "common" && (info.subtype == "help_contract" || info.subtype == "request_recover_contract");
}

bool is_accept_social_contract_help(const request_info& info)
{
    return info.type == "visit" && info.subtype == "help_contract";
}

bool is_accept_staff(const request_info& info)
{
    return info.type == "staff";
}

bool is_accept_gift(const request_info& info)
{
    return info.type == "personal" && is_gift_name(info.name);
}

bool is_accept_material(const request_info& info)
{
    return info.type == "material";
}

bool is_accept_animal(const request_info& info)
{
    return info.type == "animal";
}

bool is_accept_transport(const request_info& info)
{
    return info.type == "transport";
}

bool is_accept_transport_back(const request_info& info)
{
    return info.type == "transport_back";
}

bool is_new_gift(const request_info& info)
{
    return info.name == "send_gift_new";
}

requests_model::requests_model(requests_controller& controller) : m_controller(controller) {}

void requests_model::start(callback rebuild)
{
    m_rebuild = std::move(rebuild);
    // The controller holds a callback with a bare `this`, so `end` has to run before the model is
    // destroyed.
    m_controller.set_refresh_callback([this] { refresh_active_requests(); });
}

void requests_model::end()
{
    // Clearing the controller's callback does not stop a direct call to `refresh_active_requests`;
    // this flag does.
    m_has_ended = true;
    m_controller.set_refresh_callback({});
}

void requests_model::refresh_active_requests()
{
    if (m_has_ended)
        return;
    // The data must be complete before the callback runs, since the window rebuilds from the
    // public fields filled here.
    update_category_infos();
    call_if_set(m_rebuild);
}

void requests_model::update_category_infos()
{
    answers_available = m_controller.get_answers_available();
    query_infos();
    sort_info();
}

const request_info* requests_model::info_of(const received_request& request) const
{
    return m_controller.processor().get_request_info(request.name);
}

// Builds the category records from nothing, yet carries over by tag whether a category was open,
// where it was scrolled and how high all its cells were. This is what keeps the window looking the
// same to the player across a refresh.
void requests_model::query_infos()
{
    struct kept_state {
        bool open;
        category_scroll scroll;
        double height_full;
    };
    name_map<kept_state> kept;
    for (const category_record& record : category_infos) {
        category_scroll scroll = record.scroll;
        // An inner list may have moved since `scroll.pos` was stored, so the position of a list
        // that exists wins over the stored one.
        if (record.container)
            scroll.pos = list_widget(record.container).scroll_pos().y;
        kept[record.category.tag] = {record.open, scroll, record.height_full};
    }

    // This destroys the old records, so the state must have been saved by now, and a pointer to a
    // record must not be kept across a refresh.
    category_infos.clear();
    room_specific_requests.clear();
    auto_accept_params = {};
    for (int index = 0; index < m_controller.get_request_count(); ++index) {
        const received_request& request = *m_controller.get_request(index);
        switch (m_controller.allow_accept(request)) {
        case vorn_request_available:
        // Disabled requests are listed beside the available ones; `is_action_active` then reports
        // their action as inactive.
        case vorn_request_disabled: {
            const request_category& category = m_controller.processor().get_category(request);
            auto record = std::ranges::find(category_infos, category.tag,
                [](const category_record& each) { return std::string_view(each.category.tag); });
            if (record == category_infos.end()) {
                // A category that the last gathering did not have keeps the defaults: open,
                // scrolled to 0, old height 0. One that was empty for a single refresh therefore
                // comes back without its earlier state.
                category_record fresh{.category = category};
                if (const kept_state* state = find_in(kept, category.tag)) {
                    fresh.open = state->open;
                    fresh.scroll = state->scroll;
                    fresh.old_full_height = state->height_full;
                }
                category_infos.push_back(std::move(fresh));
                // `push_back` may move the vector's storage, so the iterator from the search is no
                // longer valid and is taken anew.
                record = std::prev(category_infos.end());
            }
            record->requests.push_back(request);
            break;
        }
        case vorn_request_room_specific: room_specific_requests.push_back(request); break;
        case vorn_request_hidden: break;
        }
        update_auto_accept_params(request);
    }
}

void requests_model::sort_info()
{
    // Stable, so categories of equal order stay in the order in which the inbox first brought them
    // up.
    std::ranges::stable_sort(category_infos, {}, [](const category_record& record) { return record.category.order; });
    for (category_record& record : category_infos)
        std::ranges::stable_sort(record.requests, requests_sorting_functor);
}

bool requests_model::requests_sorting_functor(const received_request& left, const received_request& right)
{
    // Newest first; then by sender and item, greater first. Ids of friends compare as texts, of items as numbers.
    if (left.push_time != right.push_time)
        return left.push_time > right.push_time;
    // As texts, "9" is greater than "10", so of two requests pushed at the same time the one from
    // "9" comes first.
    if (left.friend_id() != right.friend_id())
        return left.friend_id() > right.friend_id();
    return left.item_id > right.item_id;
}

// Both flags only ever go from false to true here, and `query_infos` resets them before its loop,
// so one fitting request is enough to set them for the whole inbox. With 0 answers left, a single
// request whose info has `without_per_day_limit` can still make accept-all active.
void requests_model::update_auto_accept_params(const received_request& request)
{
    if (!m_controller.auto_accept_feature_available)
        return;
    const request_info* info = info_of(request);
    if (!auto_accept_params.active) {
        const bool allowed_today = info ? check_can_accept_today(*info) : answers_available != 0;
        auto_accept_params.active = allowed_today && check_auto_accept_allowed(&request, info) != vorn_request_disabled;
    }
    if (!auto_accept_params.response)
        auto_accept_params.response = info ? is_ask_request(request, *info) : is_ask_response(request);
}

// In gifts-only mode a request with info is decided by its name alone. Otherwise requests that
// visit a farm or stand in the manual list are disabled, and the controller decides on the rest.
// Without info neither rule can be applied, so the controller's answer stands; without a request
// the answer is hidden.
vorn_request_availability requests_model::check_auto_accept_allowed(
    const received_request* request, const request_info* request_info) const
{
    const auto availability = [&] { return request ? m_controller.allow_accept(*request) : vorn_request_hidden; };
    if (m_controller.auto_accept_only_gifts && request_info)
        return is_gift_name(request_info->name) ? availability() : vorn_request_disabled;
    if (request_info &&
        (request_info->accept_action == request_accept_action_visit_farm ||
            std::ranges::find(manual_only_requests, request_info->name) != std::end(manual_only_requests)))
        return vorn_request_disabled;
    return availability();
}

bool requests_model::check_can_accept_today(const request_info& request_info) const
{
    return request_info.without_per_day_limit || answers_available != 0;
}

bool requests_model::is_action_active(const request_cell_data& data) const
{
    if (m_controller.allow_accept(data.request) == vorn_request_disabled)
        return false;
    return !data.info || check_can_accept_today(*data.info);
}

// Missing info does not rule a callback out. Once the sender has passed, only `auto_call_back` in
// the info or a request already in `waiting_callback` does.
bool requests_model::is_need_callback(const received_request& request) const
{
    const friend_profile* sender = framework().friends().find_friend(request.friend_id(), true);
    if (!sender || !sender->is_in_game || sender->is_bot)
        return false;
    const request_info* info = info_of(request);
    return !(info && info->auto_call_back) && !is_ask_response(request);
}

// Returns a copy, so that `reset_send_gift_cache` can empty the map without touching what a caller
// still holds.
std::optional<send_gift_info> requests_model::get_send_gift(const std::string& friend_id)
{
    if (const send_gift_info* cached = find_in(m_send_gifts, friend_id))
        return *cached;
    std::optional<send_gift_info> asked = m_controller.get_send_gift_info(friend_id);
    if (asked)
        m_send_gifts[friend_id] = *asked;
    return asked;
}

bool requests_model::is_storable_gift(const request_cell_data& data)
{
    const object_info* info = item_info(data);
    if (!info)
        return true;
    // Both fields must match: an "automate_base" item sold in another department is still
    // storable.
    const bool is_automate = info->superclass_name == "automate_base" && info->shop_department == "automation";
    return !is_automate && !is_bouquet(*info);
}

bool requests_model::is_auto_use_gift(const request_cell_data& data)
{
    const object_info* info = item_info(data);
    return info && is_bouquet(*info);
}

bool requests_model::is_buildable_gift(const request_cell_data& data)
{
    const object_info* info = item_info(data);
    return info && !info->requestable &&
        std::ranges::find(unbuildable_departments, info->shop_department) == std::end(unbuildable_departments);
}

std::optional<bool> load_requests_configuration(std::string_view file_name)
{
    const auto stream = framework().resources_mgr().open_file_from_bundle(file_name);
    if (!stream) {
        errlog("[city_requests_dialog] can't find configuration: {}", file_name);
        return {};
    }
    const std::optional<std::string> text = stream->read_text_file_from_stream();
    const std::optional<json_value> parsed = text ? json_value::parse(*text) : std::nullopt;
    // Text that could not be read, text that does not parse and a value that `as_bool` rejects all
    // end as an empty answer and share one log line. The check below asks whether there is an
    // answer, so a configured false is returned as a valid one.
    const std::optional<bool> answer =
        parsed ? (*parsed)["is_requests_day_limit_label"].as_bool() : std::optional<bool>();
    if (!answer) {
        errlog("[city_requests_dialog] failed loading configuration: {}", file_name);
        return {};
    }
    conlog("[city_requests_dialog] configuration is loaded");
    return answer;
}

} // namespace city
