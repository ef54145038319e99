/*
 * Checks the helpers that fill text templates, search and merge tables, write tables to the log
 * and compute easing curves. Nearly all of them are plain functions tested by value; the table
 * dumps need the game's log and catch its lines through a sink. Several helpers look alike and
 * differ in edge cases, such as empty pieces or missing alternatives, and those differences are
 * what the tests pin down.
 */
#include "core/city_tables.h"
#include "core/city_utils.h"
#include "core/math_utils.h"
#include "harness/game_test.h"

namespace city {
namespace {

using texts = std::vector<std::string>;

TEST(text_templates, fields_are_filled_in_one_pass_and_taken_literally)
{
    // An inserted value is not searched again, so the "{count}" that comes in with the name stays
    // as it is. A field without a value, {other}, stays too.
    EXPECT_EQ(replace_fields("{name} has {count}/{count} {other}", {{"name", "{count}%s"}, {"count", 3}}),
        "{count}%s has 3/3 {other}");
    // Only the inner pair of braces belongs to the field, so the outer pair survives around 2.5.
    // An unclosed field is plain text.
    EXPECT_EQ(replace_fields("} {{value}} {value", {{"value", 2.5}}), "} {2.5} {value");
    EXPECT_EQ(replace_field(replace_field("{0}, {1}", 0, true), 1, "b"), "true, b");
    EXPECT_EQ(city_utils::format_with_check("%d of %s", 2, "them"), "2 of them");
}

TEST(text_templates, a_missing_alternative_is_removed_or_kept)
{
    // The index counts from 0 and skips empty alternatives, so in "[sex:|one]" index 0 is "one"
    // and index 1 is missing. For a missing one the plain version removes the whole bracket and
    // the city_utils version keeps it. A bracket runs to the first "]", which makes "b [sex:c" the
    // second alternative in the last row.
    const struct {
        const char* text;
        int index;
        const char* plain;
        const char* keeping;
    } cases[] = {
        {"[sex:he|she], [sex:his|her]", 1, "she, her", "she, her"},
        {"a[sex:he|she]b", 2, "ab", "a[sex:he|she]b"},
        {"[sex:|one]", 0, "one", "one"},
        {"[sex:|one][sex:]", 1, "", "[sex:|one][sex:]"},
        {"[sex:he|she]", -1, "", "[sex:he|she]"},
        {"[else_sex:a|b] [sex:open", 0, "[else_sex:a|b] [sex:open", "[else_sex:a|b] [sex:open"},
        {"[sex:a|b [sex:c]", 1, "b [sex:c", "b [sex:c"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(format_string_by_values(each.text, {{"sex", each.index}}), each.plain);
        EXPECT_EQ(city_utils::format_string_by_values(each.text, {{"sex", each.index}}), each.keeping);
    }
}

TEST(text_templates, the_other_gender_follows_the_first)
{
    using city_utils::get_gender_formatted_string;
    const char* text = "[sex:he|she] and [else_sex:him|her]";
    // Without a second gender, else_sex follows the first. An unknown gender leaves its bracket in
    // place, while else_sex is still filled from the one given.
    EXPECT_EQ(get_gender_formatted_string(text), "he and him");
    EXPECT_EQ(get_gender_formatted_string(text, vorn_female), "she and her");
    EXPECT_EQ(get_gender_formatted_string(text, vorn_unknown, vorn_male), "[sex:he|she] and him");
}

TEST(city_tables, lists_and_sets)
{
    using namespace city_utils;
    // Unlike the split that keeps inner empty pieces, this one drops them all.
    EXPECT_EQ(split(",a,,b c,"), (texts{"a", "b c"}));
    EXPECT_EQ(trim(" \t\v a b\r\n\f"), "a b");

    texts list{"a", "b", "a", "a"};
    // Takes out the first match alone; the other two stay.
    table_remove_by_value("a", list);
    EXPECT_EQ(list, (texts{"b", "a", "a"}));
    // The value to remove is an element of the list being changed, so it has to outlast the
    // removal of its own slot.
    remove_all_values(list, list[1]);
    EXPECT_EQ(list, texts{"b"});

    const std::map<int, int> table{{1, 7}, {2, 7}, {3, 2}};
    EXPECT_TRUE(contains_value(table, 7));
    EXPECT_FALSE(contains_value(table, 1));
    // Keys {1, 2, 3} without values {2, 7} leave {1, 3}.
    EXPECT_EQ(diff_sets(make_by_keys(table), make_set_by_values(table)), make_set(1, 3));
    EXPECT_EQ(table_length(table, [](int, int value) { return value == 7; }), 2);
    EXPECT_EQ(pairsByKeys(table, std::greater()).front().first, 3);

    // An unordered map has no fixed order, so these results can be relied on only because the
    // functions sort.
    const std::unordered_map<std::string, double> unordered{{"b", 1}, {"c", 3}, {"a", 0.5}};
    EXPECT_EQ(concat_keys(unordered, ","), "a,b,c");
    EXPECT_EQ(concat_values(unordered, ":"), "0.5:1:3");
}

TEST(city_tables, merging_and_inheriting)
{
    name_map<item_amounts> nested{{"barn", {{"x", 1}, {"y", 1}}}};
    // Tables under the same key are merged and not replaced: "barn" keeps its x while its y is
    // overwritten.
    city_utils::merge(nested, {{"barn", {{"y", 2}}}, {"new", {{"z", 3}}}});
    EXPECT_EQ(nested, (name_map<item_amounts>{{"barn", {{"x", 1}, {"y", 2}}}, {"new", {{"z", 3}}}}));

    const auto add_up = [](auto& to, auto& from, auto& key) { to[key] += from.at(key); };
    item_amounts rewards{{"coins", 5}};
    city_utils::merge(rewards, {{"coins", 2}, {"exp", 1}}, add_up);
    EXPECT_EQ(rewards, (item_amounts{{"coins", 7}, {"exp", 1}}));
    // The callback does not reach the inner tables: x becomes 4, where adding would have made it
    // 5.
    city_utils::merge(nested, {{"barn", {{"x", 4}}}}, add_up);
    EXPECT_EQ(nested["barn"], (item_amounts{{"x", 4}, {"y", 2}}));

    // A value of 0 counts as present and hides the inherited 1. A false does not: "b" is looked up
    // through both levels of "<<" and found as 2.
    const auto node = *json_value::parse(R"({"a": 0, "b": false, "<<": {"a": 1, "<<": {"b": 2}}})");
    EXPECT_EQ(city_utils::get_yaml_val(node.view(), "a").integer(-1), 0);
    EXPECT_EQ(city_utils::get_yaml_val(node.view(), "b").integer(), 2);
    EXPECT_FALSE(city_utils::get_yaml_val(node.view(), "c"));
}

using table_dumps = game_test;

TEST_F(table_dumps, write_their_lines)
{
    texts lines;
    // The sink refers to the local lines, so it has to be taken off again before the test ends.
    framework().log().set_sink([&](const log_line& line) { lines.push_back(line.text); });
    const auto table = *json_value::parse(R"({"list": [5], "on": true})");

    city_utils::print_table(table.view(), "", "t");
    // Emptying lines here lets the next check see its own output alone. List entries are numbered
    // from 1, and booleans are quoted where numbers are not.
    EXPECT_EQ(std::exchange(lines, {}),
        (texts{R"("t" = {)", R"(    "list" = {)", R"(        "1" = 5,)", "    }", R"(    "on" = "true",)", "}"}));
    city_utils::table_print("heading", table.view());
    city_utils::verbose_table_print("", {});
    EXPECT_EQ(std::exchange(lines, {}),
        (texts{"heading", "list: ", "  1: 5", "on: true", "[verbose_table_print] invalid table"}));
    city_utils::vrblog_table(table["list"]);
    EXPECT_FALSE(city_utils::table_find_by_value(4, std::vector{5}));
    EXPECT_EQ(lines, (texts{"   key[1] = ", "      val 5", "[table_find_by_value] value: 4"}));
    framework().log().set_sink({});
}

TEST(math_utils, easings_run_between_their_ends)
{
    using namespace math_utils;
    // Each component has its own factor, and a factor above 1 runs past the end: 10 + (20 - 10) *
    // 2 = 30.
    EXPECT_EQ(lerp(vector2(0, 10), vector2(10, 20), vector2(0.5, 2)), vector2(5, 30));
    EXPECT_EQ(ease_out(vector2(1, 1), vector2(3, 5), 4, 0.5), vector2(3, 5));
    EXPECT_EQ(ease_out(1, 3, -1, 1), 1);
    // This one runs backwards: the second value stands at 0 and the first at 1.
    EXPECT_EQ(ease_in_out(10, 20, 0), 20);
    EXPECT_EQ(ease_in_out(10, 20, 1), 10);
    EXPECT_NEAR(ease_sin_out(0, 1, 0.5, 0), 0.52644, 1e-5);
    // Half of the way in gives 32 * 0.5^5 = 1, and the way out mirrors it with 32 - 1 = 31. The
    // two-sided curve gives 64 * 16 * 0.25^5 = 1 at a quarter and 63 at three quarters.
    EXPECT_EQ(easeInQuint(0, 32, 0.5), 1);
    EXPECT_EQ(easeOutQuint(0, 32, 0.5), 31);
    EXPECT_EQ(easeInOutQuint(0, 64, 0.25), 1);
    EXPECT_EQ(easeInOutQuint(0, 64, 0.75), 63);
}

} // namespace
} // namespace city
