#pragma once

#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/checksums.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/chat/chat_manager.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {

/// The chat window as the chat sees it: it says what it is told, and carries out the removals that it is asked to,
/// as the real one does with its cells.
struct test_chat_window final : dialog, chat_window_entries {
    // Any tab id other than the notification and management ones yields the common list. The
    // reference points into the manager, so erasing through it changes the real list.
    static chat_message_list& list(int tab)
    {
        chat_manager& chat = *get_chat_manager();
        return tab == chat_tab_ids::notification_messages ? chat.get_notification_messages()
            : tab == chat_tab_ids::managment_messages     ? chat.get_managment_messages()
                                                          : chat.get_common_messages();
    }
    // Carries out the removal that the manager has noted in a list. The index is one-based and 0
    // means none: 3 erases messages[2]. An index past the end erases nothing.
    static void remove_pending(int tab)
    {
        chat_message_list& shown = list(tab);
        if (shown.delete_idx_message > 0 && shown.delete_idx_message <= static_cast<int>(shown.messages.size()))
            shown.messages.erase(shown.messages.begin() + (shown.delete_idx_message - 1));
        // Reset even when nothing was erased, so that an old index cannot hit another message once
        // the list has grown.
        shown.delete_idx_message = 0;
    }

    void on_message_received(const chat_message& message) override
    {
        // Pending removals go first, before the new message is traced. Reaching the same list
        // twice does no harm, because the first pass has set its index to 0.
        for (const int tab : {1, 2, 3})
            remove_pending(tab);
        trace("chat_window received {} {}", message.type, message.user_id);
    }
    void on_help_message_received(const chat_message& message) override
    {
        // Absent values are traced as 0, so a first gift to request 40 reads "help 40 1/5".
        trace("chat_window help {} {}/{}", message.rmid.value_or(0), message.current.value_or(0),
            message.count.value_or(0));
        // At 1 of 5 the request stays; at 5 of 5 it is erased. Two absent values also compare
        // equal and go on to the removal.
        if (message.current != message.count)
            return;
        std::vector<chat_message>& messages = list(chat_tab_ids::common_messages).messages;
        // Matches by rmid among help requests only, so another kind of message with the same id
        // stays.
        std::erase_if(messages, [&](const chat_message& listed) {
            return listed.type == message_types::help_request && listed.rmid == message.rmid;
        });
    }
    void on_material_request_removed() override
    {
        trace("chat_window material_request_removed");
        remove_pending(chat_tab_ids::common_messages);
    }
    void on_help_request_listed_again() override { trace("chat_window help_request_listed_again"); }
    // Join requests are kept in the management list, unlike material requests, which are in the
    // common one.
    void on_join_request_removed() override
    {
        trace("chat_window join_request_removed");
        remove_pending(chat_tab_ids::managment_messages);
    }
    void on_join_requests_changed() override { trace("chat_window join_requests_changed"); }
    void remove_expired_message(int tab_id) override
    {
        trace("chat_window remove_expired {}", tab_id);
        remove_pending(tab_id);
    }
    // Only traced; no list changes here.
    void remove_help_request_vector_elem(std::int64_t rmid) override { trace("chat_window forget_help {}", rmid); }
    void on_remove_request_skin_unlock(chat_cell_position position) override
    {
        trace("chat_window remove_skin_request {} {}", position.x, position.y);
        std::vector<chat_message>& messages = list(chat_tab_ids::common_messages).messages;
        // A skin request is found by the cell of its object, not by an id. The first match alone
        // is erased, and a position without a request leaves the list unchanged.
        const auto found = std::ranges::find_if(messages, [&](const chat_message& listed) {
            return listed.type == message_types::request_skin_unlock && listed.position_x == position.x &&
                listed.position_y == position.y;
        });
        if (found != messages.end())
            messages.erase(found);
    }
    void on_give_material_update(object_type_id item_id, std::string_view user_id) override
    {
        trace("chat_window give_update {} {}", item_id, user_id);
    }
    void on_chat_join_completed() override { trace("chat_window join_completed"); }
    void on_chat_connection_lost() override { trace("chat_window connection_lost"); }
    void set_offline_dialog() override { trace("chat_window offline"); }
    void set_online_dialog() override { trace("chat_window online"); }
    void user_joined() override { trace("chat_window user_joined"); }
    void user_left() override { trace("chat_window user_left"); }
    void update_dialog() override { trace("chat_window update_dialog"); }
    // Also closes the window, so find_module should no longer be relied on to return it.
    void hide() override
    {
        trace("chat_window hide");
        close();
    }
    // The new id comes first in the parameters, but the trace puts the old one first: "migrated
    // 2002 2222".
    void on_update_message_time_by_user_id(std::string_view new_user_id, std::string_view old_user_id) override
    {
        trace("chat_window migrated {} {}", old_user_id, new_user_id);
    }
    chat_tab_id_record get_tab_ids() const override { return {}; }
};

/// The player in clan 7, with the chat joined to the clan's room.
class chat_test : public game_test {
protected:
    chat_test()
    {
        stand_in_module<test_chat_window>(city_chat_tag);
        play("include ../../../scenarios/neighborhood/clan7.steps");
    }
    // Runs before the base destructor, so the windows are closed while the game is still there for
    // them.
    ~chat_test() override { framework().windows().close_all_modals(); }

    chat_manager& chat() { return *get_chat_manager(); }
    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }
    chat_message_list& common() { return chat().get_common_messages(); }

    /// A message from the server; `params` are the members of a JSON object.
    void receive(std::string_view params) { play("chat receive {\"params\": {" + std::string(params) + "}}"); }
    // Tests that expect "chat_window" traces call this first; the fixture itself does not open the
    // window.
    void open_window() { play("open city_chat"); }
    void close_window()
    {
        // Does nothing if the window is not open, so a test may call it at any time.
        if (auto* shown = framework().windows().find_module<test_chat_window>(city_chat_tag))
            shown->close();
        settle();
    }
    // Message text travels as base64 in the key "m"; plain text there would not be decoded.
    static std::string encoded(std::string_view text) { return base64_encode(text); }
    /// The chat server's clock now, as the fake server stamps messages.
    static std::int64_t now() { return game().get_server_time_msec(); }
    // Keeps the order of the list and any duplicates, so it can be compared with an expected
    // sequence.
    std::vector<std::string> user_ids(const chat_message_list& list) const
    {
        std::vector<std::string> ids;
        for (const chat_message& message : list.messages)
            ids.push_back(message.user_id);
        return ids;
    }
};

} // namespace city::neighborhood
