/*
 * Builds widgets, mostly from layout strings, and checks what a game and a renderer get from them:
 * rectangles, captions, lookups, pictures, timers and scripts. Code holds widgets through handles,
 * which may outlive the widget and then read as empty. A renderer sees the tree through
 * for_each_shown(), which hands out position, clip, caption and the state special to a type, in
 * drawing order. Text measures and texture catalogs are plugged into the framework by pointer, so
 * a test that plugs in a local object takes it out before returning. Timed widgets move when
 * jump() advances the clock and runs a turn.
 */
#include "engine/engine.h"
#include "engine/growth.h"
#include "engine/offers/scratch_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "engine/ui/particles.h"
#include "engine/ui/progress.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/text_measure.h"
#include "engine/ui/textures.h"
#include "engine/ui/ui_test.h"
#include "engine/ui/widget_look.h"

namespace city {
namespace {

using widget_test = ui_test;

/// What the walk hands a renderer for the widget that it starts from, and what it lists of it by name.
template <widget_state State>
std::pair<State, property_list> drawn_at(const widget& target)
{
    // Stays empty when the target is not shown or has no state of this type; the check below then
    // fails, and a default State is returned so that the caller can go on.
    std::optional<State> state;
    property_list listed;
    for_each_shown(target, [&](const shown_widget& shown) {
        if (shown.depth == 0) {
            state = shown.state<State>();
            listed = shown.own_state();
        }
    });
    EXPECT_TRUE(state) << target.tag();
    return {state.value_or(State{}), listed};
}

TEST_F(widget_test, alignment_is_resolved_once_and_screen_rectangles_are_live)
{
    const widget panel = build(desktop(), R"({"rect": [100, 50, 400, 200], "children": [
        {"tag": "middle", "rect": [5, 0, 100, 20], "halign": "center", "valign": "center"},
        {"tag": "corner", "rect": [10, 10, 100, 20], "halign": "right", "valign": "top"}]})");
    // Both children were placed while the panel was 400 wide, and widening it does not move them:
    // the middle one keeps (400 - 100) / 2 + 5 = 155.
    panel.set_width(800).move_by({1, 2});

    EXPECT_EQ(panel.child("middle").rect(), (rectangle{155, 90, 100, 20}));
    // Offsets from the right and the top count inwards: 400 - 100 - 10 = 290 and 200 - 20 - 10 =
    // 170 within the panel, which now stands at (101, 52).
    EXPECT_EQ(panel.child("corner").screen_rect(), (rectangle{391, 222, 100, 20}));
}

TEST_F(widget_test, lookup_takes_the_first_match_and_a_given_name_wins)
{
    const widget root = framework().json_ui_manager().create_from_string(R"({"tag": "described", "children": [
        {"children": [{"tag": "twin", "caption": "deep"}]}, {"tag": "twin", "caption": "shallow"}]})",
        "given", desktop());
    EXPECT_EQ(root.tag(), "given");

    // The search goes into the first child before it looks at the second, so the nested twin is
    // met before the one directly under the root.
    const widget first = root.child("twin");
    EXPECT_EQ(first.caption(), "deep");
    const std::vector<std::string> tags = {"twin", "missing", "twin"};
    // The answer has one place for each tag asked, in the same order, with an empty handle for a
    // missing one and the same widget again for a repeated one.
    EXPECT_EQ(root.find_children(tags), (std::vector<widget>{first, widget(), first}));
    first.destroy();
    // Writing through the handle of a destroyed widget does nothing, and the chain can go on.
    EXPECT_EQ(first.set_caption("ghost").caption(), "");
    EXPECT_EQ(root.child("twin").caption(), "shallow");
}

TEST_F(widget_test, widgets_made_where_freed_ones_stood_start_anew_and_share_nothing)
{
    constexpr std::string_view three = R"({"children": [{"tag": "a"}, {"tag": "b"}, {"tag": "c"}]})";
    const widget kept = build(desktop(), three);
    const widget freed =
        build(desktop(), R"({"children": [{"tag": "a", "caption": "gone"}, {"tag": "b", "caption": "gone"}]})");
    const widget freed_child = freed.child("a");
    // Three widgets are freed here and four are made next, so their storage may be used again; the
    // old handle must not come to mean a new widget.
    freed.destroy();
    settle();

    const widget made = build(desktop(), three);
    EXPECT_FALSE(freed_child);
    EXPECT_EQ(freed_child.caption(), "");
    for (const std::string_view tag : {"a", "b", "c"}) {
        EXPECT_EQ(made.child(tag).caption(), "");
        // One tree is written first and then the other, built from the same text: if the two
        // shared anything, the second write would show up in the first.
        made.child(tag).set_caption("made");
        EXPECT_EQ(kept.child(tag).set_caption("kept").caption(), "kept");
        EXPECT_EQ(made.child(tag).caption(), "made");
    }
}

TEST_F(widget_test, clearing_many_children_costs_in_proportion_to_them)
{
    const widget parent = desktop().create_child();
    const double growth = growth_per_item(40'000, [&](int count) {
        for (int each = 0; each < count; ++each)
            parent.create_child();
        const widget kept = parent.create_child().set_tag("kept");
        kept.destroy();
        EXPECT_FALSE(parent.find_child("kept")) << "a child leaves from wherever it stands";
        // Only the clearing is timed, not the making of the children.
        const double seconds = seconds_of([&] { parent.remove_childs(); });
        EXPECT_TRUE(parent.children().empty());
        return seconds;
    });
    EXPECT_LT(growth, 3);
}

TEST_F(widget_test, a_layout_builds_alike_every_time_and_a_variant_scales_only_what_it_builds)
{
    constexpr std::string_view plain = "reward_strip";
    constexpr std::string_view scaled = "reward_strip_hd";
    const struct {
        std::string_view layout;
        rectangle button;
    } cases[] = {
        {plain, {40, 4, 200, 46}},
        {scaled, {42, 4.2, 210, 48.3}},
        {plain, {40, 4, 200, 46}},
        {scaled, {42, 4.2, 210, 48.3}},
    };
    // The scaled layout is 1.05 of the plain one: 40 gives 42 and 46 gives 48.3. Taking them in
    // turn would reveal a scale that leaks into the plain layout or adds up, as 42 would then
    // become 44.1 the second time.
    for (const auto& [layout, button] : cases) {
        const widget built = desktop().create_child(layout);
        const rectangle rect = built.child("rewards_btn").rect();
        EXPECT_NEAR(rect.x, button.x, 1e-9) << layout;
        EXPECT_NEAR(rect.y, button.y, 1e-9) << layout;
        EXPECT_NEAR(rect.width, button.width, 1e-9) << layout;
        EXPECT_NEAR(rect.height, button.height, 1e-9) << layout;
        EXPECT_EQ(built.child("rewards_btn_lbl").caption(), "") << layout;
        // Would turn up in the next round if a build wrote back into the layout.
        built.child("rewards_btn_lbl").set_caption("changed");
    }
}

TEST_F(widget_test, a_caption_that_shrinks_to_fit_takes_the_largest_whole_size_that_fits)
{
    // At size s a character is s / 2 wide and its line 1.2 s high.
    for (const auto& [layout, size] :
        {
            // Twelve characters take 6 s of 100, so 16 fits and 17 does not; a line of 1.2 s in a
            // height of 18 allows 15. A text that fits stays at its own 20 and does not grow, and
            // without the flag the size is left alone even when the text is 120 wide.
            std::pair{
                R"({"rect": [0, 0, 100, 30], "font_size": 20, "caption": "abcdefghijkl", "text_adjust_font_size": true})",
                16.0},
            std::pair{
                R"({"rect": [0, 0, 100, 18], "font_size": 20, "caption": "abc", "text_adjust_font_size": true})", 15.0},
            std::pair{
                R"({"rect": [0, 0, 100, 30], "font_size": 20, "caption": "abc", "text_adjust_font_size": true})", 20.0},
            std::pair{R"({"rect": [0, 0, 100, 30], "font_size": 20, "caption": "abcdefghijkl"})", 20.0},
            std::pair{R"({"rect": [0, 0, 100, 30], "caption": "", "text_adjust_font_size": true})", 20.0},
        })
        EXPECT_EQ(fitted_font_size(build(desktop(), layout)), size) << layout;
}

TEST_F(widget_test, every_text_is_measured_by_the_measure_plugged_in)
{
    // The height is made of the font size and the width asked for, so a result tells what was
    // passed in: 12 + 50 = 62 for the label's own width, 12 + 300 = 312 for the width given to the
    // dialogs.
    struct seven_wide final : text_measure {
        vector2 measure(std::string_view text, const font_info& font, double width) const override
        {
            return {7.0 * static_cast<double>(text.size()), font.size + width};
        }
    } measure;
    const widget label = build(desktop(), R"({"rect": [0, 0, 50, 10], "font_size": 12, "caption": "abcd"})");
    text_measure* const plugged = framework().find_component<text_measure>();
    framework().plug_in<text_measure>(nullptr);
    framework().plug_in<text_measure>(&measure);
    EXPECT_EQ(label.width_of_caption(), 28);
    EXPECT_EQ(label.height_of_caption(), 62);
    EXPECT_EQ(framework().dialogs().calc_text_size("ab", label, 300, 0), vector2(14, 312));
    framework().plug_in<text_measure>(nullptr);
    // With no measure plugged in, a text has no size.
    EXPECT_EQ(label.size_of_caption({100, 100}), vector2());
    framework().plug_in<text_measure>(plugged);
}

TEST_F(widget_test, the_walk_meets_the_shown_widgets_in_the_order_they_are_drawn)
{
    const widget root = build(desktop(), R"({"tag": "root", "rect": [100, 50, 300, 200], "children": [
        {"tag": "back", "rect": [10, 10, 50, 50], "children": [{"type": "lumo_label", "tag": "label", "caption": "Hi"}]},
        {"tag": "hidden", "visible": false, "children": [{"tag": "under_hidden"}]},
        {"tag": "front", "type": "lumo_image", "rect": [20, 30, 40, 40], "image_name": "front_picture"},
        {"tag": "switch", "type": "lumo_switch_button"}]})");
    std::vector<std::string> met;
    property_list switch_state;
    for_each_shown(root, [&](const shown_widget& shown) {
        if (shown.look.tag == "switch")
            switch_state = shown.own_state();
        else
            EXPECT_EQ(shown.own_state(), property_list()) << shown.look.tag;
        met.push_back(
            fmt::format("{}:{}:{}:{}", shown.look.tag, shown.type, shown.depth, to_text(vector2(shown.screen_rect))));
    });
    // A parent comes before its children and siblings go in layout order; a hidden widget is left
    // out along with what is beneath it. Without a rect, the label stands at the origin of its
    // parent.
    EXPECT_EQ(join(met, " "),
        "root:lumo_widget:0:(100, 50) back:lumo_widget:1:(110, 60) label:lumo_label:2:(110, 60) "
        "front:lumo_image:1:(120, 80) switch:lumo_switch_button:1:(100, 50)");
    EXPECT_EQ(switch_state, (property_list{{"state", "off"}}));
}

TEST_F(widget_test, the_walk_says_what_is_cut_what_is_a_button_and_the_text_as_drawn)
{
    const widget root = build(desktop(), R"({"tag": "root", "rect": [100, 50, 400, 300], "children": [
        {"tag": "outer", "type": "lumo_table", "rect": [10, 10, 200, 100], "children": [
            {"tag": "inner", "type": "lumo_table", "rect": [150, 20, 100, 100], "children": [
                {"tag": "cell", "type": "lumo_button", "rect": [0, 0, 10, 10]}]}]},
        {"tag": "timer", "type": "lumo_label", "caption": "soon"},
        {"tag": "send", "type": "city_theme_button"}]})");
    // The time replaces the layout's caption in what is drawn, 65 seconds as 01:05.
    root.child("timer").set_time(65);
    std::vector<std::string> met;
    for_each_shown(root, [&](const shown_widget& shown) {
        const rectangle clip = shown.clip.value_or(rectangle{});
        met.push_back(fmt::format("{}{}{} [{}]", shown.look.tag, shown.is_button ? " button" : "",
            shown.caption.empty() ? "" : " " + shown.caption,
            shown.clip ? to_text(vector2(clip)) + " " + to_text(size_of(clip)) : "uncut"));
    });
    // A table cuts what is inside it and not itself. For the cell both cuts count: the outer one
    // spans x 110 to 310 and y 60 to 160, the inner one starts at (260, 80), which leaves 50 by
    // 80.
    EXPECT_THAT(met,
        testing::ElementsAre("root [uncut]", "outer [uncut]", "inner [(110, 60) (200, 100)]",
            "cell button [(260, 80) (50, 80)]", "timer 01:05 [uncut]", "send button [uncut]"));
}

TEST_F(widget_test, the_walk_gives_a_special_type_its_drawable_state_typed)
{
    const widget root = build(desktop(), R"({"tag": "root", "children": [
        {"tag": "switch", "type": "lumo_switch_button", "state": "on"},
        {"tag": "bar", "type": "lumo_progress_widget"}]})");
    progress_widget(root.child("bar")).set_all_progress_time(4000).set_sectors_count(3);
    std::map<std::string, std::any> drawn;
    for_each_shown(root, [&](const shown_widget& shown) { drawn[shown.look.tag] = shown.drawn_state(); });

    // Checked first because operator[] below would add an empty entry for a tag that was not met,
    // and an empty entry is just what is expected of the root.
    ASSERT_EQ(drawn.size(), 3);
    EXPECT_FALSE(drawn["root"].has_value());
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* toggle = std::any_cast<switch_look>(&drawn["switch"]);
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->state, switch_state::on);
    const auto* bar = std::any_cast<progress_look>(&drawn["bar"]);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->all_progress_time, 4000);
    EXPECT_EQ(bar->sectors_count, 3);
    EXPECT_FALSE(bar->running);

    // Asked for another type's state, a widget has none; its state by name is the typed one's.
    for_each_shown(root, [&](const shown_widget& shown) {
        if (shown.look.tag != "switch")
            return;
        // The state is asked for by its exact type, so a switch answers a request for a progress
        // state with nothing rather than with defaults.
        EXPECT_FALSE(shown.state<progress_look>());
        ASSERT_TRUE(shown.state<switch_look>());
        property_list listed;
        shown.state<switch_look>()->describe(listed);
        EXPECT_EQ(listed, shown.own_state());
    });
}

particle_system_pex particle_system(std::string text, double duration, vector2 emitter)
{
    particle_system_pex system(particle_source_pex::create(std::move(text)).value());
    system.duration = duration;
    system.emmiter.position = emitter;
    return system;
}

TEST_F(widget_test, a_particle_host_hands_out_every_system_that_it_plays)
{
    const particle_host_widget host(build(desktop(), R"({"type": "particle_soft_animation"})"));
    const int stars = host.create_particle(particle_system("stars", 0.5, {30, 40}));
    host.add_animation(stars, particle_system("glow", -1, {0, 0}));
    const int sparks = host.create_particle(particle_system("sparks", 2, {-5, 7.5}));
    // There is no entry after the last one, so this system is dropped, and the chain goes on to
    // count two plays.
    host.add_animation(sparks + 1, particle_system("lost", 1, {0, 0})).play().play();

    const auto [look, listed] = drawn_at<particle_host_look>(host);
    std::vector<std::string> entries;
    for (const auto& entry : look.particle_entries) {
        std::vector<std::string> systems;
        for (const particle_system_pex& system : entry)
            systems.push_back(fmt::format(
                "{} {}s at {}", system.source.text(), to_text(system.duration), to_text(system.emmiter.position)));
        entries.push_back(join(systems, " + "));
    }
    EXPECT_EQ(
        entries, (std::vector<std::string>{"stars 0.5s at (30, 40) + glow -1s at (0, 0)", "sparks 2s at (-5, 7.5)"}));
    EXPECT_EQ(look.particle_plays, 2);
    // Entries are counted here, not systems: the first entry holds two.
    EXPECT_EQ(listed, (property_list{{"particle_entries", "2"}, {"particle_plays", "2"}}));
}

TEST_F(widget_test, the_walk_hands_out_what_a_renderer_draws_beyond_the_listing)
{
    const auto [list, list_listed] = drawn_at<list_look>(build(desktop(),
        R"({"type": "lumo_table", "tag": "table", "rect": [0, 0, 100, 200], "cell_height": 50, "bottom_fade": 12})"));
    // The fade reaches a renderer through the typed state and is not in the listing by name. The
    // visible count in that listing is worked out from the heights, 200 / 50 = 4.
    EXPECT_EQ(list.bottom_fade, 12);
    EXPECT_EQ(list_listed,
        (property_list{
            {"cell_count", "0"}, {"visible_count", "4"}, {"scroll_pos", "0"}, {"cell_sliding_internal", "true"}}));

    // The eraser wipes squares of its size in the clean area, the right half here; a scratch outside it is counted
    // but wipes nothing, and one in a wiped square wipes it once.
    register_scratch_widget(framework().json_ui_manager());
    const scratch_widget ticket(build(desktop(), R"({"type": "lumo_scratch_widget", "rect": [10, 10, 100, 50]})"));
    ticket.set_image("ticket", "coin", 10).set_clean_area(0.5, 0, 0.5, 1);
    for (const vector2 point : {vector2{55, 5}, vector2{10, 10}, vector2{57, 8}, vector2{75, 32}})
        ticket.add_scratch_pos(point);
    const auto [scratch, scratch_listed] = drawn_at<scratch_look>(ticket);
    EXPECT_EQ(scratch.eraser_image, "coin");
    EXPECT_EQ(scratch.eraser_size, 10);
    // The points (55, 5) and (57, 8) fall in the square at (50, 0), (75, 32) falls in the one at
    // (70, 30), and (10, 10) lies in the left half. Two of the 25 squares in the clean area are
    // wiped, so the ticket does not count as cleaned.
    EXPECT_EQ(scratch.wiped, (std::vector<rectangle>{{50, 0, 10, 10}, {70, 30, 10, 10}}));
    EXPECT_EQ(scratch_listed,
        (property_list{{"ticket_image", "ticket"}, {"scratched", "4"}, {"cleaned", "false"}, {"lock_ui", "false"},
            {"pass_touch", "false"}}));
}

/// A renderer that lacks "gone", knows that "wide" is 300 by 40, and draws "ring" opaque only in its lower left.
class three_textures final : public texture_catalog {
public:
    bool has_texture(std::string_view name) const override { return name != "gone"; }
    std::optional<vector2> texture_size(std::string_view name) const override
    {
        return name == "wide" ? std::optional(vector2{300, 40}) : std::nullopt;
    }
    std::optional<std::vector<rectangle>> opaque_parts(std::string_view name) const override
    {
        return name == "ring" ? std::optional(std::vector<rectangle>{{0, 0, 10, 10}}) : std::nullopt;
    }
};

TEST_F(widget_test, the_renderer_tells_which_textures_it_has_their_sizes_and_where_they_are_opaque)
{
    constexpr std::string_view image = R"({"texture_name": "gone", "image_name": "wide"})";
    constexpr std::string_view ring = R"({"rect": [0, 0, 50, 50], "image_name": "ring", "hit_zone_only_image": true})";
    // Without a catalog, names are taken as they are, the size is the default, and a point well
    // inside the rectangle is a hit whatever the picture looks like.
    const widget unplugged = build(desktop(), image);
    EXPECT_EQ(unplugged.texture_name(), "gone");
    EXPECT_EQ(unplugged.image_size(), default_texture_size);
    EXPECT_TRUE(build(desktop(), ring).is_in_hit_zone2({20, 20}));

    three_textures renderer;
    framework().plug_in<texture_catalog>(&renderer);
    const widget plugged = build(desktop(), image);
    EXPECT_EQ(plugged.texture_name(), "");
    // A texture that the renderer lacks is refused and leaves the one before it in place.
    EXPECT_EQ(plugged.set_texture_name("any").set_texture_name("gone").texture_name(), "any");
    // The layout gives no rect, so the widget takes the size of its image. The next image is
    // present but has no known size, which brings back the default.
    EXPECT_EQ(size_of(plugged.rect()), (vector2{300, 40}));
    EXPECT_EQ(plugged.set_image_name("other").image_size(), default_texture_size);
    const widget opaque_corner = build(desktop(), ring);
    EXPECT_TRUE(opaque_corner.is_in_hit_zone2({5, 5}));
    EXPECT_FALSE(opaque_corner.is_in_hit_zone2({20, 20}));
    // The catalog lives on this function's stack and must not stay plugged in after it.
    framework().plug_in<texture_catalog>(nullptr);
}

TEST_F(widget_test, only_a_web_address_is_fetched_as_a_remote_picture)
{
    const widget image = desktop().create_child();
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"https://pictures.invalid/a.png", "https://pictures.invalid/a.png"},
        {"http://pictures.invalid/b.png", "http://pictures.invalid/b.png"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://pictures.invalid/c.png", ""},
        {"//pictures.invalid/d.png", ""},
        {"avatar.png", ""},
        {"", ""},
    };
    for (const auto& [address, fetched] : cases) {
        // A good address goes in first, so an empty result shows that a refused one clears the
        // picture instead of leaving the old one.
        image.set_remote_texture("https://pictures.invalid/before.png").set_remote_texture(address);
        EXPECT_EQ(image.look()->remote_texture, fetched) << address;
    }
    EXPECT_TRUE(logged("takes no remote picture from file:///etc/passwd"));
}

TEST_F(widget_test, a_substrate_takes_its_chevron_and_corners_from_the_layout_and_keeps_them_on_a_bad_name)
{
    const widget plates = build(desktop(), R"({"children": [
        {"type": "lumo_substrate", "tag": "plain"},
        {"type": "lumo_substrate", "tag": "styled", "chevron_style": "none", "angles_type": "tiny_wo_shadow_orange"},
        {"type": "lumo_substrate", "tag": "misspelt", "angles_type": "tiny_orange"}]})");
    // The misspelt name raises a fault during the build, but the widget is still made, with the
    // standard corners.
    EXPECT_TRUE(take_fault("unknown angles type \"tiny_orange\""));

    const substrate_widget plain(plates.child("plain"));
    EXPECT_EQ(plain.chevron_style(), lumo_chevron_style::standard);
    EXPECT_EQ(plain.angles_type(), lumo_substrate_angles_type::standard);
    const substrate_widget styled(plates.child("styled"));
    EXPECT_EQ(styled.chevron_style(), lumo_chevron_style::none);
    EXPECT_EQ(styled.angles_type(), lumo_substrate_angles_type::tiny_wo_shadow_orange);
    EXPECT_EQ(substrate_widget(plates.child("misspelt")).angles_type(), lumo_substrate_angles_type::standard);

    EXPECT_EQ(styled.set_angles_type(lumo_substrate_angles_type::standard).angles_type(),
        lumo_substrate_angles_type::standard);
}

TEST_F(widget_test, a_time_label_counts_down_to_zero)
{
    const widget label = desktop().create_child().set_time(65);
    jump(5500);
    // There are 59.5 seconds left, shown as 60: the label rounds up.
    EXPECT_EQ(label.caption(), "01:00");
    jump(100'000);
    EXPECT_EQ(label.caption(), "00:00");
}

TEST_F(widget_test, a_progress_widget_finishes_once_for_each_start_or_force)
{
    const progress_widget ring(build(desktop(), R"({"type": "lumo_progress_widget"})"));
    // A start below zero delays the ring: after 2000 it stands at 1000 of 4000, hence 0.25.
    ring.set_all_progress_time(4000)
        .set_current_progress_time(-1000)
        .set_finish_callback(note("full"))
        .start_animation();
    jump(2000);
    EXPECT_EQ(ring.pos(), 0.25);
    EXPECT_EQ(calls(), "");
    jump(3000);
    // The ring filled on the turn before this one; a further turn must not call back again.
    jump(3000);
    EXPECT_EQ(calls(), "full");

    // The callback set after the force takes the place of the first one. Forcing is an animation
    // and not a leap, as it is still running 10 later. The 5000 at the end also passes the
    // ordinary finish at 4000, which must not bring a second call.
    ring.set_current_progress_time(0).start_animation().force_progress().set_finish_callback(note("forced"));
    jump(10);
    EXPECT_TRUE(ring.is_force_progress_animation());
    jump(500);
    jump(5000);
    EXPECT_EQ(calls(), "forced");
    EXPECT_EQ(ring.pos(), 1);
    EXPECT_FALSE(ring.is_force_progress_animation());
}

TEST_F(widget_test, a_bar_that_fills_by_itself_refuses_a_position_from_outside)
{
    const widget panel = build(desktop(), R"({"children": [
        {"tag": "timed", "type": "lumo_progress_widget"}, {"tag": "plain", "type": "lumo_progress_bar"}]})");
    const progress_widget timed(panel.child("timed"));
    timed.set_all_progress_time(4000).start_animation();
    jump(1000);
    // Both calls are refused with a fault that names the widget, and its own progress goes on
    // untouched: 2000 of 4000 is 0.5.
    timed.set_range(0, 400).set_pos(40);
    EXPECT_TRUE(take_fault("the widget \"timed\" fills by itself and takes no range or position"));
    jump(1000);
    EXPECT_EQ(timed.pos(), 0.5);

    // The position is in the units of the range, 40 of 400, and passing time does not move it.
    const widget plain = panel.child("plain").set_range(0, 400).set_pos(40);
    jump(1000);
    EXPECT_EQ(plain.pos(), 40);
}

// The caption tells which of the two hooks ran last, and on_end reports the destruction to the
// test.
struct badge final : scriptable_widget {
    explicit badge(callback on_end) : on_end(std::move(on_end)) {}
    void set_content() override { view().set_caption("filled"); }
    void on_timer(millis) override { view().set_caption("ticked"); }
    void on_destroy() override { on_end(); }

    callback on_end;
};

TEST_F(widget_test, a_scriptable_widget_starts_by_name_or_from_a_layout_and_ends_with_its_parent)
{
    // The callback given here goes to the constructor of both badges made under this name, so each
    // of them writes its own "gone".
    framework().modules().add<badge>("badge", note("gone"));
    const widget panel = build(desktop(), R"({"children": [{"tag": "described", "script": "badge"}]})");
    EXPECT_EQ(panel.child("described").caption(), "filled");

    EXPECT_EQ(create_scriptable_widget("unknown", panel), nullptr);
    ASSERT_NE(create_scriptable_widget<badge>("badge", panel), nullptr);
    // These are the badge from the layout and the one just made; the unknown name left no child
    // behind.
    EXPECT_EQ(panel.childs_count(), 2);
    // Made by code, the badge has not had set_content() called, unlike the one from the layout,
    // and gets its first text on the next turn.
    EXPECT_EQ(panel.child("badge").caption(), "");
    jump(0);
    EXPECT_EQ(panel.child("badge").caption(), "ticked");

    // Destroying the parent reaches both badges, whichever way they were made.
    panel.destroy();
    EXPECT_EQ(calls(), "gone gone");
}

} // namespace
} // namespace city
