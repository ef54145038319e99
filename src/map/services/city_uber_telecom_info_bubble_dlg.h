#pragma once

#include "engine/ui/dialog.h"

#include <string_view>
#include <vector>

namespace city {

struct object_info;
struct unique_collection_info;

struct uber_telecom_info_params {
    int type_info = 2;    ///< 1 breaks the rate per resident down, anything else the capacity.
    object_id object = 0; ///< The GSM tower.
};

/// Explains a GSM tower's rate or capacity: the stage's own value and what each building of the GSM collection adds.
/// Its OK button leads to the collection.
class city_uber_telecom_info_bubble_dlg : public dialog, public uber_telecom_info_params {
public:
    static constexpr std::string_view name = "city_uber_telecom_info_bubble_dlg";

private:
    void on_init_dialog() override;
    void collect_buildings();
    void fill_rate(const object_info& stage);
    void fill_capacity(const object_info& stage);
    /// The i-th row of a breakdown (i from 1); rows beyond the layout's are left out, their values still count.
    void fill_row(const widget& panel, int i, const object_info& building, amount value) const;
    void on_ok();

    const unique_collection_info* m_collection_info = nullptr;
    std::vector<const object_info*> m_capacity_buildings;
    std::vector<const object_info*> m_rate_buildings;
    amount m_total = 0;
};

} // namespace city
