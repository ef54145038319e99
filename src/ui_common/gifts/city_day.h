#pragma once

#include "engine/awards/awards.h"
#include "ui_common/gifts/gift_strip_dialog.h"

#include <string>
#include <vector>

namespace city {

/// The gifts of the city's day, each with its count.
class city_day final : public gift_strip_dialog, public city_day_params {
public:
    city_day();

private:
    void on_init_dialog() override;
    std::vector<std::string> flying_gifts() const override { return m_created_gifts; }

    void fill_cell(int index, const widget& cell);

    std::vector<std::string> m_created_gifts;
};

} // namespace city
