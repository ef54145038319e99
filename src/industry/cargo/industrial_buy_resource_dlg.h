#pragma once

#include "engine/ui/dialog.h"
#include "industry/cargo/cargo_dialogs.h"

#include <string>
#include <string_view>

namespace city::industry {

/// Buys, for tarvbucks, the part of a container's cargo that the stock lacks. The count and the price that it shows
/// follow the stock; its button takes at most the price shown.
class industrial_buy_resource_dlg final : public dialog, public industrial_buy_resource_params {
public:
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

private:
    void show_price();
    void buy();

    amount m_price = 0;
    bool m_price_shown = false;
    std::string m_product;
};

/// Names the building that produces a container's resource, and leads the player to it.
class is_not_built_station_dlg final : public dialog, public is_not_built_station_params {
public:
    void on_init_dialog() override;

private:
    object_id m_station_object = 0;
};

/// The first building on the field that produces the resource, at whatever stage; null when none, with a log line.
game_object* get_factory_by_resource(std::string_view type_name);
/// Closes every modal window and moves the map to the building, when there is one.
void go_to_building(object_id building);
/// Fills a resource cell: its name, picture and the missing count.
void fill_resource_cell(const widget& cell, const object_info& resource, amount missing);

} // namespace city::industry
