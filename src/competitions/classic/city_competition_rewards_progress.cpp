/*
 * Draws a bar of points with numbered ticks and a gift at the place of each reward, and keeps it
 * in step with the player's points. Creation makes every element in both its reached and its
 * unreached form, and updating then finds them by tag and switches their visibility. Both passes
 * number ticks and gifts from 1 and go through the rewards in order, so the list must keep its
 * order between them. Both also use the same scale, which is taken from the highest reward.
 */
#include "competitions/classic/city_competition_rewards_progress.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/layouts.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::competitions {
namespace {

// Creation and updating both count ticks by this step, so a tick's number times 200 is its points.
constexpr amount points_per_tick = 200;

/// Each rectangle is relative to the point that its element marks.
struct bar_metrics {
    rectangle counter_label;
    int counter_font_size;
    rectangle grey_tick;
    rectangle active_tick;
    rectangle gift;
    rectangle taken_badge; ///< From the gift's corner, like the next one.
    rectangle waiting_badge;
    int badge_font_size;
};

// The values are positional and follow the order of the fields. The gift starts 18 left of its
// point and is 36 wide, so at 100 it reaches from 82 to 118 and is centred.
constexpr bar_metrics tablet_metrics{
    {-22, 10, 40, 30}, 14, {0, 4, 2, 17}, {0, 5, 1, 16}, {-18, -6, 36, 39}, {20, 20, 20, 23}, {20, 20, 21, 24}, 13};
constexpr bar_metrics phone_metrics{
    {-20, -3, 40, 20}, 10, {0, 3, 2, 10}, {0, 3, 2, 10}, {-14, -8, 28, 30}, {18, 20, 14, 16}, {18, 20, 14, 16}, 10};

const bar_metrics& metrics()
{
    return framework().device().is_tablet ? tablet_metrics : phone_metrics;
}

// The placeholder is the caption until the real number is set. The colours are a piece of JSON
// pasted between two commas, so they must not begin or end with one.
struct label_template {
    std::string_view placeholder;
    std::string_view colors;
};

constexpr label_template counter_with_color{"100", R"("shadow_color": [255, 255, 255, 76], "color": [0, 0, 0, 255])"};
constexpr label_template counter_without_color{"100", R"("shadow_color": [0, 0, 0, 76])"};
constexpr label_template badge_number{"8", R"("shadow_color": [0, 0, 0, 76], "color": [255, 255, 255, 255])"};

/// Where points lie on the bar. Without a reward above 0 points there is no scale, and everything lies at the start.
class bar_scale {
public:
    bar_scale(const widget& group, const score_reward_list& score_rewards)
        : bar(group.child("progress_bottom")), fill(bar.child("progress_top")),
          max_points(get_max_points_score_rewards(score_rewards))
    {
    }

    // A remainder gets no tick: a maximum of 1100 gives five, from 200 to 1000.
    amount tick_count() const { return max_points / points_per_tick; }

    double offset_of(amount points) const
    {
        // The fill's left inset is taken off on both sides. A bar 311 wide with an inset of 5
        // leaves 300, so 200 of 1000 points lie at 60. The fill's own width plays no part, so
        // resizing it does not disturb the scale.
        const double usable_width = bar.rect().width - 2 * fill.rect().x - 1;
        return max_points > 0 ? usable_width * static_cast<double>(points) / static_cast<double>(max_points) : 0;
    }

    // Members are initialised in the order of their declaration, and fill is looked up inside bar,
    // so bar has to stay first.
    const widget bar;
    const widget fill;
    const amount max_points;
};

rectangle placed_at(const rectangle& rect, vector2 origin)
{
    return {origin.x + rect.x, origin.y + rect.y, rect.width, rect.height};
}

// Builds the tags by which updating finds what creation made, such as "gift_3".
std::string numbered(std::string_view prefix, amount number)
{
    return fmt::format("{}{}", prefix, number);
}

widget create(const widget& parent, std::string_view tag, std::string_view description, const rectangle& rect)
{
    return framework().json_ui_manager().create_from_string(description, tag, parent).set_rect(rect);
}

widget create_label(
    const widget& parent, std::string_view tag, label_template look, int font_size, const rectangle& rect)
{
    // The doubled braces come out of the formatting as single ones. The description in
    // create_image() is not formatted and therefore has plain braces.
    constexpr std::string_view description =
        R"({{"type": "lumo_label", "text_halign": "center", "text_valign": "center",
        "caption": "{}", "font": {{"face": "Arial-BoldMT.otf", "size": {}}}, "text_shadow": true,
        "shadow_size": [-1, 1], {}, "visible": true}})";
    return create(parent, tag, fmt::format(description, look.placeholder, font_size, look.colors), rect);
}

void create_image(const widget& parent, std::string_view tag, std::string_view image, const rectangle& rect)
{
    constexpr std::string_view description = R"({"type": "lumo_image", "halign": "left", "valign": "bottom"})";
    create(parent, tag, description, rect).set_image_name(ui_utils::get_device_texture_name(image));
}

void create_ticks(const bar_scale& scale, std::string_view tag_prefix, std::string_view image, const rectangle& rect)
{
    for (amount tick = 1; tick <= scale.tick_count(); ++tick)
        create_image(scale.bar, numbered(tag_prefix, tick), image,
            placed_at(rect, {scale.offset_of(tick * points_per_tick), 0}));
}

void show_running_number(const widget& label, int number)
{
    // The old caption is compared before it is replaced, so repeated updates with the number 1 do
    // not push the label further to the left.
    const std::string text = to_text(number);
    // The narrow digit looks off centre in its badge.
    if (number == 1 && label.caption() != text)
        label.move_by({-1, 0});
    label.set_caption(text);
}

} // namespace

amount get_max_points_score_rewards(const score_reward_list& score_rewards)
{
    // Starting from 0 gives an empty list the maximum 0, which the scale treats as having no
    // length. The rewards need not be sorted: 500, 1000 and 200 give 1000.
    amount most = 0;
    for (const competition_score_reward& reward : score_rewards)
        most = std::max(most, reward.points);
    return most;
}

void city_competition_rewards_progress::create_progress_elements(
    const widget& group, const score_reward_list& score_rewards) const
{
    const bar_scale scale(group, score_rewards);
    if (!scale.bar)
        return;

    const label_template look = m_has_label_color ? counter_with_color : counter_without_color;
    for (amount tick = 1; tick <= scale.tick_count(); ++tick) {
        const amount points = tick * points_per_tick;
        // The labels belong to the group and not to the bar, so the bar's own position is added. A
        // bar at 20, an inset of 5 and an offset of 60 give 85.
        const double x = scale.bar.rect().x + scale.fill.rect().x + scale.offset_of(points);
        create_label(group, "label_num_", look, metrics().counter_font_size, placed_at(metrics().counter_label, {x, 0}))
            .set_caption(to_text(points));
    }
    // The order sets the layers: the fill is raised above the grey ticks, and the active ticks are
    // made afterwards so that they lie on top of it. Made earlier, they would be covered.
    create_ticks(scale, "spr_grey_", "gift_info_progress_bg_spr", metrics().grey_tick);
    scale.fill.raise();
    create_ticks(scale, "spr_active_", "gift_info_progress_spr", metrics().active_tick);
    create_progress_gifts(group, score_rewards);
}

void city_competition_rewards_progress::create_progress_gifts(
    const widget& group, const score_reward_list& score_rewards) const
{
    constexpr std::string_view button = R"({"type": "lumo_button", "halign": "left", "valign": "bottom"})";
    const bar_scale scale(group, score_rewards);
    int number = 0;
    for (const competition_score_reward& reward : score_rewards) {
        ++number;
        // The gift hangs on the bar's corner, moved right by the reward's offset, and both badges
        // are then placed from the gift's corner.
        const rectangle gift =
            placed_at(metrics().gift, vector2(scale.bar.rect()) + vector2(scale.offset_of(reward.points), 0));
        const rectangle taken = placed_at(metrics().taken_badge, vector2(gift));
        const rectangle waiting = placed_at(metrics().waiting_badge, vector2(gift));
        // The zone is twice the gift's size around the same centre: a gift at 82 with width 36
        // gets a zone from 64 with width 72.
        const rectangle touch_zone{gift.x - gift.width / 2, gift.y - gift.height / 2, 2 * gift.width, 2 * gift.height};

        create_image(group, numbered("gift_dis_", number), "gift_info_progress_counter_gift_1_dis", gift);
        create_image(group, numbered("gift_", number), "gift_info_progress_counter_gift_1", gift);
        create_image(group, numbered("gift_counter_", number), "gift_info_progress_counter", taken);
        create_image(group, numbered("gift_red_counter_", number), "top_competition_counter", waiting);
        create_label(group, numbered("label_gift_num_", number), badge_number, metrics().badge_font_size,
            placed_at(waiting, {0, 1}));
        // Made last, so the touch zone lies above the pictures. The handler is copied into the
        // action along with the number, which is the reward's position counted from 1.
        create(group, numbered("button_gift_", number), button, touch_zone)
            .set_action([on_pressed = m_on_get_gift_button_pressed, number] { on_pressed(number); });
    }
}

void city_competition_rewards_progress::update_content_progress(
    const widget& group, amount player_points, const score_reward_list& score_rewards) const
{
    const bar_scale scale(group, score_rewards);
    // Points beyond the last reward fill the bar and no more: 1500 with a maximum of 1000 count as
    // 1000. This does not change which rewards are reached, as none needs more than the maximum.
    const amount points = std::clamp<amount>(player_points, 0, scale.max_points);

    // A reward that was added after the bar was built has no ticks or marker.
    scale.fill.set_width(scale.offset_of(points));
    // A tick lights up when its points are reached exactly: 650 points show those at 200, 400 and
    // 600.
    for (amount tick = 1; tick <= scale.tick_count(); ++tick)
        scale.bar.find_child(numbered("spr_active_", tick)).set_visible(tick * points_per_tick <= points);

    int number = 0;
    int waiting_count = 0;
    for (const competition_score_reward& reward : score_rewards) {
        ++number;
        const auto part = [&](std::string_view prefix) { return group.find_child(numbered(prefix, number)); };
        // With 450 points and rewards at 200 (taken), 400 and 600, the first gift gets the taken
        // badge, the second the red one, and the third its disabled picture. The two badges
        // exclude each other.
        const bool is_reached = points >= reward.points;
        const bool is_waiting = is_reached && !reward.is_taken;
        part("gift_").set_visible(is_reached);
        part("gift_dis_").set_visible(!is_reached);
        part("gift_counter_").set_visible(is_reached && reward.is_taken);
        part("gift_red_counter_").set_visible(is_waiting);
        const widget label = part("label_gift_num_").set_visible(is_waiting);
        // The badge number counts the waiting rewards and is not the gift's own position, so in
        // that example the second gift shows 1.
        if (is_waiting)
            show_running_number(label, ++waiting_count);
    }
}

} // namespace city::competitions
