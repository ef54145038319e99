#pragma once

#include "core/baff_info_dlg.h"
#include "engine/collections/buff_receivers.h"

#include <string_view>

namespace city {

struct object_info;
struct unique_building_info;

/// Who receives the buff of a two-value window, and how its figures are read.
struct two_value_receiver;

/// The buff windows of a station or a train of the mining location or the railway: the receiver's own limits or
/// production of its resource and of coins, what each building of the collection adds, and the sums.
class two_value_baff_info_dlg final : public baff_info_dlg, public collection_buff_info_params {
public:
    explicit two_value_baff_info_dlg(const two_value_receiver& receiver);

private:
    void on_init_dialog() override;

    const two_value_receiver& m_receiver;
};

const two_value_receiver& mining_station_receiver();
const two_value_receiver& mining_train_receiver();
const two_value_receiver& railway_station_receiver();
const two_value_receiver& railway_train_receiver();

/// What the profit of one airport contract is made of: its own coins, the percent of each airport building and the
/// engine's total.
class airport_contract_baff_info_dlg final : public baff_info_dlg, public collection_buff_info_params {
public:
    airport_contract_baff_info_dlg();

private:
    void on_init_dialog() override;
    void configure_line(const widget& line, std::string_view value, std::string_view kind);
};

} // namespace city
