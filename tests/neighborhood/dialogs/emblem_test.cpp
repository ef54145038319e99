/*
 * Tests the emblem model without its editor: how a record becomes images and tints in a widget,
 * how stepping moves through each layer's index list, and how owned unique items extend those
 * lists. Setting the unique items rebuilds the lists, and drawing a record with an unfamiliar
 * index adds to them, so the order of calls within a test matters. The helpers build a widget from
 * a record and a set of owned items from layer and id pairs.
 */
#include "engine/ui/tint.h"
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "neighborhood/dialogs/neighborhood_emblem.h"
#include "neighborhood/services/clan_competitions_service.h"

namespace city::neighborhood {
namespace {

class emblem_model : public game_test {
protected:
    neighborhood_emblem& model() { return *get_neighborhood_emblem(); }
    // The holder is wider than it is high, so an image that fills it can be told from one that
    // keeps a square shape.
    widget built(const emblem_info& record)
    {
        const widget holder = desktop().create_child({0, 0, 64, 48});
        model().build_widget(holder, record, "clan_emblem");
        return holder;
    }
    static unique_emblems owned(std::initializer_list<std::pair<std::string, std::string>> items)
    {
        unique_emblems result;
        for (const auto& [layer, id] : items)
            result[layer][id] = 1000;
        return result;
    }
};

TEST_F(emblem_model, a_record_draws_its_images_tints_and_fills_the_widget)
{
    // Image names count from one: index 0 gives "_1" and 19 gives "_20". Below zero they take
    // another form, so -3 gives "negative_3".
    const widget holder = built({.border_color = 9, .symbol_index = -3, .symbol_color = -1});
    EXPECT_EQ(holder.tag(), "clan_emblem");
    EXPECT_EQ(holder.rect(), (rectangle{0, 0, 64, 48}));
    EXPECT_EQ(holder.child("emblem_background_image").image_name(), "clan_avatar_bg_black_1");
    EXPECT_EQ(holder.child("emblem_border_image").image_name(), "clan_avatar_frame_black_1");
    EXPECT_EQ(holder.child("emblem_symbol_image").image_name(), "clan_avatar_icon_black_negative_3");
    EXPECT_EQ(holder.child("emblem_symbol_image_shader").rect(), (rectangle{0, 0, 64, 48}));
    const tint_widget bg(holder.child("emblem_background_image_shader"));
    EXPECT_EQ(bg.h(), 93);
    EXPECT_EQ(bg.s(), 0.78);
    EXPECT_EQ(bg.l(), -0.21);
    EXPECT_EQ(tint_widget(holder.child("emblem_symbol_image_shader")).h(), -1) << "-1 is no tint";
    EXPECT_EQ(tint_widget(holder.child("emblem_border_image_shader")).h(), -1) << "outside the table: no tint";

    // The tint handle made before the update is read again after it, so the update must change the
    // existing shader widget and not replace it.
    model().update_widget(holder, {.bg_index = 19, .bg_color = 3});
    EXPECT_EQ(holder.child("emblem_background_image").image_name(), "clan_avatar_bg_black_20");
    EXPECT_EQ(bg.h(), 13);
    EXPECT_EQ(neighborhood_emblem::get_real_index_postfix(0), "negative_1");
}

TEST_F(emblem_model, stepping_wraps_and_passes_over_the_reserved_index)
{
    emblem_info record{.bg_index = 19};
    // The step also writes the new index into the record: from 19 it goes to 0, and the step back
    // can reach 19 only if it starts from that 0.
    EXPECT_EQ(model().inc_background_index(record), 0);
    EXPECT_EQ(model().dec_background_index(record), 19);
    // An index that is not in the list counts as position 0, so the next is position 1 and the
    // previous wraps to the last entry, 19.
    EXPECT_EQ(model().get_next_index(emblem_layer::bg, 77), 1) << "from a missing index: the second entry";
    EXPECT_EQ(model().get_prev_index(emblem_layer::bg, 77), 19);

    // Twenty ordinary entries and two known ids make 22. Id 501 stands at position 20 with index
    // 40; 502 follows with the reserved -1, which stepping skips in both directions, so 40 leads
    // to 0 and 0 back to 40.
    model().set_unique_emblems(owned({{"bg", "502"}, {"bg", "501"}, {"bg", "999"}}));
    const emblem_index_list& list = model().index_list(emblem_layer::bg);
    ASSERT_EQ(list.size(), 22U) << "unknown ids are skipped";
    EXPECT_EQ(list[20].unique_id, "501") << "ascending ids";
    EXPECT_EQ(model().inc_background_index(record), 40);
    EXPECT_EQ(model().inc_background_index(record), 0) << "-1 is passed over";
    EXPECT_EQ(model().dec_background_index(record), 40);

    // A new set replaces the earlier one for all layers: naming only a symbol takes the unique
    // backgrounds away.
    model().set_unique_emblems(owned({{"symbol", "888"}}));
    EXPECT_EQ(model().index_list(emblem_layer::bg).size(), 20U);
}

TEST_F(emblem_model, a_unique_background_can_hide_the_symbol_and_drawing_learns_foreign_items)
{
    model().set_unique_emblems(owned({{"bg", "501"}, {"symbol", "701"}}));
    const widget holder = built({.bg_index = 40});
    EXPECT_FALSE(holder.child("emblem_symbol_image").visible());
    model().update_widget(holder, {.bg_index = 3});
    EXPECT_TRUE(holder.child("emblem_symbol_image").visible());
    EXPECT_EQ(model().index_list(emblem_layer::symbol).back().color, 3);

    // Nobody owns border 55 here, yet drawing it appends it to the list, and stepping back from 0
    // then reaches it.
    model().update_widget(holder, {.border_index = 55});
    EXPECT_EQ(model().index_list(emblem_layer::border).back().value, 55);
    EXPECT_EQ(model().get_prev_index(emblem_layer::border, 0), 55);
}

TEST_F(emblem_model, random_emblems_are_ordinary_and_the_symbol_never_takes_the_last_colour)
{
    // The owned background would be index 40, so a bound of 20 over 300 draws shows that unique
    // items stay out of the draw.
    model().set_unique_emblems(owned({{"bg", "501"}}));
    for (int draw = 0; draw < 300; ++draw) {
        const emblem_info record = model().get_random_emblem_info();
        ASSERT_GE(record.bg_index, 0);
        ASSERT_LT(record.bg_index, 20);
        ASSERT_LT(record.symbol_index, 23);
        ASSERT_LT(record.border_color, 6);
        ASSERT_LT(record.symbol_color, 5);
    }
    emblem_info record{.bg_index = 4, .symbol_color = 3};
    // Resetting clears more than the record: the list of backgrounds is back to its 20 ordinary
    // entries.
    model().reset_emblem_info(record);
    EXPECT_EQ(record, emblem_info{});
    EXPECT_EQ(model().index_list(emblem_layer::bg).size(), 20U);
}

TEST_F(emblem_model, without_the_competitions_every_unique_item_waits_to_be_shown)
{
    // With no service to ask, no item counts as shown. Only the border is owned, so the other two
    // layers have nothing waiting.
    framework().plug_in<clans_competitions_service>(nullptr);
    model().set_unique_emblems(owned({{"border", "601"}}));
    EXPECT_TRUE(model().is_exists_unique_border_item_for_show());
    EXPECT_FALSE(model().is_exists_unique_bg_item_for_show());
    EXPECT_FALSE(model().is_exists_unique_emblem_item_for_show());
    EXPECT_FALSE(neighborhood_emblem::is_unique_emblem_item_shown("601"));
}

TEST_F(emblem_model, lists_answer_the_last_entry_or_the_first_position)
{
    // Value 4 stands at positions 0 and 2 and the later one is answered. A missing value gives
    // position 0, or no value at all when the last argument is true.
    const emblem_index_list list = {{.value = 4}, {.value = 7}, {.value = 4, .unique_id = "9"}};
    EXPECT_EQ(get_index_by_emblem_item_index(list, 4), 2U);
    EXPECT_EQ(get_index_by_emblem_item_index(list, 5), 0U);
    EXPECT_EQ(get_index_by_emblem_item_index(list, 5, true), std::nullopt);
    EXPECT_TRUE(is_exists_emblem_index(list, 7));
    EXPECT_FALSE(is_exists_emblem_index(list, 8));
}

} // namespace
} // namespace city::neighborhood
