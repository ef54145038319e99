#pragma once

#include "engine/conveyor/factory_with_queue.h"

#include "ui_common/field_reward_flight.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace city::event_parts {

/// What sets one event's factory apart from the others.
struct event_factory_style {
    std::string_view name; ///< The class's name, which begins its log lines.
    std::string_view bubble;
    std::string_view upgrade_panel;
    std::string_view info_script; ///< What the building window's information button does; empty for none.
    std::string_view pick_sound;  ///< Played for a pick in place of the usual sound; empty for the usual.
    bool logs_tap_pick = false;   ///< A tap that picks writes a log line.
    /// The status picture over a finished product.
    std::function<std::string(const object_info& factory)> ready_status;
};

/// An event factory on the field: it makes products on a queue of contracts, and a picked product flies into the
/// storage. The queue's put, force and remove are the line's own; the production page is the building window's.
class event_factory : public vorn_factory_with_queue_base {
public:
    explicit event_factory(event_factory_style style) : m_style(std::move(style)) {}

    bool is_need_reload_status_texture() override { return true; }
    std::string get_status_image_path_impl(int subobject) override;
    void clone(game_object& dst) override;
    vorn_action get_default_action(vorn_action_params* params) override;
    bool available_for_pick() override { return true; }
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    using scriptable_game_object::get_action_succes_callback2;
    callback get_action_succes_callback2(vorn_action action, const vorn_command& command, game_object& object) override;
    std::string get_metro_style_upgrade_script() override { return std::string(m_style.upgrade_panel); }
    std::string get_metro_style_info_script() override { return std::string(m_style.info_script); }
    void play_action_sound(vorn_action action, const vorn_action_params& params) override;
    bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services) override;

    /// The tooltips over the factory and the flight of the product into the storage.
    virtual void action_pick_succes_callback(object_type_id contract_id);

protected:
    /// What a pick that has passed its checks does: the contract's drop, the queue without it, the quest and tutorial
    /// events of its tags, and the player's level.
    static void give_pick(game_object& factory, contract_list queue, std::int64_t index, const object_info& contract,
        const object_info& product, local_state& state, delegate_obj_info& services);
    /// The checks of a pick from the queue index on (in the queue, ready, its contract and product known), each
    /// refusal handed to `refuse` with its reason; then `give_pick`.
    static bool pick_ready_contract(game_object& factory, contract_list queue, std::int64_t index, local_state& state,
        delegate_obj_info& services, const std::function<bool(std::string_view)>& refuse);
    const event_factory_style& style() const { return m_style; }

private:
    bool refuse_pick(std::string_view reason) const;

    event_factory_style m_style;
    field_reward_flight m_flight;
};

} // namespace city::event_parts
