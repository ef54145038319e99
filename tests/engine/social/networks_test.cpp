/*
 * Checks how answers from a social network become `query_users_complete` events. A query goes
 * straight to the linked `slow_network`, which records it and replies through `add_profile` and
 * `on_users_answered`, either when the test calls `answer` or inside the query itself. The fixture
 * counts the events, which are expected on a turn and not within a call. Tests link the network
 * themselves, because one of them needs it absent.
 */
#include "engine/bare_game.h"
#include "engine/events.h"
#include "engine/notifications.h"
#include "engine/platform/networks.h"

namespace city {
namespace {

/// A network that answers only when the test says, or at once when asked if `answer_at_once` is set.
struct slow_network : social_link {
    void send_request(const social_request&) override {}
    void send_to_wall(const name_map<std::string>&) override {}
    void visit(std::string_view, object_id, int) override {}
    void query_users(const std::vector<std::string>& uids) override
    {
        asked.push_back(join(uids, " "));
        // Replies while the engine is still inside its own `query_users`, the hardest moment for
        // it to be told.
        if (answer_at_once)
            answer(uids);
    }

    /// The profiles it knows of these people, then the answer for all of them.
    void answer(const std::vector<std::string>& uids) const
    {
        social_networks& networks = framework().networks();
        // Profiles go in before the answer is reported, so listeners can already find them.
        // "nobody" gets no profile but stays among the answered ids.
        for (const std::string& uid : uids)
            if (uid != "nobody")
                networks.add_profile({.uid = uid, .avatar_url = "https://pictures.invalid/" + uid});
        networks.on_users_answered(uids);
    }

    std::vector<std::string> asked;
    bool answer_at_once = false;
};

class social_network : public bare_game {
protected:
    social_network()
    {
        m_engine.notify_center().subscribe(
            m_listening, [this](const notification& event) { m_answers += event.is(events::query_users_complete); });
    }
    // `m_network` dies before the engine in the base class, so the engine must let go of it first.
    ~social_network() override { networks().set_link(nullptr); }

    social_networks& networks() { return m_engine.networks(); }

    slow_network m_network;
    int m_answers = 0;
    // Declared last and so destroyed first, which ends the subscription before `m_answers` goes
    // away.
    const lifetime m_listening;
};

TEST_F(social_network, pages_are_told_once_a_turn_when_the_network_answers_and_not_before)
{
    networks().set_link(&m_network);
    networks().query_users({"ada"});
    networks().query_users({"bo", "nobody"});
    settle();
    EXPECT_EQ(m_answers, 0) << "the network has not answered yet";
    EXPECT_FALSE(networks().get_user("ada"));

    // Answers handed over between two turns, one by one, are told together.
    m_network.answer({"ada"});
    m_network.answer({"bo", "nobody"});
    EXPECT_EQ(m_answers, 0) << "never inside the answer";
    settle();
    EXPECT_EQ(m_answers, 1);
    EXPECT_EQ(networks().get_user("bo")->avatar_url, "https://pictures.invalid/bo");

    // Somebody the network does not know stays unknown, and may be asked for again.
    EXPECT_FALSE(networks().get_user("nobody"));
    networks().query_users({"nobody"});
    // Each query reaches the network as its own call, at once: the third is recorded although no
    // turn has passed since.
    EXPECT_EQ(m_network.asked, (std::vector<std::string>{"ada", "bo nobody", "nobody"}));
    m_network.answer({"nobody"});
    settle();
    EXPECT_EQ(m_answers, 2) << "an answer that found nobody still ends the query";
    EXPECT_FALSE(networks().get_user("nobody"));
}

TEST_F(social_network, an_answer_that_comes_with_the_next_turn_is_told_on_it_and_never_inside_the_query)
{
    networks().set_link(&m_network);
    m_network.answer_at_once = true;
    networks().query_users({"ada"});
    networks().query_users({"bo"});
    EXPECT_EQ(m_answers, 0);
    m_engine.turn();
    EXPECT_EQ(m_answers, 1) << "the queries of one turn are told together";
    EXPECT_TRUE(networks().get_user("ada"));
    // A second turn adds nothing, so the two queries left no event behind.
    m_engine.turn();
    EXPECT_EQ(m_answers, 1);
}

TEST_F(social_network, without_a_network_nobody_answers_and_nobody_but_the_player_is_known)
{
    m_engine.game().user_id = "me";
    networks().add_profile({.uid = "me", .first_name = "Ilse"});
    // With no link, this profile is not given out by `get_user`, while the one whose uid equals
    // the player's id is kept.
    networks().add_profile({.uid = "ada", .first_name = "Ada"});
    networks().query_users({"ada"});
    settle();
    EXPECT_EQ(m_answers, 0);
    EXPECT_FALSE(networks().get_user("ada"));
    EXPECT_EQ(networks().get_user_profile()->first_name, "Ilse");
}

} // namespace
} // namespace city
