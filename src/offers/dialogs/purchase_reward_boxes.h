#pragma once

#include "engine/offers/purchase_promotions.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/dialog.h"

#include <string_view>
#include <vector>

namespace city::offers {

/// Gifts of more than this many cells scroll.
constexpr int max_visible_cell = 3;

/// Which of the gifts' layouts a number of them takes: "one", "two" or "three"; empty for none.
std::string_view reward_layout_size(int gifts);

/// Shared by both boxes: the list of gifts, each as its shop picture or as the object's info plate.
class purchase_reward_box : public dialog {
protected:
    /// Loads the layout of the box for the number of gifts and builds the list; false when there are none.
    bool show_gifts(std::string_view layout_kind, std::vector<reward_item> gifts, bool is_success);
    const std::vector<reward_item>& gifts() const { return m_gifts; }

private:
    void fill_cell(int index, const widget& cell) const;

    std::vector<reward_item> m_gifts;
    bool m_is_success = false;
};

/// Lists the gifts of a reward key while a purchase promotion, or the bonus drum's purchase bonus, runs.
class in_app_purchaser_reward_info_msgbox final : public purchase_reward_box, public purchase_reward_info_params {
    void on_init_dialog() override;
};

/// After a purchase that brought gifts: what was obtained, and the gifts, which fly into the storage on closing.
class in_app_purchaser_reward_success_msgbox final : public purchase_reward_box, public purchase_reward_success_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_close_button_action() override { on_ok_btn_action(); }
    bool on_end_dialog() override { return !show_barn_update_animation(); }
    void end_dialog() override;

    void on_ok_btn_action();
    bool show_barn_update_animation();

    city_barn_animation_impl m_barn_animator;
};

} // namespace city::offers
