#pragma once

#include "engine/awards/awards.h"
#include "ui_common/gifts/gift_strip_dialog.h"

#include <string>
#include <vector>

namespace city {

/// A congratulation: labelled gifts, and what they are worth.
class city_gratz final : public gift_strip_dialog, public city_gratz_params {
public:
    city_gratz();

private:
    void on_init_dialog() override;
    std::vector<std::string> flying_gifts() const override;

    int gift_count() const;
    void spread_few_gifts() const;
    void fill_cell(int index, const widget& cell) const;
};

} // namespace city
