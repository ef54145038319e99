/*
 * Checks what the neighborhood manager makes of the chat when it reaches it only through the
 * chat_service interface. The fixture plugs in a listed_chat whose counts and messages the tests
 * set directly, so the manager's own rules decide the results.
 */
#include "engine/model/game.h"
#include "engine/ui/hud.h"
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/listed_chat.h"
#include "neighborhood/services/chat_service.h"

namespace city::neighborhood {
namespace {

class clan_chat_bridge : public game_test {
protected:
    // The chat is plugged in before the scenario runs, so that the scenario already finds it. The
    // counts come last, after anything the scenario might do to them.
    clan_chat_bridge()
    {
        stand_in_plug<chat_service>(&chat);
        play("include ../../scenarios/neighborhood/clan7.steps");
        chat.common.unread_message_count = 2;
        chat.management.unread_message_count = 3;
    }
    // Members are destroyed before the base class, so the plug has to be taken out here. Otherwise
    // game_test would tear down with a pointer to a chat that is gone.
    ~clan_chat_bridge() override { framework().plug_in<chat_service>(nullptr); }

    neighborhood_manager& manager() { return *neighborhood_utils::get_neighborhood_manager(); }

    listed_chat chat;
};

TEST_F(clan_chat_bridge, join_requests_count_only_for_those_who_may_answer_them)
{
    // 2 common and 3 management messages make 5. After the change to a plain member the management
    // ones drop out and 2 remain.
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
    // A text from the same user must not count; the result turns true only with the help request.
    chat.common.messages.push_back({.user_id = "1001", .type = message_types::text});
    chat.common.messages.push_back({.user_id = "1001", .type = message_types::help_request});
    EXPECT_TRUE(manager().is_active_material_request());
}

} // namespace
} // namespace city::neighborhood
