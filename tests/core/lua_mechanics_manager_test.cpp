/*
 * Registers two stub managers with the shared mechanics registry and lets played scripts bring
 * them state, timer ticks and button requests. One stub keeps the chest text found in the state,
 * the other stands behind the craft button that the game draws. Each stub records what reached it,
 * and the tests read those records afterwards.
 */
#include "core/lua_mechanics_manager.h"
#include "engine/model/game_state.h"
#include "harness/game_test.h"

namespace city {
namespace {

struct test_bank : mechanics_manager {
    void reset_data() override { chests.reset(); }
    void parse_game_state(const state_node& state) override { parse_server_response(state); }
    void parse_server_response(const state_node& state) override
    {
        // A state without this key leaves chests as they were; clearing them is the job of
        // reset_data.
        if (const state_node* node = state.find_in_country("neighborhood_chests"))
            chests = node->text();
    }
    void on_timer(millis) override { has_ticked = true; }
    std::optional<std::string> get_chests_json() const override { return chests; }

    std::optional<std::string> chests;
    bool has_ticked = false;
};

/// Without a shed the game's own craft hub leaves the button alone.
struct mechanics : game_test {
    mechanics() : game_test(R"(type craft_shed_1 {"type_id": 2021})") {}
};

TEST_F(mechanics, a_manager_gets_the_state_and_the_timer_and_is_saved)
{
    lua_mechanics_manager& registry = get_lua_mechanics_manager();
    auto& bank = framework().add_component<test_bank>();
    registry.add_manager(chest_bank_mechanics, bank);
    EXPECT_FALSE(registry.get_lua_mechanics_jsons_map().contains("neighborhood_chests"));

    play(R"(
        response {"country": {"neighborhood_chests": {"$text": [4]}}}
        reload
    )");
    EXPECT_EQ(bank.chests, "[4]");
    EXPECT_TRUE(bank.has_ticked);

    // The null has to wipe the "[4]" that the response left behind.
    play(R"(state {"country": {"neighborhood_chests": null}})");
    EXPECT_EQ(bank.chests, std::nullopt);

    // test_bank overrides none of the button methods and nothing was added as "unknown", so both
    // names have to answer false.
    for (const char* name : {"chest_bank", "unknown"}) {
        EXPECT_FALSE(registry.is_mechanics_available(name) || registry.is_mechanics_ui_visible(name));
        EXPECT_FALSE(registry.fill_button(name, {}));
        registry.set_button_active(name, true);
    }
    EXPECT_EQ(registry.get_manager("unknown"), nullptr);
}

struct test_hub : mechanics_manager {
    bool is_mechanics_available() const override { return true; }
    bool is_mechanics_ui_visible() const override { return is_visible; }
    bool fill_button(const widget& button) override { return static_cast<bool>(button.set_caption("Shed")); }
    void set_button_active(bool active) override { is_active = active; }

    bool is_visible = false;
    bool is_active = false;
};

TEST_F(mechanics, the_craft_hub_fills_its_button_and_hears_when_it_is_inactive)
{
    auto& hub = framework().add_component<test_hub>();
    get_lua_mechanics_manager().add_manager(craft_mechanics, hub);
    // Being available is not enough: the hub still says it is invisible, so the caption must not
    // appear.
    play("wait 20ms\nexpect not text Shed");

    hub.is_visible = true;
    play("wait 20ms\nexpect widget ButtonCraftWarehouse caption=Shed");
    EXPECT_TRUE(hub.is_active);

    // is_active changes in set_button_active alone, so false here proves that the hub was told.
    play("set owner somebody");
    EXPECT_FALSE(hub.is_active);
}

} // namespace
} // namespace city
