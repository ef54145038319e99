#pragma once

#include "engine/commands/local_state.h"
#include "engine/model/game_object.h"
#include "engine/module.h"
#include "engine/scene/action.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {

enum vorn_server_cmd_type { server_cmd_default, server_cmd_mass_tick };

/// Which pop-up a selected object shows.
struct bubble_descriptor {
    /// The bubble module; empty for none.
    std::string lua_script_name;
    std::string type;
    vector2 offset;
    bool use_offset = false;
};

/// What follows an object's state, and after how long.
struct object_next_state {
    vorn_object_state state = object_state_standby;
    millis timeout = 0;
};

/// What an action on a contract would take and give, or why it cannot be done.
struct contract_data {
    item_amounts modify_info;
    std::string error_info;
};

/// The numbers that the engine keeps for every object.
struct object_numbers : object_facet<object_numbers> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    amount contract_input = 0;
    amount contract_output = 0; ///< The type id of the running contract.
    amount used_man_hour = 0;
    amount pick_material = 0;
    amount buff_accelerate = 0;
    amount extra_value = 0;
    amount pick_process_end = 0;
    amount pick_amount = 0;
    amount store_order = 0;
};

/// The behaviour of one field object. Every method's default is the engine's own, so a class overrides only what it
/// changes and can still call the rest. A class derives from its kind's class (engine/scene/object_classes.h).
///
/// A `local_proc_` method is the object's part of a command: `fail` or false refuses it. Those for which the
/// engine has no rules (gifts, help, staff, the shed) refuse until a class gives them some.
class scriptable_game_object : public hosted_module {
public:
    static constexpr std::string_view kind = "object_class";

    /// There from `on_create` to `on_destroy`. Asking for it counts as touching the object (engine/model/field.h).
    game_object& native() const;
    void set_native(game_object& object) { m_native = &object; }
    object_id id() const { return m_native->id(); }
    const object_info& info() const { return m_native->info(); }
    /// The object read without touching it, for what only reads it, such as what it lacks.
    const game_object& record() const { return *m_native; }

    /// The status icon as the player sees it now, on whichever field; empty for none.
    std::string shown_status_image(int subobject = 0);

    // clang-format off

    // Life and state.

    virtual void on_create() {}
    virtual void on_added_on_field() {}
    virtual void on_object_data_changed() {}
    virtual void on_removed_from_field() {}
    virtual void on_destroy() {}
    virtual void on_reload() {}
    /// After `listen_to_notifications`.
    virtual void on_notification_received(const notification&) {}
    virtual void clone(game_object& /*dst*/) {}
    virtual bool do_parse_state(const state_node&) { return true; }
    virtual bool do_post_parse_state(const state_node&) { return true; }
    virtual bool store_state(state_node&) { return true; }
    virtual bool is_object_removed_from_field();
    /// How long `state` lasts and what follows it: asked for the timer when the engine enters the state, and for the
    /// state that follows when that timer has run out. None leaves both to the engine.
    virtual std::optional<object_next_state> get_object_next_state(vorn_object_state /*state*/) { return {}; }

    // Taps and actions.

    /// `params` may be null; a class may set its `int_value` to go with the action.
    virtual vorn_action get_default_action(vorn_action_params* params);
    virtual vorn_action get_friends_action(vorn_action_params*) { return action_non; }
    virtual vorn_action get_auto_action() { return action_non; }
    virtual vorn_action get_factory_pick_action() { return action_pick; }
    virtual vorn_action get_load_contracts_action() { return action_put; }
    /// True when the class has dealt with a tap on the unselected object.
    virtual bool process_touch_not_selected(vorn_action) { return false; }
    virtual bool is_single_click_action(vorn_action action) { return action == action_pick || action == action_clean; }
    /// Both are asked after a single-click action.
    virtual bool is_need_to_select_object_on_action(vorn_action) { return false; }
    virtual bool is_need_to_show_bubble_on_action(vorn_action) { return false; }
    /// A queued action keeps the object busy (`object_process_state`) until its command is answered.
    virtual bool is_queued_action_object(vorn_action) { return false; }
    /// False stops the action.
    virtual bool preprocess_action(vorn_action, const vorn_action_params&) { return true; }
    virtual bool process_custom_logic(const vorn_action_params&) { return false; }
    /// Run when the action's command has succeeded. The object may be gone by then: capture values, or `guard`.
    virtual callback get_action_succes_callback(vorn_action) { return {}; }
    virtual callback get_action_succes_callback2(vorn_action, const vorn_command&) { return {}; }
    /// The same, told the object that the action was used on.
    virtual callback get_action_succes_callback2(vorn_action action, const vorn_command& command, game_object& /*object*/)
    {
        return get_action_succes_callback2(action, command);
    }
    virtual callback get_clean_action_succes_callback() { return {}; }
    virtual void add_quest_events_callbacks(vorn_action, std::vector<callback>& /*result*/) {}
    /// Quest events to fire, and further actions to use, when the action's command has succeeded.
    virtual void get_quest_events(vorn_action, std::vector<std::string>& /*quest_events*/) {}
    virtual void add_extra_actions(vorn_action, std::vector<vorn_action>& /*result*/) {}
    virtual bool need_send_command(vorn_server_cmd_type) { return true; }
    virtual std::string get_action_sound(vorn_action) { return ""; }
    virtual void play_action_sound(vorn_action action, const vorn_action_params& params);
    /// The sound of a material being applied.
    virtual void play_sound(const object_info& /*material*/) {}

    // Bubbles and windows.

    virtual bool fill_bubble_content(bubble_descriptor& bubble) { return fill_bubble_content_impl(bubble); }
    virtual bool fill_bubble_content_impl(bubble_descriptor& bubble);
    virtual bool fill_bubble_content_me(bubble_descriptor& bubble) { return fill_bubble_content_me_lua(bubble); }
    virtual bool fill_bubble_content_friend(bubble_descriptor& bubble);
    virtual bool fill_bubble_content_for_item(bubble_descriptor& bubble, const object_info& /*entry*/, bool /*set_caption*/) { return fill_bubble_content(bubble); }
    virtual bool fill_bubble_debug_content(bubble_descriptor&) { return true; }
    /// The engine's own filling: the bubble that the type names, else the plain one.
    bool fill_bubble_content_me_lua(bubble_descriptor& bubble);
    /// Whether a change of the object makes its bubble anew.
    virtual bool need_update_bubble() { return m_need_update_bubble || native().object_state != object_state_working; }
    /// A bubble that counts the work down by itself says false, and is then kept for as long as the object works; what
    /// a take-back puts back makes it anew all the same.
    void set_need_update_bubble(bool value) { m_need_update_bubble = value; }
    virtual bool is_monetization_bubble_enabled() { return true; }
    virtual std::string get_custom_dialog_script() { return info().scripts.dialog; }
    /// The building window's pages "main" and "info".
    virtual std::string get_metro_style_script();
    virtual std::string get_metro_style_info_script();
    virtual std::string get_metro_style_upgrade_script() { return info().scripts.upgrade_panel; }
    virtual std::string get_metro_style_upgrade_cell_script() { return info().scripts.upgrade_cell; }
    /// "without_buy_material_dlg" takes the buy buttons out of the building window.
    virtual std::string get_metro_style_dlg_code() { return ""; }

    // Pictures and texts.

    virtual std::string get_status_image_path(int subobject) { return get_status_image_path_impl(subobject); }
    virtual std::string get_status_image_path_impl(int subobject);
    virtual std::string get_friends_status_image_path(int /*subobject*/) { return ""; }
    virtual std::string get_on_player_field_status_image_path(int /*subobject*/) { return ""; }
    virtual std::string get_status_progress_key();
    virtual std::string get_progress_bar_key();
    virtual std::string get_status_queued_key();
    virtual vector2 get_status_image_offset(int /*index*/) { return {}; }
    virtual vector2 get_status_image_move_pos(int /*index*/) { return {}; }
    virtual int get_visible_status_limit() { return 1; }
    virtual bool is_need_reload_status_texture() { return false; }
    virtual bool is_need_transform_render_for_status() { return false; }
    virtual bool hide_tall() { return false; }
    virtual bool is_can_load_status_texture_on_friend_field() { return true; }
    virtual std::string get_image_path() { return info().image_path; }
    virtual std::string get_building_image_path() { return get_image_path(); }
    virtual void set_default_drawing_table() {}
    virtual void set_orientation(double) {}
    virtual void hide_train() { native().set_drawing_enabled("train", false); }
    virtual void show_train() { native().set_drawing_enabled("train", true); }
    virtual std::string get_type_name() { return info().type_name; }
    virtual std::string get_custom_string_resource_id(std::string string_resource_id) { return string_resource_id; }
    virtual void get_notifications(std::vector<std::string>& /*notifications*/) {}

    // Contracts: standby, working after a put, abandoned once the time is up, standby again after the pick.

    virtual bool local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_pick(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_tick(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_clean(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_cancel(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_force_contract(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_do_tick(local_state& state, delegate_obj_info& services);
    virtual bool local_proc_multi_pick(const command_params& params, local_state& state, delegate_obj_info& services) { return local_proc_pick(params, state, services); }
    virtual void city_local_proc_put(const command_params&, local_state&, delegate_obj_info&) {}
    virtual amount local_proc_get_contract_input() { return get_contract_input(); }
    virtual void local_proc_set_contract_input(amount input_fill) { set_contract_input(input_fill); }
    virtual amount local_proc_get_contract_output() { return get_contract_output(); }
    virtual void local_proc_set_contract_output(amount contract_id) { set_contract_output(contract_id); }
    virtual bool available_for_pick();
    virtual bool can_clean(vorn_object_state state) { return state == object_state_dirty; }
    /// What a clean has given.
    virtual void set_rewards_after_roll(const item_amounts& /*rewards*/) {}
    /// -1 without a contract.
    virtual object_type_id get_contract_id();
    virtual bool get_active_contract_data(vorn_action action, contract_data& data);
    virtual bool get_contract_data(vorn_action action, contract_data& data, std::string_view contract_name);
    virtual amount get_contract_force_cost();
    /// The price of forcing as it stood at a moment of the server's clock: what a view drew when it last read it.
    amount get_contract_force_cost_at(millis moment);
    virtual amount get_contract_restore_cost() { return 0; }
    virtual amount get_input_fill_int() { return get_contract_input(); }
    virtual amount get_output_fill_int() { return get_contract_output(); }
    virtual amount get_smart_contract_input() { return get_contract_input(); }
    virtual amount get_smart_contract_output() { return get_contract_output(); }
    virtual object_type_id get_smart_contract_id() { return get_contract_id(); }
    virtual bool use_alternate_contract_attributes() { return false; }
    virtual void get_put_materials(item_amounts& materials) { materials = m_put_materials; }
    virtual void set_put_materials(const item_amounts& materials) { m_put_materials = materials; }
    virtual amount get_contract_input() { return numbers().contract_input; }
    virtual void set_contract_input(amount value) { numbers().contract_input = value; }
    virtual amount get_contract_output() { return numbers().contract_output; }
    virtual void set_contract_output(amount value) { numbers().contract_output = value; }
    virtual amount get_used_man_hour() { return numbers().used_man_hour; }
    virtual void set_used_man_hour(amount value) { numbers().used_man_hour = value; }
    virtual amount get_pick_material() { return numbers().pick_material; }
    virtual void set_pick_material(amount value) { numbers().pick_material = value; }
    virtual amount get_extra_value() { return numbers().extra_value; }
    virtual void set_extra_value(amount value) { numbers().extra_value = value; }
    virtual amount get_pick_process_end() { return numbers().pick_process_end; }
    virtual void set_pick_process_end(amount value) { numbers().pick_process_end = value; }
    virtual amount get_pick_amount() { return numbers().pick_amount; }
    virtual void set_pick_amount(amount value) { numbers().pick_amount = value; }
    virtual amount get_store_order() { return numbers().store_order; }
    virtual void set_store_order(amount value) { numbers().store_order = value; }

    // Building and upgrading. The material of an apply is the parameter "klass".

    virtual bool local_proc_apply_barn(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_buy_all_materials(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_replace(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_on_last_apply(const command_params&, local_state&, delegate_obj_info&) { return true; }
    virtual bool local_proc_apply_friend(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_apply_gift(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_apply_gift_from_request(const command_params&, local_state&, delegate_obj_info&) { return false; }
    /// Ends a construction at once, for the price of the time that it has left.
    virtual bool local_proc_force_build(const command_params& params, local_state& state, delegate_obj_info& services);
    virtual bool local_proc_complete_build(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_complete_build_without_materials(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_upgrade_capacity(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_on_build_ends(local_state&, delegate_obj_info&) { return true; }
    /// The object has just become this stage: by default it gives the stage's "on_replace" drop.
    virtual bool local_proc_on_replace(local_state& state, delegate_obj_info& services);
    virtual void local_proc_do_complete_building(local_state&, delegate_obj_info&) {}
    virtual void local_proc_add_capacity(local_state&, delegate_obj_info&) {}
    virtual void local_proc_update_population(local_state&, amount /*population_profit*/) {}
    /// The object has become its next stage; this is the instance that serves it from now on.
    virtual void upgrade_object(local_state&, delegate_obj_info&) {}
    virtual void downgrade_object(local_state&, delegate_obj_info&) {}
    /// What the upgrade still lacks, by type name. It reads the object without touching it.
    virtual item_amounts get_need_materials();
    virtual const object_info* get_field_upgrade_info() { return nullptr; }
    virtual const object_info* get_respect_level_up_info() { return nullptr; }
    virtual amount get_force_build_cost(millis time_to_end);
    virtual bool is_final_stage() { return info().produce.empty(); }
    virtual bool is_buildsite_produce() { return !is_final_stage(); }
    virtual bool is_improve() { return false; }
    virtual bool is_locked_by_quest() { return false; }
    virtual bool is_staff_buildsite() { return false; }
    virtual bool is_apply_pick() { return true; }
    virtual bool need_select_on_replace() { return true; }
    virtual bool need_close_modals_on_replace() { return true; }
    virtual std::string get_resource_collection_type();
    virtual amount get_proffit_resource() { return 0; }

    // Placing, moving and selling. The engine's command does the placing and the paying.

    virtual bool local_proc_create(const command_params&, local_state&, delegate_obj_info&) { return true; }
    virtual bool local_proc_create_product(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_create_buy_sale(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_move_from_shed(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_move_from_barn(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_move_to_shed(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_sell(const command_params&, local_state&, delegate_obj_info&) { return true; }
    virtual bool local_proc_sell_barn(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_put_object(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_pick_object(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_on_destroy(local_state&, delegate_obj_info&) { return true; }
    virtual bool local_proc_do_move(local_state& state, vector2 dest, int rotation);
    virtual bool can_move() { return true; }
    virtual bool can_rotate() { return true; }

    // Rewards, resources and staff.

    virtual bool local_proc_spin(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_get_reward(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_lock_resource(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_unlock_resource(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_force_resource_tick(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool impl_local_proc_hire_bot(const command_params&, local_state&, delegate_obj_info&) { return false; }

    // Friends.

    virtual bool local_proc_receive_gift(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_recieve_request(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_help_friend(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_apply_help(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool local_proc_discard_help(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool show_reward_for_apply_help(const command_params&, local_state&, delegate_obj_info&) { return false; }
    virtual bool get_ask_help() { return false; }
    virtual bool has_helpable_state() { return false; }
    virtual bool is_friend_helpable_building() { return false; }
    virtual bool has_friend_helpable_state() { return is_friend_helpable_building() && is_object_state_friend_helpable(native().object_state); }
    virtual bool is_object_state_friend_helpable(vorn_object_state state) { return state == object_state_working; }
    virtual bool is_buildsite_help_avaliable() { return true; }
    virtual bool get_friends_help_avaliable() { return true; }
    virtual int get_max_items_need_help_of_friends() { return 1; }
    virtual std::string get_help_friend_status_message_id() { return "*CommonHelpToBuild"; }

    // Buffs.

    virtual bool is_buff_object() { return false; }
    virtual bool buff_should_be_bordered_checks() { return false; }
    virtual bool buff_should_be_bordered(const game_object& /*selected_object*/) { return false; }
    virtual bool is_buff_affected(const game_object& /*selected_object*/) { return false; }
    virtual rectangle get_buff_location() { return m_buff_location; }
    virtual void set_buff_location(const rectangle& rect) { m_buff_location = rect; }
    virtual amount buff_effect(amount /*value*/) { return 0; }
    virtual amount get_buffed_resource(amount value) { return value + buff_effect(value); }
    virtual void process_loc_proc_buff_affect_items(local_state&, const command_params&, item_amounts& /*modify_info*/) {}
    virtual std::string preprocess_action_buff_affect_items(amount /*resource_increase*/) { return ""; }
    virtual void add_buff_effect_and_parent(amount /*effect*/, object_id /*parent*/, bool /*just_parent*/) {}
    virtual void clear_buff_data() { set_buff_acceperate(0); }
    virtual amount get_buff_accelerate() { return numbers().buff_accelerate; }
    virtual void set_buff_acceperate(amount value) { numbers().buff_accelerate = value; }

    // What sort of object it is.

    virtual bool is_passive() { return info().contracts.empty(); }
    virtual bool is_railroad_object() { return false; }
    virtual bool is_global_room_object() { return false; }
    virtual bool is_excavator() { return false; }
    virtual bool is_overpass_object() { return false; }
    virtual std::string station_tag() { return ""; }
    virtual void set_show_excursion_bubble(bool value, millis /*ends*/, object_type_id /*contract_id*/) { m_show_excursion_bubble = value; }
    virtual bool show_excursion_bubble() { return m_show_excursion_bubble; }

    // clang-format on

protected:
    /// From now until the instance ends.
    void listen_to_notifications();

private:
    object_numbers& numbers() const { return *native().facet<object_numbers>(); }

    game_object* m_native = nullptr;
    item_amounts m_put_materials;
    rectangle m_buff_location;
    bool m_show_excursion_bubble = false;
    bool m_need_update_bubble = true;
};

/// The classes of the two plainest kinds. "vorn_buildsite_base" is in engine/scene/buildsite.h.
using vorn_city_object_base = scriptable_game_object;
class vorn_building_base : public vorn_city_object_base {};

} // namespace city
