#pragma once

#include "engine/ui/dialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {
struct airplane_info;
}

/// The bubbles of the airplanes dialog. They only show: the dialog gives them their actions, and closes them. Points
/// and rectangles are the dialog's.
namespace city::craft {

class craft_airplanes_bubble : public dialog {
protected:
    /// Shows the bubble's body with its tail at the bottom, or at the top.
    void show_body(bool is_above_target) const;

private:
    virtual bool has_params() const = 0;
    virtual std::string_view layout() const { return module_name(); }
    virtual void init_dialog() const = 0;

    dialog_init_arg get_dialog_init_arg() final { return {.has_animation = false}; }
    void on_init_dialog() final;
};

struct craft_airplanes_level_bubble_params {
    std::string airplane_idx;
    int current_airplane_stage = 0;
    vector2 level_point;
    callback upgrade_cb;
};

/// What each stage of a plane brings, and the way to its upgrade.
class craft_airplanes_level_bubble final : public craft_airplanes_bubble, public craft_airplanes_level_bubble_params {
public:
    static constexpr std::string_view name = "craft_airplanes_level_bubble";

private:
    bool has_params() const override { return !airplane_idx.empty() && upgrade_cb; }
    void init_dialog() const override;

    void fill_stage_cell(const airplane_info& stage, const airplane_info& previous) const;
};

struct craft_airplanes_product_bubble_params {
    std::string type_name;
    amount cur_quantity = 0;
    amount req_quantity = 0;
    amount apply_quantity = 0;
    item_amounts fill_rewards;
    /// With x and y at the middle of the slot's top edge.
    rectangle slot_rect;
    rectangle bg_rect;
    callback apply_cb;
    callback goto_cb;
};

/// What a slot wants, with a button that loads it or, when the storage has none, leads to its factory.
class craft_airplanes_product_bubble final : public craft_airplanes_bubble,
                                             public craft_airplanes_product_bubble_params {
public:
    static constexpr std::string_view name = "craft_airplanes_product_bubble";

private:
    bool has_params() const override { return !type_name.empty() && apply_cb && goto_cb; }
    void init_dialog() const override;

    void place() const;
    void show_product() const;
};

struct craft_airplanes_way_time_bubble_params {
    int bonus = 0; ///< The per cent of the flight time that the plane's stage saves.
    std::optional<std::int64_t> way_time;
    rectangle bg_rect;
    rectangle cell_rect;
    vector2 press_point;
};

/// How long the plane will be away.
class craft_airplanes_way_time_bubble final : public craft_airplanes_bubble,
                                              public craft_airplanes_way_time_bubble_params {
public:
    static constexpr std::string_view name = "craft_airplanes_way_time_bubble";

private:
    bool has_params() const override { return way_time.has_value(); }
    std::string_view layout() const override { return bonus > 0 ? name : "craft_airplanes_way_time_short_bubble"; }
    void init_dialog() const override;
};

} // namespace city::craft
