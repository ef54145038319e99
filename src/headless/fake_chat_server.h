#pragma once

#include "engine/platform/chat_client.h"
#include "support/name_lookups.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace city::headless {

/// The far end of the clans' chat. It connects, logs in and joins on a later turn, keeps each room's history and
/// replays it, marked offline, to whoever joins, and passes every message sent to the room back to its sender, while
/// the sender is logged in. What it is told to refuse ("connect", "login" or "join") fails once; `scripted_by` is the
/// step to blame if that never comes, as with the server's replies.
class fake_chat_server final : chat_link {
public:
    fake_chat_server();
    fake_chat_server(const fake_chat_server&) = delete;
    ~fake_chat_server() override;

    void refuse_next(std::string step, std::string scripted_by = "", const void* play = nullptr);
    /// Takes out the refusals that nothing has taken and that a step answers for: "STEP: why".
    std::vector<std::string> take_untaken_refusals(const void* play = nullptr);
    void forget_who_scripted(const void* play);
    /// What the game looked up in a message as it took it, live or when its room's history brought it back.
    using heard_callback = std::function<void(const name_lookups& read)>;
    /// A message from the server into the player's room, as if another member had sent it. `heard` is told, once, the
    /// first time that the game takes it.
    void deliver(chat_extension_response response, heard_callback heard = {});
    void lose_connection();
    /// The messages kept for the room that the player's chat is in, oldest first; while it is in none, those delivered
    /// meanwhile.
    std::vector<chat_extension_params> room_history() const;

private:
    void connect(std::string_view host, std::string_view port) override;
    void login(std::string_view user_name, std::string_view zone, const chat_extension_params& params) override;
    void logout() override;
    void send_extension_request(std::string_view request_id, const chat_extension_params& params) override;
    void disconnect() override;

    bool take_refusal(std::string_view step);
    void later(callback answer);

    struct refusal {
        std::string step;
        std::string scripted_by;
        const void* play = nullptr;
    };
    std::vector<refusal> m_refusals;
    std::string m_user;
    bool m_is_logged_out = false;
    std::int64_t m_room = 0;
    struct kept_message {
        chat_extension_response response;
        std::shared_ptr<heard_callback> heard;
    };
    std::map<std::int64_t, std::vector<kept_message>> m_history;
    static void hand_over(const chat_extension_response& response, const std::shared_ptr<heard_callback>& heard);
};

} // namespace city::headless
