/*
 * Lists the objects that a contract requires, one cell each, with the cost and reward of each and
 * their totals. The controller supplies the objects, the texts and the coin icons, and takes the
 * request to add an object. on_init_dialog first stretches the window and its total area by the
 * height of the list, then places the cells and fills the totals. m_is_heliport changes how costs
 * and the total reward are shown.
 */
#include "ui_common/boxes/contract_info_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view cell_layout = "contract_info_object_cell";

struct cell_geometry {
    double height;
    double offset;

    double step() const { return height + offset; }
    // There is one gap fewer than cells: three tablet cells take 67 * 3 + 3 * 2 = 207, while
    // step() places them 70 apart.
    double list_height(int count) const { return height * count + offset * (count - 1); }
};

constexpr cell_geometry tablet_cells{67, 3};
constexpr cell_geometry phone_cells{38, 2};

// The material count decides when it is positive, else the number on the field. The cost, its
// multiplier in the cell and the choice of the explanation all use this count, so they agree.
amount buy_count(const require_object& object)
{
    return object.material_count > 0 ? object.material_count : object.count_on_field;
}

amount cost_of(const require_object& object)
{
    return bounded_product(object.buy, buy_count(object));
}

amount reward_of(const require_object& object)
{
    return bounded_product(object.sell, object.count_on_field);
}

// The function passed in chooses what is added up: the counts, the costs or the rewards. An empty
// list gives 0.
amount total(const contract_info_controller& controller, amount (*part)(const require_object&))
{
    amount sum = 0;
    for (const require_object& object : controller.require_objects())
        sum = bounded_sum(sum, part(object));
    return sum;
}

std::string grouped(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

const widget& grow(const widget& grown, double extra_height)
{
    return grown.set_height(grown.rect().height + extra_height);
}

/// The area grows downward to hold the list, while its captions keep their place.
void stretch_total_area(const widget& total_area, double list_height)
{
    // Down is negative here, so the area moves down by what it has grown and its top edge stays
    // put. Its captions then move up by the same amount within it.
    grow(total_area, list_height).move_by({0, -list_height});
    grow(total_area.child("contract_info_total_area_separator"), list_height);
    total_area.child("contract_info_cost_caption").move_by({0, list_height});
    total_area.child("contract_info_reward_caption").move_by({0, list_height});
}

} // namespace

void contract_info_dlg::on_init_dialog()
{
    // Without a controller the window closes before any layout is loaded, as everything below
    // reads from it.
    if (!m_controller)
        return close();

    host().set_theme_flags(theme_flag_none).set_bevel_type(lumo_bevel_type_none).set_draw_arg_type(1);
    load_content("contract_info_dlg");

    const cell_geometry cells = framework().device().is_tablet ? tablet_cells : phone_cells;
    const int count = count_of(m_controller->require_objects());
    grow(view(), cells.list_height(count));

    const widget area = view().create_child("contract_info_dlg_area");
    fill_heading(area);
    stretch_total_area(area.child("contract_info_total_area"), cells.list_height(count));
    for (int index = 0; index < count; ++index) {
        const widget cell = view().create_child(cell_layout);
        // Tags count from 1 and positions from 0: on a tablet the third cell is
        // "contract_info_object_cell_3" and lies 140 below the first.
        cell.set_tag(fmt::format("{}_{}", cell_layout, index + 1)).move_by({0, -cells.step() * index});
        fill_cell(cell, index);
    }
    fill_totals(area);

    child("ok_btn").set_action([this] { close(); });
    child("close_btn").set_action([this] { close(); });
}

void contract_info_dlg::fill_heading(const widget& area) const
{
    area.child("contract_info_name").set_caption(m_controller->get_contract_description());
    // The text that mentions a rising cost needs a total count above 1; a single object, or none,
    // gets the one about rewards only.
    area.child("explanation_text_label")
        .set_caption(total(*m_controller, buy_count) > 1
                ? tr("*ContractInfoExplanationText",
                      "Construction of additional objects increases the cost and rewards for contract")
                : tr("*ContractInfoExplanationTextWithoutCost",
                      "Construction of additional objects increases rewards for contract"));
}

void contract_info_dlg::fill_cell(const widget& cell, int index) const
{
    const require_object& object = m_controller->require_objects().at(index);
    cell.child("contract_object_name").set_caption(object.description);
    ui_utils::set_picture(cell.child("contract_object_image"), object.image);
    cell.child("contract_object_current_count").set_caption(to_text(object.count_on_field));
    cell.child("contract_object_max_count").set_caption(to_text(object.max_count));

    // Three objects at 200 read "+200 x 3", and for a heliport just "+200".
    const std::string multiplier = m_is_heliport ? "" : fmt::format(" x {}", buy_count(object));
    cell.child("contract_object_cost").set_caption("+" + grouped(object.buy) + multiplier);
    m_controller->create_coins_buy_icon(index, cell.child("contract_object_cost_coins_icon_stub"));
    cell.child("contract_object_reward")
        .set_caption(fmt::format("+{} x {}", grouped(object.sell), object.count_on_field));
    m_controller->create_coins_sell_icon(index, cell.child("contract_object_reward_coins_icon_stub"));

    const auto add = [this, index] { on_add_object(index); };
    // Both states of the button run the same action, so a press at the maximum also reaches
    // on_add_object.
    cell.child("add_btn").set_action(add).set_unactive_action(add).set_active(object.count_on_field < object.max_count);
}

void contract_info_dlg::fill_totals(const widget& area) const
{
    area.child("contract_info_total_cost").set_caption(grouped(total(*m_controller, cost_of)));
    m_controller->create_coins_buy_icon(0, area.child("total_cost_coins_icon_stub"));
    // A heliport's reward is the contract's own sell price, shown without a plus, not the sum over
    // the objects.
    area.child("contract_info_total_reward")
        .set_caption(m_is_heliport ? grouped(m_controller->get_contract_sell_price())
                                   : "+" + grouped(total(*m_controller, reward_of)));
    m_controller->create_coins_sell_icon(0, area.child("total_reward_coins_icon_stub"));
}

void contract_info_dlg::on_add_object(int index) const
{
    const require_object& object = m_controller->require_objects().at(index);
    // The window closes only if the object has room for one more. The controller gets the call in
    // either case, so it has to handle an object that is at its maximum.
    if (object.count_on_field < object.max_count)
        close();
    m_controller->on_add_object(index);
}

} // namespace city
