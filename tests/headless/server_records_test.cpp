#include "engine/model/game_state.h"
#include "harness/game_test.h"

namespace city {
namespace {

/// The server's stand-in answers from the records that the game holds as it sends: it reads each one by itself.
class server_records : public game_test {
protected:
    state_service& states() { return m_engine.game_state(); }
};

TEST_F(server_records, each_country_node_saved_alone_is_as_the_whole_state_has_it)
{
    play("server-time 1000000\ntap-object marketplace_global_offers_buildsite\ntap show_button");
    settle();
    const state_node whole = states().save();
    for (const state_node& node : whole.get_country_node()->get_childs_vector())
        EXPECT_EQ(states().save_country_node(node.get_name()), node) << node.get_name();
}

/// The marketplace's new list is answered from its record alone: no other feature's records are written for it, so its
/// cost does not grow with theirs. A whole state, as the checks save it, holds the field.
TEST_F(server_records, a_new_list_is_answered_from_the_marketplace_record_alone)
{
    int nodes_saved_alone = 0;
    states().add_handler({.name = "gauge", .save = [&](const state_node& country) {
                              nodes_saved_alone += country.find("field") ? 0 : 1;
                          }});
    play("server-time 1000000\ntap-object marketplace_global_offers_buildsite");
    nodes_saved_alone = 0;
    play("tap show_button\nexpect sent marketplace_generate_list\nexpect widget offers_spinboard cell_count=4");
    EXPECT_EQ(nodes_saved_alone, 0);
}

} // namespace
} // namespace city
