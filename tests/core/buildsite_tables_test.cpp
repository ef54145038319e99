/*
 * Checks how a building site's type name, superclass and the marketplace config choose one of the
 * buildsite tables, and what a placed site then takes from that table. Every table added here
 * carries its own id, so an answer shows which one was asked. The first test calls the chooser
 * directly; the second taps placed objects and watches which bubble opens.
 */
#include "core/city_scriptable_buildingsite.h"
#include "engine/model/object_factory.h"
#include "engine/scene/bubble.h"
#include "harness/game_test.h"

namespace city {
namespace {

// Has no content because the tests ask just whether a bubble of this name was opened.
struct site_bubble : bubble {
    void set_content() override {}
};

/// The GSM towers show no bubble, the research base its own, and the others leave it to the engine.
struct sample_table : buildsite_table {
    explicit sample_table(int id) : id(id) {}

    // Puts the id into the path, so the status image of a placed object tells which table
    // answered, as table_3 does for object 931.
    answer<std::string> get_status_image_path_lua_impl() override { return "table_" + to_text(id); }
    bubble_answer get_bubble_me_lua_script_name() override
    {
        if (id == scriptable_uber_telecom_buildsite)
            return no_bubble();
        if (id == scriptable_research_science_center_buildsite)
            return "site_bubble";
        // Differs from no_bubble(): declining lets the engine open its default bubble, while
        // no_bubble() keeps that one closed as well.
        return bubble_declined();
    }

    int id;
};

class buildsite_tables_test : public game_test {
protected:
    // Lies outside the ids of the tables, which start at 0.
    static constexpr int default_table = -1;

    buildsite_tables_test()
    {
        // Relies on the ids running without a gap from 0 up to this last one. An id added behind
        // it would get no sample table here.
        for (int id = 0; id <= scriptable_research_science_center_buildsite; ++id)
            m_tables.add_table(buildsite_table_id(id), std::make_unique<sample_table>(id));
        framework().modules().add<site_bubble>("site_bubble");
    }

    // Gives default_table both for an object that is no sample_table and for a null result,
    // because the cast yields null in either case. A test that must tell the two apart has to look
    // at the pointer itself.
    int table_of(std::string type_name, std::string superclass_name = "")
    {
        object_info info(std::move(type_name), json_view());
        info.superclass_name = std::move(superclass_name);
        const auto* table = dynamic_cast<sample_table*>(m_tables.create_scriptable_game_object(info));
        return table ? table->id : default_table;
    }

    // Initialised before the constructor body runs, although it is declared below it, so the body
    // can already add tables through it.
    city_scriptable_buildingsite& m_tables = framework().component<city_scriptable_buildingsite>();
};

TEST_F(buildsite_tables_test, the_first_matching_rule_chooses)
{
    // Asked before the config is played: the same name gives the global offers table once the
    // config names it.
    EXPECT_EQ(table_of("bazaar"), default_table);
    play(R"(config marketplace {"global_marketplace_building": "bazaar", "own_marketplace_building": "stall"})");
    EXPECT_EQ(table_of("fir", "new_year2017_tree_base"), scriptable_new_year_tree_buildsite);
    // The superclass wins here over a type name that would match the research centre on its own.
    EXPECT_EQ(
        table_of("research_center_buildsite", "treasures_of_santa_base"), scriptable_new_year_santa_stash_buildsite);

    // The space name contains the whole research centre name, so the narrower rule has to be tried
    // first. Of the picker names, number 10 with stage 4 matches, while number 11, stage 5 and a
    // name without a stage fall to the default.
    const std::pair<std::string, int> cases[] = {
        {"space_research_center_buildsite_real", scriptable_space_research_center_buildsite},
        {"research_center_buildsite_real", scriptable_research_science_center_buildsite},
        {"bazaar", scriptable_marketplace_global_offers_buildsite},
        {"stall", scriptable_marketplace_my_offers_buildsite},
        {"neighborhood_headquarters_buildsite", scriptable_neiborhood_buildsite},
        {"population_picker10_stage4", scriptable_uber_telecom_buildsite},
        {"population_picker11_stage1", default_table},
        {"population_picker1_stage5", default_table},
        {"population_picker1_buildsite", default_table},
    };
    for (const auto& [type_name, table] : cases)
        EXPECT_EQ(table_of(type_name), table) << type_name;

    const object_info headquarters("neighborhood_headquarters_buildsite", json_view());
    EXPECT_EQ(m_tables.create_scriptable_game_object(headquarters)->type, headquarters.type_name);

    // A feature that is not part of the game gives no table; the others still get the default one.
    city_scriptable_buildingsite without_features;
    EXPECT_EQ(without_features.create_scriptable_game_object(headquarters), nullptr);
    EXPECT_NE(without_features.create_scriptable_game_object(object_info("plain_site", json_view())), nullptr);
}

TEST_F(buildsite_tables_test, a_buildsite_asks_its_table_and_then_the_engine)
{
    // Objects 934 and 932 reach the default bubble by different ways: the first has a sample table
    // that declines, the second has none.
    play(R"(
        type population_picker1_stage1 {"type_id": 931, "kind": "vorn_buildsite_base"}
        type plain_site {"type_id": 932, "kind": "vorn_buildsite_base"}
        type research_center_buildsite {"type_id": 933, "kind": "vorn_buildsite_base"}
        type space_research_center_buildsite {"type_id": 934, "kind": "vorn_buildsite_base"}
        place population_picker1_stage1 id=931
        place plain_site id=932
        place research_center_buildsite id=933
        place space_research_center_buildsite id=934
        expect object 931 status_image=table_3
        tap-object 931
        expect object 931 selected=true
        expect not opened default_bubble
        tap-object 933
        expect opened site_bubble
        expect not opened default_bubble
        tap-object 934
        expect opened default_bubble
        tap-object 932
        expect opened default_bubble)");
}

} // namespace
} // namespace city
