/*
 * Builds city data from JSON texts in memory and checks what object_info_provider makes of it:
 * types that inherit across files, lookups, build lines, and configuration that can be replaced
 * later. Bad types have to fail in the provider's constructor, with their file named. The last
 * test leaves the factory aside and follows a state_node from JSON through a merge and back.
 */
#include "engine/bare_game.h"
#include "engine/city_data.h"

namespace city {
namespace {

/// A city of two files, a.json and b.json.
city_data city_of(std::string_view a, std::string_view b)
{
    return city_data(written_package{{"city/a.json", std::string(a)}, {"city/b.json", std::string(b)}});
}

struct mill_facet {
    static constexpr std::string_view section = "mills";
    explicit mill_facet(json_view source) : sails(source["sails"].small()) {}
    int sails;
};

TEST(object_factory, stages_inherit_across_files_and_form_a_build_line)
{
    const city_data data = city_of(R"({"object_types": {"mill_2": {"inherits": "mill_1", "level": 5}}})",
        R"({"object_types": {"mill_1": {"type_id": 7, "level": 1, "sails": 4, "quest_tags": ["mill"], "produce": "mill_2"},
            "ring": {"produce": "ring"}, "stars": {"is_surrogate": true}}})");
    const object_info_provider factory(data);
    const object_info* first = factory.get_object_info_by_type_id(7);
    const object_info* second = factory.get_object_info_by_type_name("mill_2");

    // The level is overridden, while type_id and produce are not inherited from mill_1 and read as
    // 0 and empty. The sails and the quest tag do come through.
    EXPECT_EQ(std::tuple(second->level, second->type_id, second->produce), std::tuple(5, 0, ""));
    EXPECT_EQ(second->facet<mill_facet>().sails, 4);
    EXPECT_THAT(factory.get_object_info_by_quest_tag("mill"), testing::ElementsAre(first, second));
    for (const auto* stage : {"mill_1", "mill_2"})
        EXPECT_THAT(factory.get_build_line_object_info(stage), testing::ElementsAre(first, second));
    // The ring produces itself, so following produce has to end instead of running in a circle.
    EXPECT_EQ(factory.get_build_line_object_info("ring").size(), 1u);
    EXPECT_FALSE(factory.get_object_info_by_type_name("stars"));
    EXPECT_TRUE(factory.get_surrogate_object_info_by_type_name("stars"));
}

TEST(object_factory, names_the_file_of_a_bad_type)
{
    // In order: a name already used in a.json, a type_id already used there, an unknown parent,
    // and a type that inherits itself.
    for (const auto* types : {R"("hut": {})", R"("shed": {"type_id": 1})", R"("shed": {"inherits": "barn"})",
             R"("shed": {"inherits": "shed"})"}) {
        const city_data data = city_of(
            R"({"object_types": {"hut": {"type_id": 1}}})", fmt::format(R"({{"object_types": {{{}}}}})", types));
        EXPECT_THAT([&] { object_info_provider{data}; }, testing::ThrowsMessage<error>(testing::HasSubstr("b.json: ")))
            << types;
    }
}

TEST(object_factory, configuration_merges_and_can_be_replaced_under_its_users)
{
    const city_data data =
        city_of(R"({"config": {"mills": {"sails": 4}, "cost_algorithms": {"sail": {"step": 1000, "step_cost": 2}}}})",
            R"({"config": {"cost_algorithms": {"grind": {"step": 10}}}})");
    object_info_provider factory(data);

    EXPECT_TRUE(factory.get_cost_algorithm("grind"));
    // Steps are rounded up and nothing is charged at 0 or below: 1000 is one step and costs 2,
    // 1001 begins a second and costs 4.
    for (const auto& [left, cost] : {std::pair(-5, 0), {0, 0}, {1, 2}, {1000, 2}, {1001, 4}})
        EXPECT_EQ(factory.get_cost_algorithm("sail")->get_cost(left), cost) << left;

    // A facet fetched earlier must stay readable after the replacement and keep its old value;
    // only a new call to config gives 6.
    const mill_facet* before = factory.config<mill_facet>();
    factory.set_config("mills", json_of(R"({"sails": 6})"));
    EXPECT_EQ(before->sails, 4);
    EXPECT_EQ(factory.config<mill_facet>()->sails, 6);
}

TEST(state_node, reads_merges_and_writes_json)
{
    auto node = state_node::from_json("state",
        json_of(R"({"n": 1, "on": true, "$raw": {"a": 1}, "one": {"$text": [1]}, "many": [{"id": 1}]})").view());
    node.merge(json_of(R"({"n": "2", "one": {"k": "v"}, "many": [{"id": 2}]})").view());

    EXPECT_EQ(node.get_integer("n"), 2);
    EXPECT_TRUE(node.get_flag("on"));
    EXPECT_EQ(node.get_attribute("raw"), R"({"a":1})");
    EXPECT_EQ(node.get_integer("raw", -1), -1);
    // A merge goes into the single child "one" and keeps its text, whereas the list "many" gains a
    // second entry.
    EXPECT_EQ(node.to_json()["one"].dump(), R"({"$text":"[1]","k":"v"})");
    EXPECT_EQ(node.to_json()["many"].dump(), R"([{"id":"1"},{"id":"2"}])");
    EXPECT_EQ(state_node::from_json("state", node.to_json().view()).to_json(), node.to_json());
}

} // namespace
} // namespace city
