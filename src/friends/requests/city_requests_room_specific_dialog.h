#pragma once

#include "engine/platform/requests.h"
#include "engine/ui/dialog.h"

#include <memory>
#include <string_view>
#include <vector>

namespace city {

class engine;

class city_map_controller;
struct room_description;

constexpr std::string_view city_requests_room_specific_dialog_name = "city_requests_room_specific_dialog";

/// What the inbox hands the window of the other rooms.
struct city_requests_room_specific_params {
    /// The requests that wait in other rooms, each with its `room_id`.
    std::vector<received_request> room_specific_requests;
    /// The engine's map controller, which opens a room that the player has not opened yet.
    std::shared_ptr<city_map_controller> map_controller;
};

/// The other rooms of the city with the number of requests waiting in each, and the way there.
class city_requests_room_specific_dialog final : public dialog, public city_requests_room_specific_params {
    void on_init_dialog() override;

    void update_room_infos();
    void update_dialog_size() const;
    void create_cell(int index, const widget& cell) const;
    int count_requests(int room_id) const;
    void on_goto_room_action(const room_description& room) const;
    void show_no_letters(const room_description& room) const;

    std::vector<room_description> m_rooms;
};

void register_city_requests_room_specific_dialog(engine& host);

} // namespace city
