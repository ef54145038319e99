/*
 * Gives feedback when something is gained from a field object: tooltips that name the gain, and
 * pictures that fly from the object. The object's bubble position is turned into screen
 * coordinates once per flight.
 */
#include "ui_common/field_reward_flight.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

constexpr double flight_size = 100;

} // namespace

vector2 screen_centre_of(const game_object& object)
{
    return framework().scene_view().world_to_screen(object.get_bubble_pos());
}

std::vector<city_tooltip_data> pick_tooltips(const object_info& contract, const object_info& product)
{
    std::vector<city_tooltip_data> tooltips;
    // A contract without experience yields the product tooltip alone; otherwise the experience
    // comes first in the list.
    if (contract.exp > 0)
        tooltips.push_back(city_utils::create_tooltip(
            "+ " + framework().formats().format_digit_grouping(contract.exp), "icon_exp_pl"));
    tooltips.push_back(city_utils::create_tooltip("+ 1 " + product.description));
    return tooltips;
}

void field_reward_flight::fly(const game_object& from, std::vector<std::string> pictures)
{
    const vector2 screen = screen_centre_of(from);
    // Each picture gets the same start rectangle, so both vectors have equal length. The size is
    // read here because the next statement moves the names away.
    std::vector<rectangle> rects(pictures.size(), rectangle{screen.x, screen.y, flight_size, flight_size});
    m_animator.set_rewards_data(std::move(pictures), std::move(rects));
    m_animator.show_barn_update_animation({.time_coef = 1.5, .require_dialog = false}, framework().windows().desktop());
}

} // namespace city
