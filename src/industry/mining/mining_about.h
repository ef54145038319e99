#pragma once

#include "engine/ui/dialog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::industry {

constexpr std::string_view mining_about_name = "mining_about";

/// What the opener of a mining building's about window passes. Absent lists and counts take the window's defaults.
struct mining_about_params {
    std::optional<int> materials_amount;
    std::optional<std::vector<std::string>> materials_images; ///< The device's texture names, used unchanged.
    std::optional<std::vector<std::string>> materials_counts;
    std::optional<std::vector<std::string>> materials_names;
    std::string factory_name; ///< The building's picture.
    std::string factory_descr;
    bool max_built = false;
    std::string upgr_label_name;
    callback open_contracts_tab;
    callback open_upgrade_tab;
    callback show_on_field;
};

/// A mining building's about window: its picture and name, one to six material cells, and the add and upgrade buttons,
/// which it hands to the opener.
class mining_about final : public dialog, public mining_about_params {
public:
    void on_init_dialog() override;

private:
    void arrange_one_row() const;
    void build_cells(int count) const;
    void on_button_add_action() const;
    void on_button_upgrade_action();
};

} // namespace city::industry
