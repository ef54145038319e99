#pragma once

#include "engine/boosters/booster_config.h"
#include "engine/ui/widget.h"

#include <string>

namespace city::boosters {

/// One level in the list of the levels dialog.
struct booster_level_row {
    const booster_level& level;
    double acceleration; ///< The current one.
    bool is_first;
    bool is_last;
    std::string item_name;
    std::string level_description;
    callback buy; ///< Only the next level has it.

    void fill(const widget& cell) const;

private:
    bool is_current() const { return level.booster_time_ratio == acceleration; }
    bool is_ahead() const { return level.booster_time_ratio > acceleration; }

    void show_price(const widget& label) const;
    void show_picture(const widget& cell) const;
    void show_top_background(const widget& cell) const;
    void show_captions(const widget& cell) const;
};

} // namespace city::boosters
