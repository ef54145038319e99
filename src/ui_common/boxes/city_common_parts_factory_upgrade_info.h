#pragma once

#include "engine/ui/dialog.h"
#include "ui_common/boxes/factory_upgrade_info_params.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {

/// The next stage of an event factory: its picture, its figures and the products that it unlocks.
class city_common_parts_factory_upgrade_info final : public dialog, public factory_upgrade_info_params {
public:
    explicit city_common_parts_factory_upgrade_info(factory_upgrade_info_style style = {}) : m_style(style) {}

private:
    void on_init_dialog() override;

    void fill_stage(const object_info& stage) const;
    void fill_property(std::string_view tag, amount value, std::optional<std::string> prefix = {}) const;
    void fill_products() const;
    void show_product(std::string_view place, const object_info& product) const;

    factory_upgrade_info_style m_style;
};

} // namespace city
