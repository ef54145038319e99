#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <string>

namespace city {

class engine;
struct rule_verdict;

/// What a buff building keeps.
struct buff_state : object_facet<buff_state> {
    void parse(game_object& object, const state_node& node) override;
    void store(const game_object& object, state_node& node) const override;

    std::string prize_buff_type; ///< The buff key, such as "buff_population".
    amount prize_buff_effect_perc = 0;
    amount buff_output_fill = 0;
    amount buff_attempts = 0; ///< Runs left.
};

/// Whether the buff may be run now: standing by with runs left. The run's rule asks it, and so do the tap and the
/// status image.
bool can_run_buff(const game_object& object);
/// What the rules of a run of the buff answer now, for the bubble that offers it.
rule_verdict ask_run_buff(const game_object& object);

/// A building that raises its neighbours' taxes while it runs. After its last run it rests, and gets its runs back.
class vorn_buff_object_base : public vorn_building_base {
public:
    bool is_buff_object() override { return true; }
    vorn_action get_default_action(vorn_action_params* params) override;
    std::string get_status_image_path_impl(int subobject) override;
    bool local_proc_do_tick(local_state& state, delegate_obj_info& services) override;

private:
    bool can_run() const { return can_run_buff(native()); }
};

void register_buff_object(engine& host);

} // namespace city
