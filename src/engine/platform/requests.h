#pragma once

#include "engine/notifications.h"
#include "engine/platform/networks.h"
#include "engine/plugged_interface.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class city_data;

namespace events {
constexpr event_name recieved_requests_changed{"requests_provider_id", "recieved_requests_changed"};
} // namespace events

/// Whether the inbox lets the player answer a request here.
enum vorn_request_availability {
    vorn_request_available,
    vorn_request_disabled,      ///< Shown, with its answer buttons inactive.
    vorn_request_hidden,        ///< Not shown.
    vorn_request_room_specific, ///< It belongs to another room.
};

enum vorn_request_waiting_status {
    waiting_none,
    waiting_callback, ///< The player's answer goes back in return: the request is a response.
};

/// What answering a request does beside taking it.
enum vorn_request_accept_action {
    request_accept_action_none,
    request_accept_action_visit_farm,
    request_accept_action_visit_object,
};

/// A social request that another player sent to this one: a gift, an invitation into a clan, ...
struct received_request {
    std::string id;
    std::string name;
    std::string from_user_id;
    name_map<std::string> fields; ///< Such as "neighborhood_id" of an invitation.

    // The engine's times of the request: `push_time` orders the inbox, `time` the answers.
    std::int64_t push_time = 0;
    std::int64_t time = 0;
    object_type_id item_id = 0; ///< What a gift gives.
    vorn_request_waiting_status waiting_state = waiting_none;
    std::string image;
    object_type_id contract_id = 0;
    amount calculated_reward = 0; ///< The coins that a transport earns.
    int room_id = 0;
    int error_description = 0;          ///< The shop's reason why it cannot be answered.
    bool has_additional_button = false; ///< A second button uses the object at once.
    vorn_request_availability availability = vorn_request_available;

    std::string field(std::string_view key) const;
    const std::string& friend_id() const { return from_user_id; }
    std::string neighborhood_id() const { return field("neighborhood_id"); }
};

/// What a request brings the one who answers it, by item name ("exp", "coins", "respect", "gold").
struct request_reward {
    name_map<amount> items;

    /// The amount; none for an item that it does not give.
    std::optional<amount> get_item(std::string_view item) const;
};

/// The engine's description of a kind of request: the "request_infos" sections.
struct request_info {
    std::string name;
    std::string type;
    std::string subtype;
    std::string material;         ///< Set for the requests of materials.
    std::string callback_request; ///< The request that goes back in answer.
    bool auto_call_back = false;  ///< Needs no answer in return.
    bool without_per_day_limit = false;
    vorn_request_accept_action accept_action = request_accept_action_none;
    bool can_discard = false;
    bool can_call_back_discard = false;
    std::string receive_button;
    std::string send_button;
    std::string use_button;
    std::string build_button;
    std::string receive_cancel_button;
    std::vector<request_reward> reward;
    // The posts of the inbox's cells: "{name}" is the other player, "{neighborhood}" a clan. A "_female" form, where
    // there is one, is for a woman.
    std::string receive_post;
    std::string receive_post_female;
    std::string send_post;
    std::string send_post_female;

    const std::vector<request_reward>& get_reward() const { return reward; }
};

/// A group of the inbox: the "request_categories" sections, each listing the request names that it holds.
struct request_category {
    std::string tag;
    std::string name;
    int order = 0; ///< Smaller first.
};

/// The engine's knowledge of request kinds.
class requests_processor {
public:
    explicit requests_processor(const city_data& data);

    /// Null for a name that it does not know.
    const request_info* get_request_info(std::string_view name) const;
    /// The category of the request's name; an unlisted one falls in "other".
    const request_category& get_category(const received_request& request) const;
    /// The type name of the staff position that the request asks for: its field "staff_position".
    std::string get_staff_position(const received_request& request) const;
    /// What goes back to the sender in answer: the info's `callback_request`, with the same sender and item. None
    /// when the info names none.
    std::optional<received_request> create_callback_request(const received_request& request) const;

    /// What the request says to the one who got it, and to the one who sends it. `params` replace "{key}"; "0"
    /// stands for the sender's name.
    std::string get_formatted_receive_post(
        const received_request& request, vorn_gender gender, std::string_view name) const;
    std::string get_formatted_receive_post_with_params(
        const received_request& request, vorn_gender gender, const name_map<std::string>& params) const;
    std::string get_formatted_send_post(
        const received_request& request, vorn_gender gender, std::string_view name) const;

private:
    name_map<request_info> m_infos;
    std::deque<request_category> m_categories;
    name_map<const request_category*> m_by_request;
    request_category m_other{"other", "Other", 1000};
};

/// The gift that goes back to a friend.
struct send_gift_info {
    std::string image_path;
};

/// The device's requests service, which the host plugs in (`requests_controller::set_link`) and which fills the inbox
/// with `requests_controller::add_request`. It carries out the answers that the player starts, and hears how each
/// request left the inbox.
class requests_link {
public:
    virtual ~requests_link() = default;
    /// The request has left the inbox answered (`requests_controller::accept`).
    virtual void on_accepted(std::string_view id) = 0;
    virtual void on_cancelled(std::string_view id) = 0;
    virtual void on_object_used(std::string_view id) = 0;
    /// The ids that accept-all has started to answer; none when it found none.
    virtual void on_auto_accepted(const std::vector<std::string>& ids) = 0;
    /// Carries out the answers that the player has started. The device answers on the game thread, never inside this
    /// call: `requests_controller::on_answered` with the ids it has carried out, `on_answer_failed` with the others.
    virtual void answer(const std::vector<std::string>& ids) = 0;
};

/// The engine's inbox of received requests.
class requests_controller {
public:
    explicit requests_controller(const city_data& data);

    void set_link(requests_link* link) { plug_link(m_link, link, "requests_link"); }

    std::vector<const received_request*> requests_by_name(std::string_view name) const;
    /// Every request of the inbox, whatever its availability.
    int get_request_count() const { return static_cast<int>(m_requests.size()); }
    /// From 0; null beyond the end.
    const received_request* get_request(int index) const;
    /// A request of another room is answered in its own room.
    vorn_request_availability allow_accept(const received_request& request) const;
    /// The image of the gift that goes back to the friend; none for anybody the service named none for.
    std::optional<send_gift_info> get_send_gift_info(std::string_view friend_id) const;
    void set_send_gift_info(std::string_view friend_id, send_gift_info gift);
    /// Answers left today; 0 is none.
    int get_answers_available() const { return m_answers_available; }
    void set_answers_available(int answers) { m_answers_available = answers; }
    /// Starts the answer, which the device carries out (`requests_link::answer`): the request stays in the inbox and
    /// `is_request_cmd_locker` answers true until the device has answered. Without a device it fails on a later turn.
    /// False when the request is not there, is not available here, or the day's answers are used up.
    bool accept_request(const received_request& request);
    /// Places or applies the gift's object at once.
    void use_request_object(const received_request& request);
    void cancel_request(const received_request& request) { cancel_request(request.id); }
    /// Answers every one of them, as `accept_request` does.
    void auto_accept_requests(const std::vector<received_request>& requests);
    /// An answer is being carried out.
    bool is_request_cmd_locker() const { return !m_in_flight.empty(); }
    /// Called on a later turn whenever the inbox has changed; an empty one removes it.
    void set_refresh_callback(callback refresh) { m_refresh = std::move(refresh); }
    /// A player's id has changed: the requests from the old one come from the new one.
    void update_requests_friend_id(std::string_view old_user_id, std::string_view new_user_id);
    requests_processor& processor() { return m_processor; }

    /// Accept-all is offered at all.
    bool auto_accept_feature_available = true;
    /// Requests can belong to other rooms, and the inbox names the current one.
    bool room_specific_feature_available = true;
    /// Accept-all takes gifts only.
    bool auto_accept_only_gifts = false;

    const received_request* find_request(std::string_view id) const;
    /// The request leaves the inbox. False when there is no such request.
    bool accept(std::string_view id);
    /// The request leaves the inbox.
    void cancel_request(std::string_view id);
    /// One of the same id is replaced.
    void add_request(received_request request);
    /// The device has carried out these answers: each request leaves the inbox, and counts among the day's answers.
    void on_answered(const std::vector<std::string>& ids);
    /// The device could not carry out these answers: the requests stay in the inbox, and may be answered again.
    void on_answer_failed(const std::vector<std::string>& ids);

private:
    bool start_answer(const received_request& request);
    void remove(std::string_view id);
    void remove_all(const std::set<std::string, std::less<>>& ids);
    void index_requests();
    void changed();
    void carry_out(const std::vector<std::string>& ids);

    requests_link* m_link = nullptr;
    std::vector<received_request> m_requests;
    hashed_name_map<std::size_t> m_places; ///< Where each request stands in the inbox, by id.
    bool m_change_pending = false;
    requests_processor m_processor;
    name_map<send_gift_info> m_send_gifts;
    int m_answers_available = 0;
    callback m_refresh;
    std::set<std::string, std::less<>> m_in_flight;
};

} // namespace city
