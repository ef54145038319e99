/*
 * Checks how the record's text becomes times and chests, and how it is written back. Times in the
 * text are seconds counted from now, while the held record keeps points on the clock, so saving
 * subtracts the current time and a saved record ages as the clock runs. Broken input has its own
 * rules: a bad chest entry keeps its place, damaged text gives an empty record, and a missing
 * attribute leaves the last record alone.
 */
#include "chests_test.h"
#include "engine/model/state_node.h"

namespace city::chests {
namespace {

using chests_record_test = chests_test;

TEST_F(chests_record_test, a_saved_record_gives_back_what_was_read_and_ages_with_the_clock)
{
    record(
        R"({"v":3,"sv":3,"stl":-12.5,"etl":100,"ftl":200,"chests":[{"n":"chest_bronze","pe":40},null,{},{"n":"chest_gold"}]})");
    // The null entry is gone and the empty one stays as {}, so later chests keep positions that
    // count it. Keys are compared in alphabetical order.
    EXPECT_EQ(saved().dump(),
        R"({"chests":[{"n":"chest_bronze","pe":40},{},{"n":"chest_gold"}],"etl":100,"ftl":200,"stl":-12.5,"sv":3,"v":3})");

    play("wait 30s");
    const json_value later = saved();
    // Thirty seconds are taken off each time, also off one already past: -12.5 becomes -42.5, and
    // the chest's 40 becomes 10.
    EXPECT_DOUBLE_EQ(later["stl"].number(), -42.5);
    EXPECT_DOUBLE_EQ(later["etl"].number(), 70);
    EXPECT_DOUBLE_EQ(later["ftl"].number(), 170);
    EXPECT_DOUBLE_EQ(later["chests"].at(0)["pe"].number(), 10);
}

TEST_F(chests_record_test, fractions_of_a_second_are_saved_as_they_were_read_on_a_clock_with_a_fraction)
{
    // Moves the clock off a whole second, so that adding and then subtracting it could leave
    // rounding errors in the saved fractions.
    play("wait 100ms");
    record(R"({"v":3,"sv":3,"stl":-12.3456,"etl":0.0004,"ftl":200.1,"chests":[{"n":"chest_bronze","pe":0.1}]})");
    EXPECT_EQ(saved().dump(),
        R"({"chests":[{"n":"chest_bronze","pe":0.1}],"etl":0.0004,"ftl":200.1,"stl":-12.3456,"sv":3,"v":3})");
}

TEST_F(chests_record_test, an_entry_that_is_no_record_keeps_its_slot_and_only_a_null_one_is_dropped)
{
    // Seven entries, of which the null one is dropped. The number, the text, the list and the
    // boolean become empty chests, which leaves six slots.
    record(
        R"({"v":3,"sv":3,"ftl":200,"chests":[7,{"n":"chest_bronze","pe":40},null,"chest",[],true,{"n":"chest_gold"}]})");
    EXPECT_EQ(saved()["chests"].dump(), R"([{},{"n":"chest_bronze","pe":40},{},{},{},{"n":"chest_gold"}])");
    EXPECT_EQ(manager().get_slots_count(), 6);
}

TEST_F(chests_record_test, absent_times_read_as_long_past_and_the_buffer_follows_the_expiry)
{
    record(R"({"v":1,"sv":1,"ftl":10})");
    const chests_action& held = *manager().record();
    // The buffer of 3600 seconds is added to the end of the action, whatever the version.
    EXPECT_DOUBLE_EQ(held.finish_time, held.expire_time + 3600);
    EXPECT_EQ(held.start_begin_time, no_time);
    EXPECT_EQ(manager().get_slots_count(), 0);

    // Saves the absent start time and reads it back. It must still count as past, or the edition
    // would seem to start in the future.
    record(saved().dump());
    EXPECT_LT(manager().record()->start_begin_time, 0);
    EXPECT_LE(get_value_time_remaining_msec(manager().record()->start_begin_time), 0);
    EXPECT_EQ(saved()["chests"].dump(), "[]");

    // Leaving out time_buffer means no buffer, so the finish falls on the end of the action.
    play("config trunks {\"level\": 4, \"version\": 3}");
    record(R"({"ftl":10})");
    EXPECT_DOUBLE_EQ(manager().record()->finish_time, manager().record()->expire_time);
}

TEST_F(chests_record_test, damaged_text_is_an_empty_record_and_a_missing_one_keeps_the_last)
{
    running(R"([{"n":"chest_bronze"}])");
    state_node state;
    // Creates the country without the chest attribute, which is different from an attribute with
    // unreadable text.
    state.child("country");
    manager().parse_game_state(state);
    EXPECT_EQ(manager().get_slots_count(), 1);
    state.child("country").set_attribute(chests_attribute, "");
    manager().parse_game_state(state);
    EXPECT_EQ(manager().get_slots_count(), 1);
    EXPECT_TRUE(logged("trunks changed = FALSE"));

    // Unreadable text replaces the held record. The result counts as started and finished at once,
    // but not as active, and its slots are gone.
    record("{not json");
    EXPECT_TRUE(logged("trunks changed = TRUE"));
    EXPECT_TRUE(manager().is_action_started());
    EXPECT_TRUE(manager().is_action_finished());
    EXPECT_FALSE(manager().is_action_active());
    EXPECT_EQ(manager().get_slots_count(), 0);
}

TEST_F(chests_record_test, the_chest_state_follows_its_end_time)
{
    // Covers an absent end time, one that is now, one already past and one a minute ahead.
    running(
        R"([{"n":"chest_bronze"},{"n":"chest_bronze","pe":0},{"n":"chest_bronze","pe":-5},{"n":"chest_bronze","pe":60}])");
    const struct {
        int position;
        bool closed, in_progress, opened;
    } cases[] = {{1, true, false, false}, {2, false, false, true}, {3, false, false, true}, {4, false, true, false}};
    for (const auto& [position, closed, in_progress, opened] : cases) {
        const std::optional<chest_entry> chest = manager().get_chest_by_id(position);
        ASSERT_TRUE(chest) << position;
        // The checks take a pointer, so each is given the address of the chest inside the
        // optional.
        EXPECT_EQ(trunk_manager::check_trunk_is_closed(&*chest), closed) << position;
        EXPECT_EQ(trunk_manager::check_trunk_is_in_progress(&*chest), in_progress) << position;
        EXPECT_EQ(trunk_manager::check_trunk_is_opened(&*chest), opened) << position;
    }
    // Positions start at 1 and there are four chests, so 5 gives an empty optional.
    EXPECT_FALSE(manager().get_chest_by_id(5));
    play("wait 61s");
    // The fourth chest has run out by now and joins the two opened before. The closed one does not
    // open by waiting.
    EXPECT_EQ(manager().get_opened_chests_list().size(), 3U);
}

} // namespace
} // namespace city::chests
