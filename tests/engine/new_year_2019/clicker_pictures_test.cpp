#include "engine/bare_game.h"
#include "engine/events.h"
#include "engine/new_year_2019/new_year_2019.h"
#include "engine/scene/scene_view.h"

namespace city {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The seasonal location's module, as far as the clickers' pictures need one: it holds nothing and hears the taps.
class quiet_location final : public new_year_2019_scripting_object {
public:
    std::vector<std::string> taps;
    /// Shown while a full state is read, as the module shows a clicker that cannot wait for the field to be drawn.
    std::function<void()> on_game_state;

    void parse_game_state(const state_node&) override { call_if_set(on_game_state); }
    void parse_server_response(const state_node&) override {}
    void reset_data() override {}
    std::string get_new_year_2019_json() const override { return ""; }
    std::string get_new_year_board_name() const override { return "board"; }
    std::string get_first_factory_quest_tag() const override { return "first_workroom"; }
    void show_chests_dlg() override {}
    void show_board_order_dlg() override {}
    amount get_shed_capacity() const override { return 0; }
    void show_full_christmas_warehouse_tooltip() override {}
    bool need_show_chest_button() const override { return false; }
    void handle_clicker_on_click(
        std::string_view zone_name, double x, double y, std::string_view type, vector2 pos) override
    {
        taps.push_back(fmt::format("{} {}_{} {} at {},{}", zone_name, x, y, type, pos.x, pos.y));
    }
    void handle_clicker_on_zone_cleared(std::string_view) override {}
    bool is_new_year_room(int room_id) const override { return room_id == 115; }
    bool is_active() const override { return true; }
    millis clickers_get_process_end() override { return 0; }
    void clickers_process_end_update(millis) override {}
    void clickers_run_tick_command(millis) override {}
};

/// Room 115 with one configured glade, whose origin lies at 100, 50.
class clicker_pictures_test : public bare_game {
protected:
    clicker_pictures_test()
    {
        m_engine.object_factory().set_config(
            "clickers_config", json_of(R"({"115": {"zones_by_unlock": {"glade": {"origin": [100, 50]}}}})"));
        load(R"("user_id": "1001", "room_id": "115")");
        register_engine_new_year_2019(m_engine, m_location);
    }

    new_year_2019& location() { return m_engine.component<new_year_2019>(); }

    /// What a renderer reads of the pictures, in order: "ZONE X_Y TYPE at X,Y", and " highlighted" when it is.
    std::vector<std::string> drawn() { return drawn_of(location().get_shown_clickers()); }

    static std::vector<std::string> drawn_of(const std::vector<clicker_picture>& pictures)
    {
        std::vector<std::string> lines;
        for (const clicker_picture& picture : pictures)
            lines.push_back(fmt::format("{} {}_{} {} at {},{}{}", picture.zone_name, picture.x, picture.y, picture.type,
                picture.coord.x, picture.coord.y, picture.highlighted ? " highlighted" : ""));
        return lines;
    }

    quiet_location m_location;
};

TEST_F(clicker_pictures_test, the_renderer_reads_every_shown_clicker_where_it_stands_and_no_hidden_one)
{
    EXPECT_THAT(drawn(), IsEmpty());

    EXPECT_TRUE(location().show_clicker("glade", 40, 20, "snowdrift"));
    EXPECT_TRUE(location().show_clicker("glade", 12, 7, "fir"));
    // A zone without a record has its origin at 0, 0.
    EXPECT_TRUE(location().show_clicker("pond", 3, 4, "snowdrift"));
    // Shown already: it stays as it is, once.
    EXPECT_TRUE(location().show_clicker("glade", 40, 20, "fir"));
    EXPECT_THAT(drawn(),
        ElementsAre("glade 40_20 snowdrift at 140,70", "glade 12_7 fir at 112,57", "pond 3_4 snowdrift at 3,4"));

    EXPECT_TRUE(location().hide_clicker("glade", 40, 20, "snowdrift"));
    EXPECT_FALSE(location().hide_clicker("glade", 40, 20, "snowdrift"));
    EXPECT_FALSE(location().hide_clicker("glade", 1, 1, "snowdrift"));
    EXPECT_THAT(drawn(), ElementsAre("glade 12_7 fir at 112,57", "pond 3_4 snowdrift at 3,4"));

    // The picture that the renderer draws is the one that a tap reaches, and the one whose place the module asks.
    // The module hears where the tap was on the screen, for the reward to fly from there.
    m_engine.scene_view().set_zoom(0.5);
    EXPECT_FALSE(location().tap_clicker("glade", 40, 20));
    EXPECT_TRUE(location().tap_clicker("glade", 12, 7));
    const vector2 on_screen = m_engine.scene_view().field_to_screen({112, 57});
    ASSERT_NE(on_screen, (vector2{112, 57}));
    EXPECT_THAT(m_location.taps, ElementsAre(fmt::format("glade 12_7 fir at {},{}", on_screen.x, on_screen.y)));
    EXPECT_EQ(location().get_clicker_coord("glade", 12, 7, "fir"), (vector2{112, 57}));
    EXPECT_EQ(location().get_clicker_coord("glade", 40, 20, "snowdrift"), vector2());
}

TEST_F(clicker_pictures_test, a_highlight_marks_its_own_picture_until_that_is_hidden)
{
    location().show_clicker("glade", 40, 20, "snowdrift");
    location().show_clicker("glade", 12, 7, "fir");

    location().highlight_and_activate_clicker("glade", 12, 7, "fir");
    // One that is not shown gets no picture from a highlight.
    location().highlight_and_activate_clicker("glade", 5, 5, "fir");
    // Showing it again keeps the highlight.
    location().show_clicker("glade", 12, 7, "fir");
    EXPECT_THAT(drawn(), ElementsAre("glade 40_20 snowdrift at 140,70", "glade 12_7 fir at 112,57 highlighted"));

    // Hidden, it takes its highlight with it: shown anew, it is plain.
    location().hide_clicker("glade", 12, 7, "fir");
    EXPECT_THAT(drawn(), ElementsAre("glade 40_20 snowdrift at 140,70"));
    location().show_clicker("glade", 12, 7, "fir");
    EXPECT_THAT(drawn(), ElementsAre("glade 40_20 snowdrift at 140,70", "glade 12_7 fir at 112,57"));
}

TEST_F(clicker_pictures_test, a_full_state_draws_the_field_anew_with_only_what_is_shown_again)
{
    location().show_clicker("glade", 40, 20, "snowdrift");
    location().show_clicker("glade", 12, 7, "fir");
    location().highlight_and_activate_clicker("glade", 12, 7, "fir");
    std::vector<std::vector<std::string>> drawn_when_told;
    lifetime hearing;
    m_engine.notify_center().subscribe(hearing, [&](const notification& event) {
        if (event.is(events::country_make_render_after_parse_gs))
            drawn_when_told.push_back(drawn());
    });

    // A server's answer leaves the field as it is drawn.
    m_engine.game_state().apply_response(country_of(R"("gold": "5")"));
    EXPECT_THAT(drawn_when_told, IsEmpty());
    EXPECT_THAT(drawn(), ElementsAre("glade 40_20 snowdrift at 140,70", "glade 12_7 fir at 112,57 highlighted"));

    // A full state replaces the field: what the module shows while it reads the state stands, nothing from before;
    // then the engine tells once that the field is drawn, for the module to show the rest.
    m_location.on_game_state = [this] { location().show_clicker("glade", 40, 20, "snowdrift"); };
    load(R"("user_id": "1001", "room_id": "115")");
    EXPECT_THAT(drawn_when_told, ElementsAre(ElementsAre("glade 40_20 snowdrift at 140,70")));
    EXPECT_FALSE(location().tap_clicker("glade", 12, 7));
    EXPECT_EQ(location().get_clicker_coord("glade", 12, 7, "fir"), vector2());

    // In another room none is left to tap.
    m_location.on_game_state = nullptr;
    load(R"("user_id": "1001", "room_id": "0")");
    EXPECT_THAT(drawn(), IsEmpty());
    EXPECT_FALSE(location().tap_clicker("glade", 40, 20));
    EXPECT_THAT(m_location.taps, IsEmpty());
}

} // namespace
} // namespace city
