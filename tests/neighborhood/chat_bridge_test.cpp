#include "engine/model/game.h"
#include "engine/ui/hud.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/chat_service.h"

namespace city::neighborhood {
namespace {

/// A chat whose lists hold what a test puts there.
class listed_chat final : public chat_service {
public:
    void init() override {}
    void update_chat_connection_data() override {}
    void connect_to_chat_server(neighborhood_manager&) override {}
    void send_idle_message() override {}
    void on_timer(millis) override {}
    void reset_chat() override {}
    void rebuild_input_messages() override {}
    void on_app_suspend() override {}
    void try_update_next_material_request_time(std::string_view) override {}
    double get_next_material_request_time() const override { return 0; }
    void set_next_material_request_time(double) override {}
    millis get_next_material_request_left_msec() const override { return 0; }
    chat_message_list& get_common_messages() override { return common; }
    chat_message_list& get_notification_messages() override { return notifications; }
    chat_message_list& get_managment_messages() override { return management; }
    int get_common_messages_count() const override { return common.unread_message_count; }
    int get_notification_messages_count() const override { return notifications.unread_message_count; }
    int get_managment_messages_count() const override { return management.unread_message_count; }
    int get_all_unread_message_count(bool is_member) const override
    {
        return common.unread_message_count + notifications.unread_message_count +
            (is_member ? 0 : management.unread_message_count);
    }
    void reset_unread_common_messages(bool) override { common.unread_message_count = 0; }
    void reset_unread_notification_messages(bool) override { notifications.unread_message_count = 0; }
    void reset_unread_managment_messages(bool) override { management.unread_message_count = 0; }
    void reset_unread_messages() override {}
    void reload_last_read_time_message() override {}
    const chat_message* get_last_received_message() const override { return nullptr; }
    std::optional<object_type_id> get_material_id() const override { return {}; }
    std::optional<object_id> get_object_id() const override { return {}; }
    void set_material_id(object_type_id) override {}
    void set_object_id(object_id) override {}
    void clear_material_id() override {}
    void clear_object_id() override {}
    bool check_and_update_material_request_message(std::string_view) override { return false; }
    void send_local_help_request(object_type_id, neighborhood_manager&) override {}
    void force_local_help_request(object_type_id, neighborhood_manager&) override {}
    bool is_chat_joined() const override { return true; }
    bool can_send_message() const override { return true; }
    void remove_join_requests(std::string_view) override {}
    bool send_message(std::string_view, neighborhood_manager&) override { return true; }
    bool send_notification_message(std::string_view, neighborhood_manager&) override { return true; }
    void send_cancel_unlock_skin(const chat_message&, neighborhood_manager&) override {}
    void try_update_user_active(const chat_message&, neighborhood_manager*) override {}
    void remove_request_skin_unlock_by_ulocked_skin(int, int) override {}

    chat_message_list common;
    chat_message_list notifications;
    chat_message_list management;
};

class clan_chat_bridge : public game_test {
protected:
    clan_chat_bridge()
    {
        framework().plug_in<chat_service>(&chat);
        play("include ../../scenarios/neighborhood/clan7.steps");
        chat.common.unread_message_count = 2;
        chat.management.unread_message_count = 3;
    }
    ~clan_chat_bridge() override { framework().plug_in<chat_service>(nullptr); }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }

    listed_chat chat;
};

TEST_F(clan_chat_bridge, join_requests_count_only_for_those_who_may_answer_them)
{
    EXPECT_EQ(manager().get_all_unread_message_count(), 5) << "the leader";
    manager().role_changed(member, game().user_id, "2002");
    EXPECT_EQ(manager().get_all_unread_message_count(), 2) << "a plain member";
    framework().hud().update_chat_counter_label();
    EXPECT_EQ(traced("chat_counter 2").size(), 1U);
    manager().reset_messages();
    EXPECT_EQ(manager().get_all_unread_message_count(), 0);
    EXPECT_EQ(manager().is_smartfox_available(), manager().can_send_message());
}

TEST_F(clan_chat_bridge, the_material_request_test_looks_for_the_field_owners_help_request)
{
    EXPECT_FALSE(manager().is_active_material_request());
    chat.common.messages.push_back({.user_id = "1001", .type = message_types::text});
    chat.common.messages.push_back({.user_id = "1001", .type = message_types::help_request});
    EXPECT_TRUE(manager().is_active_material_request());
}

} // namespace
} // namespace city::neighborhood
