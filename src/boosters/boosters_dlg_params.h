#pragma once

#include <string>
#include <string_view>

namespace city::boosters {

constexpr std::string_view boosters_dlg_name = "ui_boosters_dlg";
constexpr std::string_view boosters_level_dlg_name = "ui_boosters_level_dlg";

struct boosters_dlg_params {
    std::string m_booster_type;
};

struct boosters_level_dlg_params {
    std::string booster_typename; ///< The booster item whose levels are sold.
};

} // namespace city::boosters
