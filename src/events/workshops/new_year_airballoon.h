#pragma once

#include "engine/workshops/room_resource_factory.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::new_year {

/// What all airballoons share: the scaled rewards of each one's last pick processed locally, which that pick's success
/// shows. By airballoon, so that a pick answered while another's is on its way shows its own.
struct airballoon_class_data {
    std::map<object_id, std::vector<vorn_reward_item>> rewards_pick_roll;
};

/// The seasonal location's airballoon. Toys gather in its contract's resource while it stands; a put sends them all,
/// the trip lasts the contract's stage length, and the pick pays the contract's pick rewards once for every toy sent.
class new_year_airballoon final : public city_room_resource_factory_base {
public:
    static constexpr std::string_view class_name = "new_year_airballoon";
    static constexpr std::string_view bubble_name = "new_year_2020_airballoon_bubble";

    explicit new_year_airballoon(airballoon_class_data* shared) : m_shared(shared) {}

    void on_create() override;
    void on_notification_received(const notification& event) override;
    vorn_action get_default_action(vorn_action_params* params) override;
    void play_action_sound(vorn_action action, const vorn_action_params& params) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    std::string get_metro_style_upgrade_script() override { return "new_year_2020_airballoon_upgrade"; }
    std::string get_metro_style_upgrade_cell_script() override { return "new_year_2020_upgrade_cell"; }
    bool is_need_reload_status_texture() override { return true; }
    bool is_need_transform_render_for_status() override { return true; }
    std::string get_status_image_path_impl(int subobject) override;
    bool local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;
    using scriptable_game_object::get_action_succes_callback2;
    callback get_action_succes_callback2(vorn_action action, const vorn_command& command, game_object& object) override;

    /// At 90 per cent of the capacity or more.
    bool is_almost_full() const;
    void update_almost_full() { m_almost_full = is_almost_full(); }
    /// The rewards of the last pick float up over the airballoon.
    void action_pick_succes_callback();

private:
    airballoon_class_data* m_shared;
    bool m_almost_full = false;
    std::map<object_id, std::string> m_status_images;
};

/// The figures that the airballoon and its popup read of the room resources.
namespace airballoon_figures {

/// The value of the seasonal manager's capacity resource; 0 without the manager.
amount capacity();
/// The contract that the airballoon runs: the first that its type lists; null when it lists none or it is not known.
const object_info* first_contract(const object_info& airballoon);
/// The value of the first contract's resource; 0 without one.
amount loaded(const object_info& airballoon);

} // namespace airballoon_figures

void register_new_year_airballoon(engine& host);

} // namespace city::new_year
