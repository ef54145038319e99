#pragma once

#include "neighborhood/chest_bank/chest_bank_records.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace city {
class vorn_scriptable_command;
}

/// What the chest bank sends: the take of a chest's rewards, and the request for a chest's member list.
namespace city::chest_bank::chest_bank_commands {

constexpr std::string_view take_rewards_command = "nd_chest_get_reward";

/// The take's local processing, by its wire name.
void register_take_rewards_command();

/// The wire command, with the current room.
vorn_scriptable_command create(std::string_view number, amount total_points);
/// Nothing is sent, and nothing is called, without a number or total.
void take_rewards(std::optional<std::string_view> number, std::optional<double> total_points,
    callback complete_callback = {}, callback error_callback = {});

/// The member list's request; one at a time.
class user_list_request {
public:
    /// Hears a reply that is a list or the server's "No data".
    using update_data_callback = std::function<void(const user_list_data& reply)>;

    /// A call while one is in flight sends nothing and calls nothing.
    void send_get_user_list(std::string_view neighborhood_id, std::string_view number,
        std::shared_ptr<user_list_callbacks> callbacks, update_data_callback on_update);
    bool is_in_progress() const { return *m_request_in_progress; }

private:
    /// Shared with the answers in flight, which may come after a reset.
    std::shared_ptr<bool> m_request_in_progress = std::make_shared<bool>(false);
};

} // namespace city::chest_bank::chest_bank_commands
