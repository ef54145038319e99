#include "harness/game_test.h"

namespace city::industry {
namespace {

/// An order as the server sends it, with that many containers.
std::string order_answer(int containers)
{
    std::string slots;
    for (int index = 0; index < containers; ++index)
        slots += fmt::format(R"({}{{"index": {}, "resource_id": 20070, "quantity": 1}})", index ? ", " : "", index);
    return fmt::format(R"(server answer shipping_resources_generate {{"country": {{"field": {{"object": [{{"id": 8420,
        "type": "cargo_ship_1", "has_order": true, "order_time": 3600, "slot": [{}]}}]}}}}}})",
        slots);
}

class cargo_ship_dlg : public game_test {
protected:
    void SetUp() override { play("set object 8420 has_order=false"); }
};

// An order never holds more than three containers: an answer that says otherwise must not make the window build
// a cell for each of them.
TEST_F(cargo_ship_dlg, an_answer_with_too_many_containers_shows_only_those_an_order_can_hold)
{
    play(order_answer(50) + "\ntap-object 8420");
    settle();
    play(
        "expect visible contener_3\nexpect not widget contener_4\nexpect widget send_button/button_label caption=Cancel");
}

} // namespace
} // namespace city::industry
