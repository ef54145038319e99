/*
 * Plays the production window through taps and drags, and checks what remains once it closes or a
 * drop is refused.
 */
#include "engine/commands/command_processor.h"
#include "engine/model/field.h"
#include "harness/game_test.h"

namespace city::craft {
namespace {

class production_dialog : public game_test {};

TEST_F(production_dialog, hides_the_city_statuses_while_it_is_open_and_its_fade_goes_with_it)
{
    play("tap-object 2001\ntap-object 2001\nexpect window craft_object_dlg\nexpect visible craft_fade");
    EXPECT_TRUE(field().hide_all_animated_status);

    // The window closes first and its fade goes later, within 600 ms.
    play("tap close_button\nexpect closed craft_object_dlg");
    EXPECT_FALSE(field().hide_all_animated_status);
    play("wait 600ms\nexpect not widget craft_fade");
}

/// Refuses every put at once, before its rules run, as a put that the game itself refuses changes nothing.
struct refuses_puts : command_watcher {
    // False refuses the command; other commands pass.
    bool on_local_processing(std::string_view name) override { return name != "craft_put_contract"; }
    void on_local_refusal(std::string_view, std::string_view) override {}
    void on_local_acceptance(std::string_view) override {}
};

TEST_F(production_dialog, a_refused_drop_leaves_its_cell_free_and_without_the_dragged_picture)
{
    play("open show_craft_object_dlg object=2001 material=craft_iron");
    // The processor keeps a pointer to this local, so it must be detached before the test returns.
    refuses_puts watcher;
    m_engine.cmd_processor().set_watcher(&watcher);
    play("press craft_contract_slot_2\nmove active_contract_cell_1\nrelease active_contract_cell_1\nexpect not sent");
    settle();
    m_engine.cmd_processor().set_watcher(nullptr);
    // The cell showed the dragged picture during the move, so a refusal has to hide it and bring
    // the empty label back.
    play("expect hidden active_contract_cell_1/preview_contract_texture\n"
         "expect visible active_contract_cell_1/empty_slot_label");
}

} // namespace
} // namespace city::craft
