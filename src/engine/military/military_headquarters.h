#pragma once

#include "engine/scene/buildsite.h"

#include <string>

namespace city {

class engine;

/// The building that holds the board of orders.
class vorn_military_pentagon : public vorn_buildsite_base {
public:
    vorn_action get_default_action(vorn_action_params* params) override;
    /// A visitor sees the same bubble, with the owner's rank.
    bool fill_bubble_content_friend(bubble_descriptor& bubble) override { return fill_bubble_content_me_lua(bubble); }
    std::string get_status_image_path_impl(int) override { return m_status_image; }

    /// Shows `custom_status_image` over the building.
    void update_status_image() { m_status_image = custom_status_image; }

    std::string custom_status_image;

private:
    std::string m_status_image;
};

/// What the orders button does: it opens the board, or starts the tutorial that is due.
vorn_action get_orders_action();

/// The military points of the player whose field is being visited.
amount owner_military_points();

/// The building, its actions, its board and their windows' openers.
void register_military_headquarters(engine& host);

} // namespace city
