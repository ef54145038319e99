/*
 * Checks which picture addresses of an order's holder are fetched by the port's order window. The
 * fixture adds the holder as a friend, loads a state whose one order he holds, and opens the
 * window with that order selected. Each parameter pairs an address with the one expected to be
 * fetched, and the same test body runs once for each pair.
 */
#include "engine/engine.h"
#include "engine/platform/friends.h"
#include "harness/game_test.h"

#include <fmt/format.h>

namespace city::neighborhood {
namespace {

/// The port's order house, its one order held by the friend 4100, whose picture lies at the address under test. The
/// held order stands after the seven fillers, in the last cell.
class order_holder : public game_test {
protected:
    // The friend is added before the window opens, and his id 4100 matches the user_id of the
    // order. The slot is keyed by 9320, the id of the house placed just above it, so changing one
    // of these ids means changing its partner. The order's data_text is JSON inside a JSON string,
    // hence the escaped quotes.
    void open_with_holder_picture(const std::string& avatar_url)
    {
        play("include ../../../scenarios/neighborhood/clan7.steps");
        framework().friends().add_friend({.user_id = "4100", .first_name = "Tamsin", .avatar_url = avatar_url, .level = 5});
        play(R"(
            open enter_neighborhood_room id=7
            type neighborhood_room_port_orders_buildsite {"type_id": 9051, "kind": "vorn_clans_buildsite_base",
              "object_class": "neighborhood_port_orders_house", "superclass_name": "port",
              "generated_quest_type": "generated_quest_buildsite", "accessible_rooms": [200], "produce": ""}
            place neighborhood_room_port_orders_buildsite id=9320 x=30 y=30
            state {"country": {"neighborhood_order_slots": {"$all": true, "$text": {"9320": [
              {"data_index": 0, "data_version": 2, "ready": 0, "type": "port", "counters": "0", "user_id": 4100,
               "expire_at": 3600, "data_text": "[{\"g\": [{\"t\": \"event\", \"a\": \"pick_house\", \"k\": \"event\", \"c\": 2}], \"r\": [{\"9001\": 3}]}, 3600]"}]}}}}
            tap-object 9320
            tap-object 9320
            expect opened city_clans_metro_style_dlg
            expect visible build/container_owner_order_info
        )");
    }
};

/// The address of the holder's picture, and what is fetched for it.
struct picture_case {
    std::string avatar_url;
    // Empty when nothing is to be fetched.
    std::string fetched;
};

class order_holder_picture : public order_holder, public testing::WithParamInterface<picture_case> {};

TEST_P(order_holder_picture, is_fetched_only_from_a_web_address_in_the_cell_and_the_panel)
{
    open_with_holder_picture(GetParam().avatar_url);
    // Cells count from 0, so the order behind seven fillers is cell 7. The cell and the panel are
    // separate widgets and both have to follow the rule.
    for (const std::string_view avatar :
        {"build/contract_cell_7/owner_contract_avatar", "build/container_owner_order_info/owner_contract_avatar"})
        play(fmt::format("expect widget {} remote_texture={} texture_name~default_avatar", avatar, GetParam().fetched));
    // The name shows whatever becomes of the picture.
    play(R"(expect text "Tamsin" build/container_owner_order_info/owner_name_label)");
}

// Both web schemes pass through unchanged. A file address, a bare path and a script address each
// expect an empty remote texture.
INSTANTIATE_TEST_SUITE_P(addresses, order_holder_picture,
    testing::Values(picture_case{"https://pictures.invalid/tamsin.png", "https://pictures.invalid/tamsin.png"},
        picture_case{"http://pictures.invalid/tamsin.png", "http://pictures.invalid/tamsin.png"},
        picture_case{"file:///sdcard/tamsin.png", ""}, picture_case{"/data/tamsin.png", ""},
        picture_case{"javascript:alert(1)", ""}));

} // namespace
} // namespace city::neighborhood
