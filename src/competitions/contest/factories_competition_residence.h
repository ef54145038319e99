#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::competitions::contest {

constexpr std::string_view residence_class_name = "factories_competition_residence";
constexpr std::string_view residence_bubble_name = "factories_competition_residence_bubble";

/// One entry of the items that a put buys for tarvbucks.
struct buy_material {
    std::string material;
    city::amount amount = 0;

    bool operator==(const buy_material&) const = default;
};

/// The put's `buy_materials`: `{"name":count,...}`, read without a JSON reader. A piece without a colon or with a
/// count that is no number raises an error; a missing text is an empty list.
std::vector<buy_material> parse_buy_materials(std::string_view text);
/// The text that `parse_buy_materials` reads.
std::string write_buy_materials(const std::vector<buy_material>& list);
/// Pays for each entry in turn and stores it; the first that the tarvbucks do not cover is refused as money short, and
/// an item type that the configuration lacks raises an error.
void check_buy_materials(const std::vector<buy_material>& list, local_state& state);

/// The house of a contest: while the contest runs it takes the orders of the residence window and turns them into
/// points applied as its material; otherwise it is a house that adds population.
class factories_competition_residence final : public scriptable_game_object {
public:
    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_need_transform_render_for_status() override { return true; }
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    bool is_need_reload_status_texture() override { return true; }
    std::string get_status_image_path_impl(int subobject) override;
    std::optional<object_next_state> get_object_next_state(vorn_object_state state) override;
    bool local_proc_tick(const command_params& params, local_state& state, delegate_obj_info& services) override;
    bool local_proc_put(const command_params& params, local_state& state, delegate_obj_info& services) override;

private:
    bool is_contest_running() const;
};

} // namespace city::competitions::contest
