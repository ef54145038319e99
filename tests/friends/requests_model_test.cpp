/*
 * Puts requests straight into the controller's inbox and checks how the model groups, orders and
 * counts them, when it offers to accept all, and how an answer is carried out.
 * update_category_infos() builds the model's lists from the inbox on demand, while start() keeps
 * the model following the inbox until end(). An accepted answer, and the news of a change to a
 * started model, come through only with settle(), so its place in a test matters. What a request
 * is depends on its name, which the processor looks up.
 */
#include "engine/engine.h"
#include "engine/platform/requests.h"
#include "friends/requests/city_requests_model.h"
#include "harness/game_test.h"

namespace city {
namespace {

class requests_inbox : public game_test {
protected:
    requests_controller& inbox() { return framework().requests(); }

    // Does not settle: a test that waits for the refresh an added request causes has to call
    // settle() itself.
    void add(std::string id, std::string name, std::string friend_id, std::int64_t push_time,
        vorn_request_availability availability = vorn_request_available, object_type_id item_id = 0)
    {
        received_request request{std::move(id), std::move(name), std::move(friend_id), {}};
        request.push_time = push_time;
        request.item_id = item_id;
        request.availability = availability;
        // A request of another room: one in the room of the player is answered here.
        request.room_id = availability == vorn_request_room_specific ? 2 : 0;
        inbox().add_request(std::move(request));
    }

    static std::vector<std::string> ids(const std::vector<received_request>& requests)
    {
        std::vector<std::string> found;
        for (const received_request& request : requests)
            found.push_back(request.id);
        return found;
    }

    static std::vector<std::string> tags(const requests_model& model)
    {
        std::vector<std::string> found;
        for (const category_record& record : model.category_infos)
            found.push_back(record.category.tag);
        return found;
    }
};

TEST_F(requests_inbox, groups_by_category_and_orders_newest_first)
{
    // Equal push times fall back to the friend id and then to the item id, the greater first: of
    // b, c, d and e at time 40, "9" goes before "2003" and that before "10", and between d and e
    // item 12 goes before item 7.
    add("a", "staff_request", "2002", 50);
    // A disabled request is still listed with its category, unlike the hidden and the
    // room-specific ones below.
    add("b", "send_gift", "2003", 40, vorn_request_disabled);
    add("c", "send_gift_new", "9", 40); // Friend ids compare as texts: "9" is greater than "10".
    add("d", "send_gift_new", "10", 40, vorn_request_available, 7);
    add("e", "send_gift_new", "10", 40, vorn_request_available, 12);
    add("f", "send_gift", "2002", 60);
    add("g", "help_contract", "2002", 10, vorn_request_hidden);
    add("h", "ask_material", "2003", 10, vorn_request_room_specific);
    add("i", "unknown_kind", "2003", 5);

    requests_model model(inbox());
    model.update_category_infos();
    // "help" holds only a hidden and a room-specific request, so it is not shown.
    EXPECT_EQ(tags(model), (std::vector<std::string>{"gifts", "city", "other"}));
    EXPECT_EQ(ids(model.category_infos[0].requests), (std::vector<std::string>{"f", "c", "b", "e", "d"}));
    EXPECT_EQ(ids(model.room_specific_requests), std::vector<std::string>{"h"});
    // Nothing here sets the number of answers, so 5 is what the inbox starts with.
    EXPECT_EQ(model.answers_available, 5);
}

TEST_F(requests_inbox, keeps_what_the_player_did_to_a_category_across_refreshes)
{
    add("a", "send_gift", "2002", 1);
    add("b", "staff_request", "2002", 2);
    requests_model model(inbox());
    int rebuilds = 0;
    // From here on changes of the inbox reach the model at settle(), with no further update call.
    model.start([&] { ++rebuilds; });
    model.refresh_active_requests();
    // Stands for what the player does in the window: both categories are closed and one has a
    // height, so the refresh has something to carry over and something to forget.
    model.category_infos[0].open = false;
    model.category_infos[0].height_full = 120;
    model.category_infos[1].open = false;

    inbox().cancel_request("b");
    settle();
    // Two calls in all, over start(), the explicit refresh and the cancellation.
    EXPECT_EQ(rebuilds, 2);
    ASSERT_EQ(tags(model), std::vector<std::string>{"gifts"});
    EXPECT_FALSE(model.category_infos[0].open);
    // The rebuilt record keeps the full height from before the refresh in old_full_height.
    EXPECT_EQ(model.category_infos[0].old_full_height, 120);
    EXPECT_EQ(model.category_infos[0].requests.size(), 1u);

    // A category that vanished comes back open; nothing reaches a model that has ended.
    add("b", "staff_request", "2002", 2);
    settle();
    // It was closed before it vanished, so the open state passes from one list to the next and is
    // not remembered for a category that was missing in between.
    EXPECT_TRUE(model.category_infos[1].open);
    model.end();
    add("d", "staff_request", "2002", 4);
    settle();
    // A model still started would count 2 here, b and d.
    EXPECT_EQ(model.category_infos[1].requests.size(), 1u);
}

TEST_F(requests_inbox, offers_accept_all_as_the_day_and_the_kinds_allow)
{
    // Each row is judged with one request in the inbox. The active flag needs a request that may
    // be taken: not disabled, within the day's answers unless its kind is free of the limit, as
    // say_thanks is, and a gift when only gifts are allowed. Visits and clan invitations do not
    // raise it even when available. The response flag follows the kind: item_query raises it
    // though disabled, and ask_fuel with no answers left.
    const struct {
        std::string_view name;
        vorn_request_availability availability;
        int answers;
        bool only_gifts;
        bool active;
        bool response;
    } cases[] = {
        {"send_gift", vorn_request_available, 5, false, true, false},
        {"send_gift", vorn_request_disabled, 5, false, false, false},
        {"send_gift", vorn_request_available, 0, false, false, false},
        // Counted though not shown.
        {"send_gift", vorn_request_hidden, 5, false, true, false},
        {"staff_request", vorn_request_room_specific, 5, false, true, false},
        {"say_thanks", vorn_request_available, 0, false, true, false},
        {"staff_request", vorn_request_available, 5, true, false, false},
        {"send_gift_new", vorn_request_available, 5, true, true, false},
        {"visit_request", vorn_request_available, 5, false, false, false},
        {"neighborhood_invite_request", vorn_request_available, 5, false, false, false},
        {"ask_material", vorn_request_available, 5, false, true, true},
        {"item_query", vorn_request_disabled, 5, false, false, true},
        {"ask_fuel", vorn_request_available, 0, false, false, true},
    };
    for (const auto& [name, availability, answers, only_gifts, active, response] : cases) {
        // The rows share one id, so the request of the row before has to go first; on the first
        // pass there is none to cancel.
        inbox().cancel_request("x");
        add("x", std::string(name), "2002", 1, availability);
        inbox().set_answers_available(answers);
        inbox().auto_accept_only_gifts = only_gifts;
        requests_model model(inbox());
        model.update_category_infos();
        const std::string label = fmt::format("{} {} {} {}", name, static_cast<int>(availability), answers, only_gifts);
        EXPECT_EQ(model.auto_accept_params.active, active) << label;
        EXPECT_EQ(model.auto_accept_params.response, response) << label;
    }
    inbox().auto_accept_feature_available = false;
    requests_model model(inbox());
    model.update_category_infos();
    EXPECT_FALSE(model.auto_accept_params.active);
}

TEST_F(requests_inbox, tells_the_kinds_of_request)
{
    const requests_processor& processor = inbox().processor();
    // The result is dereferenced at once, so this is only for names the processor knows.
    const auto kind = [&](std::string_view name) { return *processor.get_request_info(name); };
    EXPECT_TRUE(is_ask_material(kind("ask_material")));
    EXPECT_TRUE(is_ask_item(kind("item_query")));
    EXPECT_TRUE(is_ask_fuel(kind("ask_fuel")));
    EXPECT_TRUE(is_accept_contract_help(kind("help_contract")));
    EXPECT_FALSE(is_accept_contract_help(kind("visit_request")));
    EXPECT_TRUE(is_accept_social_contract_help(kind("visit_request")));
    EXPECT_TRUE(is_accept_staff(kind("staff_request")));
    EXPECT_TRUE(is_accept_transport(kind("transport_request")));
    EXPECT_TRUE(is_accept_gift(kind("send_gift")));
    EXPECT_TRUE(is_new_gift(kind("send_gift_new")));
    EXPECT_FALSE(is_accept_gift(kind("say_thanks")));
    EXPECT_TRUE(is_ask_response_thanks(kind("send_gift")));

    received_request response{"r", "send_gift", "2002", {}};
    EXPECT_FALSE(is_ask_request(response, kind("send_gift")));
    // Name and info stay the same; the waiting state of the request alone changes the outcome.
    response.waiting_state = waiting_callback;
    EXPECT_TRUE(is_ask_request(response, kind("send_gift")));
}

TEST_F(requests_inbox, answers_back_only_players_who_wait_for_it)
{
    requests_model model(inbox());
    // The first row meets every condition for a gift in return, and each later row breaks one: the
    // request is itself a response, its kind needs none, or the sender is no player who could
    // receive it.
    const struct {
        std::string_view name;
        std::string_view friend_id;
        bool is_response;
        bool needs;
    } cases[] = {
        {"send_gift", "2002", false, true}, {"send_gift", "2002", true, false},
        {"say_thanks", "2002", false, false},      // Its answer goes back by itself.
        {"send_gift", "2010", false, false},       // Not in the game.
        {"send_gift", "helper_pim", false, false}, // A bot.
        {"send_gift", "5555", false, false},       // Unknown.
    };
    for (const auto& [name, friend_id, is_response, needs] : cases) {
        received_request request{"r", std::string(name), std::string(friend_id), {}};
        request.waiting_state = is_response ? waiting_callback : waiting_none;
        EXPECT_EQ(model.is_need_callback(request), needs) << name << " " << friend_id << " " << is_response;
    }
    EXPECT_EQ(model.get_send_gift("2002")->image_path, "gift_box_small");
    // For a friend who is not in the game there is no gift to send either.
    EXPECT_FALSE(model.get_send_gift("2010"));
}

TEST_F(requests_inbox, judges_gift_objects_by_their_shop)
{
    // Automation can only be placed, a bouquet only used and a material only stored. Plain decor
    // can be stored or placed, but gift_asked, which differs from gift_statue in being
    // requestable, can no longer be placed.
    play(R"(type gift_robot {"type_id": 91001, "superclass_name": "automate_base", "shop_department": "automation"}
type gift_bouquet {"type_id": 91002, "superclass_name": "bouquet_base", "shop_department": "bouquets"}
type gift_statue {"type_id": 91003, "superclass_name": "decoration", "shop_department": "decor"}
type gift_nails {"type_id": 91004, "superclass_name": "material", "shop_department": "materials"}
type gift_asked {"type_id": 91005, "superclass_name": "decoration", "shop_department": "decor", "requestable": true})");
    const struct {
        object_type_id item_id;
        bool storable;
        bool auto_use;
        bool buildable;
    } cases[] = {
        {91001, false, false, true}, {91002, false, true, false}, {91003, true, false, true},
        {91004, true, false, false}, {91005, true, false, false}, {99999, true, false, false}, // No object info.
    };
    for (const auto& [item_id, storable, auto_use, buildable] : cases) {
        request_cell_data data{received_request{"g", "send_gift", "2002", {}}, nullptr};
        data.request.item_id = item_id;
        EXPECT_EQ(requests_model::is_storable_gift(data), storable) << item_id;
        EXPECT_EQ(requests_model::is_auto_use_gift(data), auto_use) << item_id;
        EXPECT_EQ(requests_model::is_buildable_gift(data), buildable) << item_id;
    }
}

TEST_F(requests_inbox, carries_out_an_answer_on_a_later_turn)
{
    add("a", "send_gift", "2002", 1);
    add("b", "send_gift", "2003", 2, vorn_request_disabled);
    add("c", "say_thanks", "2003", 3);
    // Lets the refreshes caused by adding run out before the callback is set, so that the count
    // holds only what the answers cause.
    settle();
    int refreshes = 0;
    inbox().set_refresh_callback([&] { ++refreshes; });
    inbox().set_answers_available(1);

    EXPECT_FALSE(inbox().accept_request(*inbox().find_request("b")));
    ASSERT_TRUE(inbox().accept_request(*inbox().find_request("a")));
    // The first acceptance is still on its way, so a second one of the same request is refused.
    // Nothing has left the inbox yet, as the count of 3 shows.
    EXPECT_FALSE(inbox().accept_request(*inbox().find_request("a")));
    EXPECT_TRUE(inbox().is_request_cmd_locker());
    EXPECT_EQ(inbox().get_request_count(), 3);
    settle();
    // Only now is the answer carried out: the lock is gone, the request is removed, the one answer
    // is spent and a single refresh has followed.
    EXPECT_FALSE(inbox().is_request_cmd_locker());
    EXPECT_EQ(inbox().get_request_count(), 2);
    EXPECT_EQ(inbox().get_answers_available(), 0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(traced("request_accepted"), std::vector<std::string>{"request_accepted a"});

    // With the day's answers used up, only a request without the limit goes.
    inbox().auto_accept_requests({*inbox().find_request("b"), *inbox().find_request("c")});
    settle();
    EXPECT_EQ(traced("requests_auto_accepted"), std::vector<std::string>{"requests_auto_accepted c"});
    // The one left is b, which is disabled.
    EXPECT_EQ(inbox().get_request_count(), 1);
}

TEST_F(requests_inbox, writes_the_posts_of_a_request)
{
    requests_processor& processor = inbox().processor();
    received_request gift{"g", "send_gift_new", "2002", {}};
    gift.item_id = 5;
    // The gender passed in picks "herself" or "himself", and the name is passed as well, since the
    // request holds only the friend's id.
    EXPECT_EQ(processor.get_formatted_receive_post(gift, vorn_female, "Mira"), "Mira sent you a gift herself");
    EXPECT_EQ(processor.get_formatted_receive_post(gift, vorn_male, "Tobin"), "Tobin sent you a gift himself");
    EXPECT_EQ(processor.get_formatted_send_post(gift, vorn_male, "Tobin"), "Send Tobin a gift back");
    // A gift is answered with thanks that carry the same item, while a staff request has no answer
    // to create.
    const std::optional<received_request> answer = processor.create_callback_request(gift);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->name, "say_thanks");
    EXPECT_EQ(answer->item_id, 5);
    EXPECT_FALSE(processor.create_callback_request({"s", "staff_request", "2002", {}}));
    // The text of an invitation takes two values, the sender's name under "0" and the clan's under
    // "neighborhood".
    const received_request invite{"i", "neighborhood_invite_request", "2002", {}};
    EXPECT_EQ(processor.get_formatted_receive_post_with_params(
                  invite, vorn_male, {{"0", "Mira"}, {"neighborhood", "Harbour Lights"}}),
        "Mira invites you into the clan Harbour Lights");
}

TEST_F(requests_inbox, reads_its_configuration_from_the_bundle)
{
    // The value read is false, which is not the empty optional of the failures below: a caller has
    // to ask whether there is a value before using it.
    EXPECT_EQ(load_requests_configuration(), std::optional(false));
    EXPECT_TRUE(logged("[city_requests_dialog] configuration is loaded"));

    // A missing file, and one that does not give the answer, leave the label as the layout has it.
    EXPECT_EQ(load_requests_configuration("no_such_config"), std::nullopt);
    EXPECT_TRUE(logged("[city_requests_dialog] can't find configuration: no_such_config"));
    EXPECT_EQ(load_requests_configuration("welcome.txt"), std::nullopt);
    EXPECT_TRUE(logged("[city_requests_dialog] failed loading configuration: welcome.txt"));
}

} // namespace
} // namespace city
