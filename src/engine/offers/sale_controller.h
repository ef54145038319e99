#pragma once

#include "engine/model/kept_record.h"

#include "engine/commands/command.h"
#include "engine/ui/widget.h"
#include "support/json.h"

namespace city {

class engine;
struct object_info;

/// What a materials sale offers, as the engine tells its kinds apart.
enum class vorn_sale_type { st_unknown, st_objects_only, st_materials_found, st_expands_only };

/// Why the shop cannot sell an item of a sale now.
enum vorn_shop_error_value {
    shop_result_need_other_location = 8,
    shop_result_need_other_zone = 9,
    shop_result_need_more_width = 10,
};
enum vorn_city_sale_error_value { city_shop_result_need_other_location = 11 };

/// What an expansion's type reads: the width that it makes its zone's field, and the bound's key ("size_x_3").
struct expansion_info {
    explicit expansion_info(json_view source)
        : size_x(source["size_x"].as_integer()), field_key(source["field_key"].text())
    {
    }

    std::optional<amount> size_x;
    std::string field_key;
};

struct sale_shop_item {
    std::string object_type; ///< A type name.
};

struct sale_item_buy_info {
    double display_discount = 0;
    double discount = 0;
};

/// An item of a sale; the sale's window keeps `barn_gift_quantity` up to date.
struct sale_item {
    sale_shop_item shop_item;
    amount quantity = 0; ///< What a purchase gives.
    amount required_quantity = 0;
    amount barn_gift_quantity = 0;
    int sale_index = 0; ///< Its set.
    amount price = 0;   ///< Tarvbucks, before the discount.
    std::optional<sale_item_buy_info> buy_info;
    std::optional<int> shop_item_buy_error_code;
};

using sale_items = std::vector<std::shared_ptr<sale_item>>;

/// The sale's own record: its id, and the sets that the player has selected for a group purchase.
struct sale_info_record {
    std::int64_t id = 0;
    int min_entry_size = 0; ///< 0: no group purchase.
    std::string sale_type;  ///< "expands" for a sale of expansions.
    std::vector<int> selected;

    int get_selected_count() const { return static_cast<int>(selected.size()); }
    const std::vector<int>& get_selected_items() const { return selected; }
};

/// A cell that the controller builds: "buy_button", "select_button", "delta_label", "error_label" and
/// "grayscaled_bg".
class sale_cell : public widget {
public:
    explicit sale_cell(const widget& cell) : widget(cell) {}

    void update_button(bool enabled) const;
    void update_delta_quantity(amount missing) const;
};

/// The engine's controller of one timed sale of materials, expansions or objects: the "materials_sales" of the city
/// data's "config", each opened by the step "show_materials_sale id=N". Its window is `city_sales_materials_dlg`.
class sale_controller {
public:
    /// The sale runs from `now`, in server milliseconds, for its "duration" in milliseconds.
    sale_controller(json_view source, millis now);

    const sale_info_record* sale_info() const { return &m_info; }
    const sale_items& get_items() const { return m_items; }
    vorn_sale_type sale_type = vorn_sale_type::st_unknown;
    std::string title;
    std::string description;

    /// Each tag value goes into the caption of the widget of that tag, where the root has one.
    void fill_tag_values(const widget& root) const;
    void set_tag_value(std::string_view name, const text_value& value);

    int get_set_count() const { return m_set_count; }
    double get_general_display_discount() const { return m_general_display_discount; }
    double get_general_discount() const { return m_general_discount; }
    /// The set's price after its discounts.
    amount get_new_set_price(int set_index) const;
    void on_buy_all_pressed();
    /// Buys the selected sets; with none selected, nothing. The text, items, index and flag are the engine's.
    void buy_item(std::string_view text, const sale_items& items, int index, bool flag, callback on_bought);
    bool is_mutly_buy() const { return m_multi_buy; }
    bool is_active(int set_index) const;
    /// The group-buy button is offered for that many selected sets: a sale with group buy, and enough of them.
    bool is_group_buy_offered(int selected) const
    {
        return m_info.min_entry_size > 0 && selected >= m_info.min_entry_size;
    }
    amount get_barn_gift_quantity(std::string_view type_name) const;
    /// The cell of the item at that 0-based place, refreshed by the window at once; `on_selection` runs when its
    /// selection changes.
    void create_sale_cell(const widget& cell, const std::shared_ptr<sale_item>& item, int index, callback on_selection);
    /// Seconds left, with their fraction; 0 once the sale has ended.
    double get_remaning_time() const;
    bool is_all_bought() const;
    bool is_finished() const { return get_remaning_time() <= 0; }

    /// The window that refreshes a cell after each change of the state: `update_sale_cell`.
    void set_cell_refresh(std::function<void(const widget& cell, int index)> refresh)
    {
        m_refresh = std::move(refresh);
    }

    /// The engine's rules of the state: what the shop would refuse, and the cells refreshed.
    void on_state_changed();
    void mark_bought(int set_index) { m_bought.set(set_index, true); }

private:
    void buy_sets(std::vector<int> sets, callback on_bought);

    sale_info_record m_info;
    sale_items m_items;                    ///< Set by set, in the order of the sets.
    std::vector<std::size_t> m_set_starts; ///< Where each set's items begin, and where the last one's end.
    int m_set_count = 0;
    double m_general_display_discount = 0;
    double m_general_discount = 0;
    bool m_multi_buy = false;
    millis m_end_time = 0; ///< In server milliseconds.
    /// The sets bought: a refusal offers its set again.
    kept_map<int, bool> m_bought{"a sale's bought sets"};
    name_map<std::string> m_tag_values;
    std::vector<std::pair<widget, int>> m_cells;
    std::function<void(const widget&, int)> m_refresh;
};

/// The shop's refusal for buying the item now; none when it may be bought.
std::optional<int> sale_item_error(const sale_item& item);

/// What the engine hands the sale's window.
struct sales_materials_params {
    sale_controller* controller = nullptr;
};

constexpr std::string_view sales_materials_dlg_name = "city_sales_materials_dlg";

/// The player has closed the sale's window; the device hears of it (`device_effects`).
void on_sale_stoped(std::int64_t sale_id);

/// Null for a sale that is not running.
sale_controller* find_sale_controller(std::int64_t sale_id);

/// Buys sets of a sale. On the wire: "buy_sale_sets" with "sale_id" and "sets", the set indexes joined by commas.
vorn_command vorn_buy_sale_sets_command(std::int64_t sale_id, const std::vector<int>& sets, int room_id);

/// The controllers, their command, and the step that opens a sale's window.
void register_sale_controllers(engine& host);

} // namespace city
