/*
 * Checks the horizontal placing of icon and label pairs inside a parent, for one pair and for two.
 * Labels are made with captions of known width, so the expected positions can be worked out by
 * hand.
 */
#include "engine/ui/windows.h"
#include "harness/game_test.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

using collections_utils_test = game_test;

/// In a font of size 2 each character of a caption is one unit wide.
widget label_in(const widget& parent, std::size_t caption_width)
{
    // The box is 50 wide whatever the caption, so a position computed from the box would differ
    // from one computed from the text.
    return parent.create_child(rectangle{0, 5, 50, 20})
        .set_font({.size = 2})
        .set_caption(std::string(caption_width, 'i'));
}

TEST_F(collections_utils_test, one_pair_is_centred_as_a_group_even_when_wider_than_its_parent)
{
    struct align_case {
        std::size_t caption_width;
        double icon_left;
        double label_left;
    };
    // The group is icon 20, gap 2 and caption. With no caption, (100 - 22) / 2 = 39, and the label
    // starts at 39 + 22 = 61. With 91, (100 - 113) / 2 = -6.5 gives -7.
    for (const auto& [caption_width, icon_left, label_left] : {align_case{0, 39, 61}, align_case{91, -7, 15}}) {
        const widget parent = desktop().create_child(rectangle{0, 0, 100, 30});
        const widget icon = parent.create_child(rectangle{0, 5, 20, 20});
        const widget label = label_in(parent, caption_width);
        collections_utils::align_property_by_center(icon, label, parent);
        EXPECT_EQ(icon.rect().x, icon_left);
        EXPECT_EQ(label.rect().x, label_left);
        EXPECT_EQ(label.rect().y, 5);
    }
}

TEST_F(collections_utils_test, two_pairs_share_one_gap_before_and_between_them)
{
    const widget parent = desktop().create_child(rectangle{0, 0, 200, 30});
    const widget icon_a = parent.create_child(rectangle{0, 5, 20, 20});
    const widget icon_b = parent.create_child(rectangle{0, 5, 20, 20});
    const widget label_a = label_in(parent, 30);
    const widget label_b = label_in(parent, 40);
    collections_utils::align_two_propertys_by_center(icon_a, label_a, icon_b, label_b, parent);
    // The gap is (200 - 20 - 30 - 20 - 40) / 3 = 30. The first label ends at 52 + 30 = 82, so the
    // second icon starts at 112.
    EXPECT_EQ(icon_a.rect().x, 30);
    EXPECT_EQ(label_a.rect().x, 52);
    EXPECT_EQ(icon_b.rect().x, 112);
    EXPECT_EQ(label_b.rect().x, 134);

    // With an empty widget among the four, nothing moves.
    collections_utils::align_two_propertys_by_center(icon_a, label_a, widget(), label_b, parent);
    EXPECT_EQ(icon_a.rect().x, 30);
}

} // namespace
} // namespace city
