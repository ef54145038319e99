/*
 * Checks how clan data is read and written: the short "id:number" lists, and the raw JSON record
 * that becomes a neighborhood_info. Both are also written out and read again, which must give back
 * the same value.
 */
#include "harness/game_test.h"
#include "neighborhood/core/neighborhood_parser.h"

namespace city::neighborhood::neighborhood_parser {
namespace {

using clan_parser = game_test;

TEST_F(clan_parser, pair_lists_skip_empty_pieces_and_drop_what_does_not_read)
{
    // A piece with no colon is kept with 0, unlike one whose number does not read, which is
    // dropped.
    EXPECT_EQ(read_pair_list("12:150,13"), (pair_list{{"12", 150}, {"13", 0}}));
    EXPECT_EQ(read_pair_list(",,12:7,"), (pair_list{{"12", 7}}));
    EXPECT_EQ(read_pair_list("12:x"), pair_list{});
    // A piece with a second colon is dropped whole, without harming the one after it.
    EXPECT_EQ(read_pair_list("12:3:4,5:1"), (pair_list{{"5", 1}}));
    EXPECT_EQ(read_pair_list(write_pair_list({{"7", 90}, {"8", 120}})), (pair_list{{"7", 90}, {"8", 120}}));
}

TEST_F(clan_parser, a_raw_record_normalises_from_any_source_and_back)
{
    const auto raw = json_value::parse(R"({"id": 5, "name": "Fen", "extra": 1, "users": {"2002": {"role": 1},
        "3003": {"role": 0, "active": false}}, "cn_info": [], "unique_emblems": {"bg": {"moon": 1700000000}}})");
    neighborhood_info record;
    ASSERT_TRUE(process_neighborhood_info(record, raw->view()));
    EXPECT_EQ(record.id, "5") << "a number id becomes text";
    EXPECT_EQ(record.emblem, emblem_info{});
    EXPECT_TRUE(record.has_friends) << "2002 is a friend of the sample city";
    // No "active" stays unset and does not become false; the member table ranks the two
    // differently.
    EXPECT_FALSE(record.users.at("2002").active.has_value());
    EXPECT_EQ(record.users.at("3003").active, false);
    EXPECT_EQ(record.unique_emblems->at("bg").at("moon"), 1700000000);

    neighborhood_info again;
    process_neighborhood_info(again, to_json(record).view());
    EXPECT_EQ(again, record);

    // An empty object still yields a record with defaults, whereas a view of nothing returns
    // false.
    neighborhood_info bare;
    process_neighborhood_info(bare, json_value::parse("{}")->view());
    EXPECT_EQ(bare.id, "");
    EXPECT_FALSE(bare.has_friends);
    EXPECT_FALSE(process_neighborhood_info(bare, json_view()));
}

} // namespace
} // namespace city::neighborhood::neighborhood_parser
