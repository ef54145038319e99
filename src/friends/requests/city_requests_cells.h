#pragma once

#include "friends/requests/city_requests_model.h"
#include "engine/platform/friends.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city {

/// One cell of the inbox and what its actions are handed: the request, its info and its sender.
struct request_cell : request_cell_data {
    widget cell;
    std::optional<friend_profile> profile; ///< The sender; none while the friends list does not know him.
    bool need_show_reward = false;         ///< The right item area has been filled.
};

/// What the buttons of a cell do; the window supplies them.
struct request_cell_actions {
    std::function<void(const request_cell&)> accept;
    std::function<void(const request_cell&)> use_object;
    std::function<void(const request_cell&)> cancel;
    std::function<void(const request_cell&)> accept_unactive;
};

/// Builds the rows of the inbox's category lists: a request cell, a callback cell with what goes back, or both faces
/// of a request that wants an answer in one holder, the callback face hidden.
class request_cells {
public:
    static constexpr std::string_view accept_state_tag = "cell_accept_state";
    static constexpr std::string_view callback_state_tag = "cell_callback_state";

    request_cells(requests_model& model, request_cell_actions actions, widget accept_all_button)
        : m_model(model), m_actions(std::move(actions)), m_accept_all_button(std::move(accept_all_button))
    {
    }

    /// The row of the request, made in the list.
    widget create_request_cell(const widget& list, const received_request& request, const rectangle& rect);
    widget create_request_cell_impl(const widget& parent, const received_request& request, const rectangle& rect);
    widget create_request_cell_callback_impl(
        const widget& parent, const received_request& request, const rectangle& rect);

    /// The text that a post shows: its first paragraph on a line of its own, the rest run together.
    static std::string get_post_description(std::string_view post);

private:
    request_cell make_cell(const widget& parent, const received_request& request, const rectangle& rect) const;
    void update_availability(const request_cell& data) const;
    bool is_disabled(const request_cell& data) const;

    void fill_right_item(request_cell& data) const;
    void fill_callback_right_item(request_cell& data);
    void show_image(request_cell& data, std::string_view texture) const;
    void show_properties(const request_cell& data) const;
    void show_transport_property(const request_cell& data) const;
    void show_reward_items(request_cell& data, const request_info& info) const;

    void fill_text(const request_cell& data) const;
    void fill_callback_text(const request_cell& data);
    void fill_sender(const request_cell& data) const;
    void fill_buttons(const request_cell& data) const;
    void fill_callback_button(const request_cell& data);
    void fill_cancel_button(const request_cell& data, bool can_discard) const;
    void fill_right_item_action(const request_cell& data) const;

    std::string sender_name(const request_cell& data) const;
    vorn_gender sender_gender(const request_cell& data) const;
    /// The friend's gift that goes back, for a thanks response.
    std::optional<send_gift_info> thanks_gift(const request_cell& data);
    callback bind(const std::function<void(const request_cell&)>& action, const request_cell& data) const;

    requests_model& m_model;
    request_cell_actions m_actions;
    widget m_accept_all_button;
};

} // namespace city
