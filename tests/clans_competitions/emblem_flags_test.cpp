#include "clans_competitions/clans_competitions_manager.h"
#include "clans_competitions/clans_competitions_utils.h"
#include "engine/commands/command.h"
#include "harness/game_test.h"

namespace city::clans_competitions {
namespace {

// The leader of clan 7 has not yet seen the moon background; the anchor symbol is seen.
class emblem_flags_test : public game_test {
protected:
    emblem_flags_test()
    {
        play(R"(
            config clans {"min_level": 10, "max_users": 30,
              "unique_emblems": {"bg": {"moon": {}}, "symbol": {"anchor": {}}},
              "roles": {"0": {}, "1": {"can_invite": true}, "2": {"can_change_params": true, "is_owner": true}}}
            include ../../scenarios/clans_competitions/competitions.steps
            state {"country": {"client_user_neighborhood_flags": {"$text": {"7": {
              "unique_emblem_bg_moon": "0", "unique_emblem_symbol_anchor": 1, "last_seen_tab": "chat"}}}}})");
    }

    clans_competitions_manager& manager() { return *clans_competitions_utils::get_clans_competitions_manager(); }
};

TEST_F(emblem_flags_test, an_unseen_emblem_counts_until_it_is_marked_seen_and_then_at_once)
{
    // A configured flag of another type than "int" is dropped when read; a 0 given as text is a number.
    EXPECT_FALSE(manager().get_own_client_user_neighborhood_flags()->contains("last_seen_tab"));
    EXPECT_FALSE(manager().is_unique_emblem_item_shown("moon"));
    EXPECT_TRUE(manager().is_unique_emblem_item_shown("anchor"));
    EXPECT_TRUE(manager().have_any_inique_emeblem_to_show());

    mark();
    EXPECT_TRUE(manager().set_unique_emblem_shown("moon"));
    EXPECT_TRUE(manager().is_unique_emblem_item_shown("moon"));
    EXPECT_FALSE(manager().have_any_inique_emeblem_to_show());
    settle();
    const command_params& sent_flag = last_sent("set_client_user_neighborhood_flag");
    EXPECT_EQ(sent_flag.text("flag_name"), "unique_emblem_bg_moon");
    EXPECT_EQ(sent_flag.text("flag_value"), "1");
    EXPECT_EQ(sent_flag.text("flag_neighborhood_id"), "7");
    play("expect notified neighborhood_manager on_clent_flags_changed");

    // Nothing is left to mark, and an item needs its id.
    mark();
    EXPECT_TRUE(manager().set_unique_emblem_shown("moon"));
    EXPECT_FALSE(manager().set_unique_emblem_shown(""));
    settle();
    EXPECT_TRUE(sent().empty());
}

} // namespace
} // namespace city::clans_competitions
