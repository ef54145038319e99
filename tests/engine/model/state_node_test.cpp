/*
 * Checks state_node, a named node with ordered attributes and child nodes: merging JSON into it,
 * removing and copying, comparing by value, and reading text directly. The parameterised tests
 * first fill a node with 0, 3 or 100 members, so the same expectations run against different sizes
 * and look mostly at what stands behind the filling. Direct reading is held against the longer way
 * through a parsed json_value, for results as well as error messages. The last test times merges
 * to see that the cost per item does not climb with their number.
 */
#include "engine/growth.h"
#include "engine/model/state_node.h"

#include <gmock/gmock.h>

namespace city {
namespace {

using testing::ElementsAre;
using testing::Pair;

json_value json_of(std::string_view text)
{
    // value() throws when there is nothing to hold, so a slip in a test's own JSON stops that test
    // here.
    return json_value::parse(text).value();
}

std::vector<std::string> child_names(const state_node& node)
{
    std::vector<std::string> names;
    for (const state_node& child : node.get_childs_vector())
        names.push_back(child.get_name());
    return names;
}

/// Small nodes and large ones, whose members are found by name rather than one by one, behave alike.
class state_node_test : public testing::TestWithParam<int> {
protected:
    /// A node with `GetParam()` attributes "aN" and as many children "cN" before the ones that a test adds.
    state_node filled() const
    {
        state_node node("node");
        for (int i = 0; i < GetParam(); ++i) {
            node.set_attribute(fmt::format("a{}", i), i);
            node.append(state_node(fmt::format("c{}", i)));
        }
        return node;
    }
};

TEST_P(state_node_test, merging_replaces_attributes_in_place_and_adds_new_ones_and_children_behind)
{
    state_node node = filled();
    node.set_attribute("kept", "1").set_attribute("replaced", "old");
    node.child("shared").set_attribute("inner", "old");
    node.merge(json_of(R"({"replaced": "new", "added": 2, "$shared": "as attribute", "shared": {"inner": "new"},
        "list": [{"n": 1}, {"n": 2}], "fresh": {"x": 1}})")
                   .view());

    const auto& attributes = node.attributes();
    // Has to be an ASSERT, as the iterators below step back 4 from the end. The 4 are "kept",
    // "replaced", "shared" and "added".
    ASSERT_EQ(attributes.size(), static_cast<std::size_t>(GetParam()) + 4);
    // New members follow the order of their names, not of the text: "$shared" sorts before
    // "added", and below "fresh" comes before "list".
    EXPECT_THAT(std::vector(attributes.end() - 4, attributes.end()),
        ElementsAre(Pair("kept", "1"), Pair("replaced", "new"), Pair("shared", "as attribute"), Pair("added", "2")));
    EXPECT_EQ(node.get_attribute("a0", "none"), GetParam() > 0 ? "0" : "none");
    const auto names = child_names(node);
    EXPECT_THAT(std::vector(names.end() - 4, names.end()), ElementsAre("shared", "fresh", "list", "list"));
    EXPECT_EQ(node.find("shared")->get_attribute("inner"), "new");
    // Of several children with one name, find gives the first.
    EXPECT_EQ(node.find("list")->get_attribute("n"), "1");
}

TEST_P(state_node_test, a_removed_member_is_gone_and_the_others_are_still_found)
{
    state_node node = filled();
    node.set_attribute("gone", "1").set_attribute("last", "2");
    node.append(state_node("twin")).set_attribute("n", "1");
    node.append(state_node("twin")).set_attribute("n", "2");
    // Taken before the removals, so that later changes to the node can be shown not to reach the
    // copy.
    const state_node copy = node;

    node.remove_attribute("gone");
    node.remove_children("twin");
    EXPECT_EQ(node.find_attribute("gone"), nullptr);
    EXPECT_EQ(node.get_attribute("last"), "2");
    EXPECT_EQ(node.find("twin"), nullptr);
    // Set again after its removal, the attribute goes behind "last" instead of returning to its
    // old place.
    node.set_attribute("gone", "again");
    EXPECT_EQ(node.attributes().back(), (state_node::attribute{"gone", "again"}));
    node.child("twin").set_attribute("n", "3");
    EXPECT_EQ(node.find("twin")->get_attribute("n"), "3");

    EXPECT_EQ(copy.get_attribute("gone"), "1");
    EXPECT_EQ(copy.find("twin")->get_attribute("n"), "1");
    EXPECT_NE(copy, node);
    node.remove_attribute("gone");
    node.remove_children("twin");
    // The attributes have their old values again, but both twins are missing, so the nodes still
    // differ.
    node.set_attribute("gone", "1").set_attribute("last", "2");
    EXPECT_NE(copy, node);

    state_node amounts = filled();
    // Replaces the whole attribute list: even with 100 filled in, only the two given amounts
    // remain, and "a1" holds 4.
    amounts.set_amounts({{"wood", 3}, {"a1", 4}});
    EXPECT_EQ(amounts.attributes().size(), 2u);
    EXPECT_EQ(amounts.get_integer("a1"), 4);
    EXPECT_EQ(amounts.find_attribute("a2"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(sizes, state_node_test, testing::Values(0, 3, 100));

TEST(state_node_values, nodes_hold_the_same_values_whatever_form_and_order_they_stand_in)
{
    const auto node = [](std::string_view text) { return state_node::from_json("node", json_of(text).view()); };
    const state_node held = node(R"({"rate": "1", "name": "oil", "slot": [{"n": 2}, {"n": 3}]})");
    // Numbers compare by value, so "1" equals 1.0, and the order of differently named members does
    // not count. The order of the slots does, and so does a missing or an extra member.
    const struct {
        std::string_view text;
        bool is_alike;
    } cases[] = {
        {R"({"slot": [{"n": 2}, {"n": "3.0"}], "name": "oil", "rate": 1.0})", true},
        {R"({"rate": "1.5", "name": "oil", "slot": [{"n": 2}, {"n": 3}]})", false},
        {R"({"rate": "1", "name": "gas", "slot": [{"n": 2}, {"n": 3}]})", false},
        {R"({"rate": "1", "name": "oil", "slot": [{"n": 3}, {"n": 2}]})", false},
        {R"({"rate": "1", "name": "oil", "slot": [{"n": 2}]})", false},
        {R"({"rate": "1", "slot": [{"n": 2}, {"n": 3}]})", false},
        {R"({"rate": "1", "name": "oil", "extra": 0, "slot": [{"n": 2}, {"n": 3}]})", false},
    };
    for (const auto& [text, is_alike] : cases) {
        EXPECT_EQ(node(text).holds_values_of(held), is_alike) << text;
        // Asked both ways, since a walk over the members of one node alone would miss the extras
        // of the other.
        EXPECT_EQ(held.holds_values_of(node(text)), is_alike) << text;
    }
}

/// Read straight into nodes, a text makes what its parsed document makes: "$name" values and nested arrays as texts of
/// JSON, nulls skipped or empty, and where a text's names are out of order or twice, names in order, the last counting.
TEST(state_node_text, reading_makes_what_the_parsed_document_makes)
{
    std::string many = R"({"$text": {"p": null}, "barn": {)";
    // Counting from 10 gives each suffix two digits, so the names already stand in sorted order.
    for (int i = 10; i < 40; ++i)
        many += fmt::format(R"({}"item_{}": {})", i == 10 ? "" : ", ", i, i);
    many += R"(}, "z": [{"$a": [1], "a": 2}, {}, null, [2, [3]], "s", -1.5e-7, 18446744073709551615, false]})";
    const std::string_view texts[] = {
        many,
        R"({"$a": 2, "$b": {"k": [1, "x"]}, "a": "x", "c": {"y": [1, {"k": true}], "z": 1.5}, "d": null, "e": []})",
        R"({"b": 1, "a": "x", "$a": 2, "$text": "t", "c": {"z": 1.5, "y": [null, [2, 3]]}, "d": null})",
        R"({"a": 1, "a": {"n": 2}, "b": [{"n": 1}], "b": 3, "c": {"s": "caf\u00e9 \"q\"", "s": null}})",
        R"([1, {"a": 1}])",
        R"("bare")",
        "null",
        "12",
    };
    for (const std::string_view text : texts) {
        const std::optional<state_node> read = state_node::parse("state", text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(*read, state_node::from_json("state", json_of(text).view())) << text;
        // Only the first text has a "barn"; the others compare 39 with itself.
        EXPECT_EQ(read->find("barn") ? read->find("barn")->get_integer("item_39") : 39, 39) << text;
    }

    for (const std::string_view wrong : {"", "{", R"({"a": 1} x)", "[1,]", "{'a': 1}", R"({"b": 1, "a": })"}) {
        std::string read_problem;
        std::string parse_problem;
        EXPECT_FALSE(state_node::parse("state", wrong, &read_problem)) << wrong;
        EXPECT_FALSE(json_value::parse(wrong, &parse_problem));
        EXPECT_EQ(read_problem, parse_problem) << wrong;
    }
    std::string problem;
    // The brackets are balanced, so the depth is the only reason left to refuse them.
    EXPECT_FALSE(state_node::parse("state", std::string(100, '[') + std::string(100, ']'), &problem));
    EXPECT_EQ(problem, "nested too deep");
}

/// A server's answer may hold a storage of many thousand items, or as many objects; merging it must not stall.
TEST(state_node_size, merging_costs_in_proportion_to_the_members)
{
    const auto storage_of = [](int items, bool as_objects) {
        auto content = json_value::object();
        for (int i = 0; i < items; ++i) {
            const std::string name = fmt::format("item_{}", i);
            // An object becomes a child node and a plain number an attribute, so the two runs
            // measure both kinds of member.
            content.set(name, as_objects ? json_value().set("q", i) : json_value(i));
        }
        return json_value().set("country", json_value().set("barn", content));
    };
    for (const bool as_objects : {false, true}) {
        const double growth = growth_per_item(20'000, [&](int items) {
            const json_value answer = storage_of(items, as_objects);
            state_node state("state");
            // "barn" is there beforehand with one item, so the merge has to look up names in a
            // present node.
            state.child("country").child("barn").set_attribute("item_0", 1);
            // Only the merge is timed; building the answer and the state stays outside.
            return seconds_of([&] { state.merge(answer.view()); });
        });
        EXPECT_LT(growth, 4) << (as_objects ? "objects" : "attributes");
    }
}

} // namespace
} // namespace city
