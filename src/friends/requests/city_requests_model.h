#pragma once

#include "engine/platform/requests.h"
#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

// The kinds of request, told by their info (and, for a response, by the request itself).
bool is_ask_material(const request_info& info);
bool is_ask_item(const request_info& info);
bool is_ask_response(const received_request& request);
bool is_ask_response_thanks(const request_info& info);
bool is_ask_fuel(const request_info& info);
/// It asks the player for something: materials, an item, fuel, or an answer in return.
bool is_ask_request(const received_request& request, const request_info& info);
bool is_accept_contract_help(const request_info& info);
bool is_accept_social_contract_help(const request_info& info);
bool is_accept_staff(const request_info& info);
bool is_accept_gift(const request_info& info);
bool is_accept_material(const request_info& info);
bool is_accept_animal(const request_info& info);
bool is_accept_transport(const request_info& info);
bool is_accept_transport_back(const request_info& info);
bool is_new_gift(const request_info& info);

constexpr std::string_view neighborhood_invite_request_name = "neighborhood_invite_request";

/// What a cell shows: a request with its info.
struct request_cell_data {
    received_request request;
    const request_info* info = nullptr;
};

/// A category's inner list: whether it scrolls, its margins, and where it stood.
struct category_scroll {
    bool scrollable = false;
    double left = 0;
    double right = 0;
    double pos = 0;
};

/// A category of the inbox with its requests, as the window shows it.
struct category_record {
    request_category category;
    /// Copies, newest first: the inbox may change before the next refresh reads it again.
    std::vector<received_request> requests;
    bool open = true;
    double height = 0;      ///< Of what shows while it is open.
    double height_full = 0; ///< Of all its cells.
    double old_full_height = 0;
    category_scroll scroll;
    city::widget widget;
    city::widget container; ///< Its inner list, when it has one.
    bool updated = false;
};

/// Whether accept-all can be offered, and whether something would be asked in return.
struct auto_accept_state {
    bool active = false;
    bool response = false;
};

/// The inbox's data for one open window: the requests shown here, by category and newest first, those of other
/// rooms, what accept-all may do, and the gifts that go back.
class requests_model {
public:
    explicit requests_model(requests_controller& controller);

    /// The controller calls `rebuild` after each refresh of the model, until `end`.
    void start(callback rebuild);
    void end();
    /// Reads the answers left and the whole inbox again, and rebuilds; nothing once the window has ended.
    void refresh_active_requests();
    /// Asks for the answers left, and gathers and sorts the inbox again.
    void update_category_infos();
    void query_infos();
    void sort_info();
    static bool requests_sorting_functor(const received_request& left, const received_request& right);

    void update_auto_accept_params(const received_request& request);
    vorn_request_availability check_auto_accept_allowed(
        const received_request* request, const request_info* request_info) const;
    bool check_can_accept_today(const request_info& request_info) const;
    bool is_action_active(const request_cell_data& data) const;
    /// The sender plays and is no bot, and the request wants an answer back.
    bool is_need_callback(const received_request& request) const;

    /// The controller is asked once per friend; an empty answer is asked again.
    std::optional<send_gift_info> get_send_gift(const std::string& friend_id);
    void reset_send_gift_cache() { m_send_gifts.clear(); }

    static bool is_storable_gift(const request_cell_data& data);
    static bool is_buildable_gift(const request_cell_data& data);
    static bool is_auto_use_gift(const request_cell_data& data);

    const request_info* info_of(const received_request& request) const;
    requests_controller& controller() const { return m_controller; }

    std::vector<category_record> category_infos;
    std::vector<received_request> room_specific_requests;
    auto_accept_state auto_accept_params;
    int answers_available = 0;

private:
    requests_controller& m_controller;
    name_map<send_gift_info> m_send_gifts;
    callback m_rebuild;
    bool m_has_ended = false;
};

constexpr std::string_view requests_configuration_file = "city_requests_config";

/// The inbox's configuration in the application bundle: whether the label of the answers left shows. Logs what
/// became of it; none when it is missing or unreadable.
std::optional<bool> load_requests_configuration(std::string_view file_name = requests_configuration_file);

} // namespace city
