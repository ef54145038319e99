/*
 * Checks which contract's set the furniture rules pick for a painting workshop, given what the
 * storage holds. The tests build their case with `workshop`, which defines the contracts, fills
 * the storage and places the building through scenario lines, so the rules read ordinary game
 * state. The dialog's choice and the bubble's choice come from separate functions, and the table
 * test compares both on the same object because they may differ. The other tests cover the put
 * command and the status image.
 */
#include "engine/model/field.h"
#include "furniture/furniture_bubbles.h"
#include "furniture/furniture_scripting_common.h"
#include "harness/game_test.h"

namespace city::furniture {
namespace {

// Played as the fixture's preparation, so these types exist before the game starts. No line
// defines ghost, though sofa_ghost consumes it, and chair_twice names one item twice: the table
// below has a row for each.
constexpr std::string_view test_types = R"(
type chair {"type_id": 9100, "quest_tags": ["first_furniture_production"]}
type bench {"type_id": 9101, "quest_tags": ["first_furniture_production"]}
type sofa {"type_id": 9102, "quest_tags": ["second_furniture_production"]}
type stool {"type_id": 9103, "quest_tags": ["first_furniture_production"]}
type lamp {"type_id": 9104}
type chair_sofa {"type_id": 9110, "consume_items": ["chair", "sofa"]}
type bench_stool {"type_id": 9111, "consume_items": ["bench", "stool"]}
type chair_sofa_lamp {"type_id": 9112, "consume_items": ["chair", "sofa", "lamp"]}
type bench_stool_lamp {"type_id": 9113, "consume_items": ["bench", "stool", "lamp"]}
type chair_twice {"type_id": 9114, "consume_items": ["chair", "chair"]}
type nothing {"type_id": 9115}
type sofa_ghost {"type_id": 9116, "consume_items": ["sofa", "ghost"]}
)";

class furniture_rules_test : public game_test {
protected:
    furniture_rules_test() : game_test(test_types) {}

    /// A painting workshop with those contracts, and the storage holding one of each item.
    const game_object& workshop(std::string_view contracts, std::string_view stored)
    {
        // The contracts go into the JSON as they are, so the caller passes quoted names with
        // commas between them. A test may call this repeatedly: test_painting is then defined
        // again before the next object is placed.
        play(fmt::format(R"(type test_painting {{"type_id": 9120, "kind": "city_furniture_painting_workshop_base", )"
                         R"("quest_tags": ["painting_workshop"], "contracts": [{}]}})",
            contracts));
        // As the server's state, the storage may hold a type that the city data lacks.
        for (const char* item : {"chair", "bench", "sofa", "stool", "lamp", "ghost"})
            play(fmt::format(R"(state {{"country": {{"barn": {{"{}": 0}}}}}})", item));
        // Splits on single spaces. For "chair bench" the first pass takes 0 to 5 and moves to 6;
        // the second finds no space, so the end is cut to the size, 11, and begin becomes 12,
        // which ends the loop. An empty string stores nothing.
        for (std::size_t begin = 0; begin < stored.size();) {
            const std::size_t end = std::min(stored.find(' ', begin), stored.size());
            play(fmt::format(R"(state {{"country": {{"barn": {{"{}": 1}}}}}})", stored.substr(begin, end - begin)));
            begin = end + 1;
        }
        play(fmt::format("place test_painting id={}", ++m_next_id));
        return *find_object(m_next_id);
    }

    // The last id given out; it is raised before use, so the first workshop of a test gets 9501.
    object_id m_next_id = 9500;
};

// Keeps order and repeats, so a comparison also checks both: two chairs give "chair chair", and no
// items give an empty string.
std::string names(const std::vector<const object_info*>& items)
{
    std::string joined;
    for (const object_info* item : items)
        joined += (joined.empty() ? "" : " ") + item->type_name;
    return joined;
}

/// The painting window sells its target set, once the storage holds the whole of it; another complete set waits.
TEST_F(furniture_rules_test, a_set_is_put_for_sale_only_as_the_painting_window_offers_it)
{
    // Both are refused although bench_stool is complete in storage. All three contracts have two
    // stored items, so the tie goes to chair_sofa, the first; chair_sofa_lamp also lacks its lamp.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"bench_stool", "test_painting offers no bench_stool for sale"},
        {"chair_sofa_lamp", "test_painting offers no chair_sofa_lamp for sale"},
    };
    const object_id id = workshop(R"("chair_sofa", "bench_stool", "chair_sofa_lamp")", "chair sofa bench stool").id();
    for (const auto& [contract, refusal] : cases)
        expect_refused(fmt::format("put item_id={} klass={}", id, contract), refusal);
    mark();
    play(fmt::format("schedule put item_id={} klass=chair_sofa\nexpect sent put", id));
}

TEST_F(furniture_rules_test, the_target_set_has_the_most_stored_items_and_the_first_wins_ties)
{
    // The target, items and ready fields describe the dialog's state, the bubble fields what
    // `find_bubble_items` returns. An empty target stands for a null one.
    struct row {
        std::string_view contracts;
        std::string_view stored;
        std::string_view target;
        std::string_view items;
        bool ready;
        std::string_view bubble_target;
        std::string_view bubble_items;
    };
    // With chair and bench stored, both sets have one item of two, so the dialog keeps chair_sofa
    // and lists the chair alone, while the bubble shows stored items of both sets and has no
    // target. One stored chair satisfies both mentions in chair_twice. A set that consumes nothing
    // is complete at zero of zero.
    const row rows[] = {
        {R"("chair_sofa", "bench_stool")", "chair bench stool", "bench_stool", "bench stool", true, "bench_stool",
            "chair bench stool"},
        {R"("chair_sofa", "bench_stool")", "chair bench", "chair_sofa", "chair", false, "", "chair bench"},
        // Two of three against two of two: the dialog keeps the first, the bubble takes the complete one.
        {R"("chair_sofa_lamp", "bench_stool")", "chair sofa bench stool", "chair_sofa_lamp", "chair sofa", false,
            "bench_stool", "chair sofa bench stool"},
        {R"("chair_sofa", "bench_stool_lamp")", "chair sofa bench stool lamp", "bench_stool_lamp", "bench stool lamp",
            true, "chair_sofa", "chair sofa bench stool lamp"},
        {R"("chair_twice")", "chair", "chair_twice", "chair chair", true, "chair_twice", "chair"},
        {R"("nothing")", "chair", "nothing", "", true, "nothing", ""},
        {R"("unknown_contract")", "chair", "", "", false, "", ""},
        {"", "", "", "", false, "", ""},
        // A stored type that the configuration lacks counts but cannot be listed, so the set is never complete.
        {R"("sofa_ghost")", "sofa ghost", "sofa_ghost", "sofa", false, "sofa_ghost", "sofa"},
    };
    for (const row& each : rows) {
        // The storage is reset to zero for all six items inside this call, so a row does not
        // inherit the previous row's items.
        const game_object& object = workshop(each.contracts, each.stored);
        const furniture_prepare_state prepared = get_furniture_prepare_state(object);
        const std::string context = fmt::format("{} with {}", each.contracts, each.stored);
        EXPECT_EQ(prepared.target ? prepared.target->type_name : "", each.target) << context;
        EXPECT_EQ(names(prepared.items), each.items) << context;
        EXPECT_EQ(prepared.state, each.ready ? items_ready_for_sell : not_all_items_build) << context;
        // The image follows the dialog's state, not the bubble's: with chair, sofa, bench and
        // stool stored for chair_sofa_lamp and bench_stool it stays on standby, though the bubble
        // has a complete set.
        EXPECT_EQ(get_furniture_painting_workshop_standby_status_image(object),
            each.ready ? "furniture_painting_workshop_ready_status" : "status_standby")
            << context;

        const bubble_items bubble = find_bubble_items(object);
        EXPECT_EQ(bubble.target ? bubble.target->type_name : "", each.bubble_target) << context;
        EXPECT_EQ(names(bubble.items), each.bubble_items) << context;
    }
}

TEST_F(furniture_rules_test, a_pick_refreshes_only_the_first_painting_workshop)
{
    // The sample city's painting workshop comes first, and its sets are not in the storage.
    workshop(R"("chair_sofa")", "chair sofa");
    // Drops the status lines traced while the workshop was being placed, which would otherwise be
    // counted below.
    mark();
    on_furniture_workshop_pick_succes_callback();
    // The comparison is with the whole list, so a refresh of the newly placed workshop, whose set
    // is complete, would add a line and fail the test.
    EXPECT_EQ(traced("status_image"), std::vector<std::string>{"status_image 3402 status_standby"});
}

} // namespace
} // namespace city::furniture
