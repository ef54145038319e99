// The two train design trees: the cells in drawing order, their plates, arrows and conditions.

#include "transport/research/train_design_data.h"

namespace city::transport {
namespace {

using enum design_color;

// Drawings are the conditions that fold the trees. A train's plate names its own drawing, the
// research cells before that train name it as `until`, and the arrows name it in `hide` or `show`.
// The local tree uses the first five, the world tree the last three.
constexpr std::string_view d1 = "drawing_train_transport1";
constexpr std::string_view d2 = "drawing_train_transport2";
constexpr std::string_view d3 = "drawing_train_transport3";
constexpr std::string_view d4 = "drawing_train_transport4";
constexpr std::string_view d5 = "drawing_train_transport5";
constexpr std::string_view d8 = "drawing_train_transport8";
constexpr std::string_view d9 = "drawing_train_transport9";
constexpr std::string_view d10 = "drawing_train_transport10";

// The names give the row, top, bottom or centre, and the piece. A left piece starts an arrow out
// of its cell, a right piece ends the arrow that comes from the previous cell, and a long piece
// carries a row through a cell that has no plate in it.
constexpr std::string_view t_left = "arrow_h_t_left";
constexpr std::string_view t_right = "arrow_h_t_right";
constexpr std::string_view t_long = "arrow_h_t_long";
constexpr std::string_view b_left = "arrow_h_b_left";
constexpr std::string_view b_right = "arrow_h_b_right";
constexpr std::string_view b_long = "arrow_h_b_long";
constexpr std::string_view c_left = "arrow_h_c_left";
constexpr std::string_view c_right = "arrow_h_c_right";
constexpr std::string_view c_long = "arrow_h_c_long";
// Joins the top row to the bottom one. In both trees it stands in cells with a top and a bottom
// plate and is lit by the top plate's unlock.
constexpr std::string_view v_t_b = "arrow_v_t_b";

/// An arrow piece: lit by `ref`, present until `hide` is held, or once `show` is.
design_arrow arrow(design_color color, std::string_view type, std::string_view ref = "", std::string_view hide = "",
    std::string_view show = "")
{
    // The structure takes the type before the colour, while this function takes the colour first,
    // so that the trees' lambdas can fix it and pass on the rest.
    return {type, color, ref, hide, show};
}

design_plate research(design_color color, std::string_view contract, std::string_view unlock)
{
    // The last field stays empty here; a train's plate has "craft" in that place.
    return {color, contract, unlock, ""};
}

design_cell train_cell(
    design_color color, std::string_view train, std::string_view drawing, std::vector<design_arrow> arrows)
{
    // A train has only the middle plate. The empty last field is where a research cell carries its
    // `until` drawing, so a train cell names none.
    return {train_cell_layout, {std::nullopt, design_plate{color, train, drawing, "craft"}, std::nullopt},
        std::move(arrows), ""};
}

design_cell research_cell(std::string_view until, std::optional<design_plate> top, std::optional<design_plate> center,
    std::optional<design_plate> bottom, std::vector<design_arrow> arrows)
{
    // Each of the three slots may be empty. A row with an empty slot needs a long piece among the
    // arrows if its line is to run on to the next cell.
    return {research_cell_layout, {top, center, bottom}, std::move(arrows), until};
}

// The tree is a chain of trains with research cells between them, and each stretch folds away
// through one drawing. Take the first: the three research cells name drawing 1 as `until`, and the
// top and bottom pieces of train_transport0 hide on it. The same drawing brings in that train's
// centre left piece and the centre right piece of train_transport1, so the two trains are then
// joined directly.
design_tree make_local_tree()
{
    // The arguments are passed on as given, so trailing conditions can be left out and fall back
    // to empty: a(t_left, "", d1) has no `ref`, hides on d1 and has no `show`, while a(t_long) has
    // no condition at all.
    const auto a = [](auto... args) { return arrow(blue, args...); };
    // Yellow is the centre line of research in this tree. train_transport1 lists two centre right
    // pieces, a yellow one that hides on d1 and a blue one that shows on d1, so the two are not
    // present together.
    const auto y = [](auto... args) { return arrow(yellow, args...); };
    // A contract can stand in several cells, each time with another unlock: train_chassis appears
    // here with unlocks 1, 2, 3, 5 and 6. Arrows refer to the unlock and not to the contract, so a
    // changed unlock has to be changed in the arrows that name it as well.
    const auto r = [](std::string_view contract, std::string_view unlock) { return research(blue, contract, unlock); };
    // Fills only the centre slot in this tree, while the blue plates from `r` stand at the top and
    // bottom.
    const auto ry = [](std::string_view contract, std::string_view unlock) {
        return research(yellow, contract, unlock);
    };
    // A short name for an empty plate slot; it converts to an optional without a value.
    const std::nullopt_t none = std::nullopt;
    // Each row hands its state on from cell to cell. A left piece is lit by the plate of its own
    // cell, and the right piece of the next cell names the same unlock. Where a row has no plate,
    // the long piece repeats the last one: train_chassis_unlock5 lights the bottom left piece of
    // cell 15, the long pieces of cells 16 and 17, and the bottom right piece of train_transport4.
    // A cell put in between therefore also changes the references of the cells after it.
    return {
        // 1
        train_cell(blue, "train_transport0", "", {a(t_left, "", d1), a(b_left, "", d1), a(c_left, "", "", d1)}),
        research_cell(d1, none, ry("train_chassis", "train_chassis_unlock1"), none,
            {a(t_long), a(b_long), y(c_left, "train_chassis_unlock1")}),
        research_cell(d1, none, ry("train_electric_motor", "train_electric_motor_unlock1"), none,
            {a(t_long), a(b_long), y(c_left, "train_electric_motor_unlock1"), y(c_right, "train_chassis_unlock1")}),
        research_cell(d1, r("train_body", "train_body_unlock1"), none, r("train_chassis", "train_chassis_unlock2"),
            {a(t_left, "train_body_unlock1"), a(b_left, "train_chassis_unlock2"), a(t_right), a(b_right),
                y(c_long, "train_electric_motor_unlock1")}),
        // 5
        train_cell(blue, "train_transport1", d1,
            {a(t_left, d1, d2), a(b_left, d1, d2), a(t_right, "train_body_unlock1", d1),
                a(b_right, "train_chassis_unlock2", d1), y(c_right, "train_electric_motor_unlock1", d1),
                a(c_right, "", "", d1), a(c_left, "", "", d2)}),
        research_cell(d2, r("train_equipment", "train_equipment_unlock1"), none,
            r("train_wheelsets", "train_wheelsets_unlock1"),
            {a(t_left, "train_equipment_unlock1"), a(b_left, "train_wheelsets_unlock1"), a(t_right, d1),
                a(b_right, d1)}),
        research_cell(d2, r("train_braking_system", "train_braking_system_unlock1"), none,
            r("train_pneumatics", "train_pneumatics_unlock1"),
            {a(t_left, "train_braking_system_unlock1"), a(v_t_b, "train_braking_system_unlock1"),
                a(b_left, "train_pneumatics_unlock1"), a(t_right, "train_equipment_unlock1"),
                a(b_right, "train_wheelsets_unlock1")}),
        train_cell(blue, "train_transport2", d2,
            {a(t_left, d2, d3), a(b_left, d2, d3), a(t_right, "train_braking_system_unlock1", d2),
                a(b_right, "train_pneumatics_unlock1", d2), a(c_right, "", "", d2), a(c_left, "", "", d3)}),
        research_cell(d3, r("train_chassis", "train_chassis_unlock3"), none,
            r("train_batteries", "train_batteries_unlock1"),
            {a(t_left, "train_chassis_unlock3"), a(b_left, "train_batteries_unlock1"), a(t_right, d2), a(b_right, d2)}),
        // 10
        research_cell(d3, r("train_body_frame", "train_body_frame_unlock1"), none,
            r("train_undercar_generator", "train_undercar_generator_unlock1"),
            {a(t_left, "train_body_frame_unlock1"), a(v_t_b, "train_body_frame_unlock1"),
                a(b_left, "train_undercar_generator_unlock1"), a(t_right, "train_chassis_unlock3"),
                a(b_right, "train_batteries_unlock1")}),
        research_cell(d3, none, ry("train_streamlined_body", "train_streamlined_body_unlock2"), none,
            {a(t_long, "train_body_frame_unlock1"), a(b_long, "train_undercar_generator_unlock1"),
                y(c_left, "train_streamlined_body_unlock2")}),
        research_cell(d3, none, ry("train_electric_motor", "train_electric_motor_unlock2"), none,
            {a(t_long, "train_body_frame_unlock1"), a(b_long, "train_undercar_generator_unlock1"),
                y(c_left, "train_electric_motor_unlock2"), y(c_right, "train_streamlined_body_unlock2")}),
        train_cell(blue, "train_transport3", d3,
            {a(t_left, d3, d4), a(b_left, d3, d4), a(t_right, "train_body_frame_unlock1", d3),
                a(b_right, "train_undercar_generator_unlock1", d3), y(c_right, "train_electric_motor_unlock2", d3),
                a(c_right, "", "", d3), a(c_left, "", "", d4)}),
        research_cell(d4, r("train_body", "train_body_unlock2"), none,
            r("train_main_transformer", "train_main_transformer_unlock1"),
            {a(t_left, "train_body_unlock2"), a(v_t_b, "train_body_unlock2"),
                a(b_left, "train_main_transformer_unlock1"), a(t_right, d3), a(b_right, d3)}),
        // 15
        research_cell(d4, r("train_lighting", "train_lighting_unlock1"), none,
            r("train_chassis", "train_chassis_unlock5"),
            {a(t_left, "train_lighting_unlock1"), a(b_left, "train_chassis_unlock5"), a(t_right, "train_body_unlock2"),
                a(b_right, "train_main_transformer_unlock1")}),
        research_cell(d4, r("train_brake_cylinders", "train_brake_cylinders_unlock1"), none, none,
            {a(t_left, "train_brake_cylinders_unlock1"), a(b_long, "train_chassis_unlock5"),
                a(t_right, "train_lighting_unlock1")}),
        research_cell(d4, none, ry("train_damper", "train_damper_unlock1"), none,
            {a(t_long, "train_brake_cylinders_unlock1"), a(b_long, "train_chassis_unlock5"),
                y(c_left, "train_damper_unlock1")}),
        train_cell(blue, "train_transport4", d4,
            {a(t_left, d4, d5), a(b_left, d4, d5), a(t_right, "train_brake_cylinders_unlock1", d4),
                a(b_right, "train_chassis_unlock5", d4), y(c_right, "train_damper_unlock1", d4), a(c_right, "", "", d4),
                a(c_left, "", "", d5)}),
        research_cell(d5, r("train_electric_motor", "train_electric_motor_unlock3"), none,
            r("train_autonomous_generator", "train_autonomous_generator_unlock1"),
            {a(t_left, "train_electric_motor_unlock3"), a(v_t_b, "train_electric_motor_unlock3"),
                a(b_left, "train_autonomous_generator_unlock1"), a(t_right, d4), a(b_right, d4)}),
        // 20
        research_cell(d5, r("train_braking_resistor", "train_braking_resistor_unlock1"), none,
            r("train_emergency_power", "train_emergency_power_unlock1"),
            {a(t_left, "train_braking_resistor_unlock1"), a(b_left, "train_emergency_power_unlock1"),
                a(t_right, "train_electric_motor_unlock3"), a(b_right, "train_autonomous_generator_unlock1")}),
        research_cell(d5, r("train_brake_control", "train_brake_control_unlock1"), none,
            r("train_braking_system", "train_braking_system_unlock2"),
            {a(t_left, "train_brake_control_unlock1"), a(b_left, "train_braking_system_unlock2"),
                a(t_right, "train_braking_resistor_unlock1"), a(b_right, "train_emergency_power_unlock1")}),
        research_cell(d5, none, ry("train_wheelsets", "train_wheelsets_unlock2"), none,
            {a(t_long, "train_brake_control_unlock1"), a(b_long, "train_braking_system_unlock2"),
                y(c_left, "train_wheelsets_unlock2")}),
        research_cell(d5, none, ry("train_streamlined_body", "train_streamlined_body_unlock3"), none,
            {a(t_long, "train_brake_control_unlock1"), a(b_long, "train_braking_system_unlock2"),
                y(c_left, "train_streamlined_body_unlock3"), y(c_right, "train_wheelsets_unlock2")}),
        research_cell(d5, none, ry("train_chassis", "train_chassis_unlock6"), none,
            {a(t_long, "train_brake_control_unlock1"), a(b_long, "train_braking_system_unlock2"),
                y(c_left, "train_chassis_unlock6"), y(c_right, "train_streamlined_body_unlock3")}),
        // 25
        research_cell(d5, none, ry("train_impact_absorber", "train_impact_absorber_unlock1"), none,
            {a(t_long, "train_brake_control_unlock1"), a(b_long, "train_braking_system_unlock2"),
                y(c_left, "train_impact_absorber_unlock1"), y(c_right, "train_chassis_unlock6")}),
        train_cell(blue, "train_transport5", d5,
            {a(t_right, "train_brake_control_unlock1", d5), a(b_right, "train_braking_system_unlock2", d5),
                y(c_right, "train_impact_absorber_unlock1", d5), a(c_right, "", "", d5)}),
    };
}

// Folds in the same way as the local tree, but is yellow throughout and has no research in the
// centre row. Its centre pieces stand only in train cells and appear once a drawing is held, to
// join trains whose research has folded away.
design_tree make_world_tree()
{
    // One colour is enough here, so a single arrow helper and a single plate helper build the
    // whole tree.
    const auto a = [](auto... args) { return arrow(yellow, args...); };
    const auto r = [](std::string_view contract, std::string_view unlock) {
        return research(yellow, contract, unlock);
    };
    const std::nullopt_t none = std::nullopt;
    // The first stretch starts with a top row only, and the bottom row branches off in cell 3
    // through the vertical piece. In cell 4 the top row has no plate, so a long piece carries
    // train_electric_motor_unlock1 on, and the top right piece of train_transport8 names it again.
    // The bottom row ends there with train_air_suspension_unlock1. The last train has right pieces
    // only, since nothing follows it.
    return {
        // 1
        train_cell(yellow, "train_transport7", "", {a(t_left, "", d8), a(c_left, "", "", d8)}),
        research_cell(d8, r("train_chassis", "train_chassis_unlock1"), none, none,
            {a(t_right), a(t_left, "train_chassis_unlock1")}),
        research_cell(d8, r("train_electric_motor", "train_electric_motor_unlock1"), none,
            r("train_streamlined_body", "train_streamlined_body_unlock1"),
            {a(t_right, "train_chassis_unlock1"), a(t_left, "train_electric_motor_unlock1"),
                a(v_t_b, "train_electric_motor_unlock1"), a(b_left, "train_streamlined_body_unlock1")}),
        research_cell(d8, none, none, r("train_air_suspension", "train_air_suspension_unlock1"),
            {a(t_long, "train_electric_motor_unlock1"), a(b_right, "train_streamlined_body_unlock1"),
                a(b_left, "train_air_suspension_unlock1")}),
        // 5
        train_cell(yellow, "train_transport8", d8,
            {a(t_right, "train_electric_motor_unlock1", d8), a(b_right, "train_air_suspension_unlock1", d8),
                a(t_left, d8, d9), a(b_left, d8, d9), a(c_right, "", "", d8), a(c_left, d8, "", d9)}),
        research_cell(d9, r("train_streamlined_body", "train_streamlined_body_unlock2"), none,
            r("train_air_suspension", "train_air_suspension_unlock2"),
            {a(t_right, d8), a(b_right, d8), a(t_left, "train_streamlined_body_unlock2"),
                a(v_t_b, "train_streamlined_body_unlock2"), a(b_left, "train_air_suspension_unlock2")}),
        research_cell(d9, r("train_electric_motor", "train_electric_motor_unlock2"), none,
            r("train_chassis", "train_chassis_unlock4"),
            {a(t_right, "train_streamlined_body_unlock2"), a(b_right, "train_air_suspension_unlock2"),
                a(t_left, "train_electric_motor_unlock2"), a(b_left, "train_chassis_unlock4")}),
        train_cell(yellow, "train_transport9", d9,
            {a(t_right, "train_electric_motor_unlock2", d9), a(b_right, "train_chassis_unlock4", d9),
                a(t_left, d9, d10), a(b_left, d9, d10), a(c_right, d8, "", d9), a(c_left, d9, "", d10)}),
        research_cell(d10, r("train_damper", "train_damper_unlock1"), none,
            r("train_conditioners", "train_conditioners_unlock1"),
            {a(t_right, d9), a(b_right, d9), a(t_left, "train_damper_unlock1"),
                a(b_left, "train_conditioners_unlock1")}),
        // 10
        research_cell(d10, r("train_wheelsets", "train_wheelsets_unlock2"), none,
            r("train_radio_warning", "train_radio_warning_unlock1"),
            {a(t_right, "train_damper_unlock1"), a(b_right, "train_conditioners_unlock1"),
                a(t_left, "train_wheelsets_unlock2"), a(b_left, "train_radio_warning_unlock1")}),
        research_cell(d10, none, none, r("train_sleeps", "train_sleeps_unlock1"),
            {a(t_long, "train_wheelsets_unlock2"), a(b_right, "train_radio_warning_unlock1"),
                a(b_left, "train_sleeps_unlock1")}),
        research_cell(d10, r("train_streamlined_body", "train_streamlined_body_unlock3"), none,
            r("train_air_suspension", "train_air_suspension_unlock3"),
            {a(t_right, "train_wheelsets_unlock2"), a(b_right, "train_sleeps_unlock1"),
                a(t_left, "train_streamlined_body_unlock3"), a(v_t_b, "train_streamlined_body_unlock3"),
                a(b_left, "train_air_suspension_unlock3")}),
        research_cell(d10, r("train_chassis", "train_chassis_unlock6"), none,
            r("train_automatic_couplers", "train_automatic_couplers_unlock1"),
            {a(t_right, "train_streamlined_body_unlock3"), a(b_right, "train_air_suspension_unlock3"),
                a(t_left, "train_chassis_unlock6"), a(b_left, "train_automatic_couplers_unlock1")}),
        research_cell(d10, r("train_impact_absorber", "train_impact_absorber_unlock1"), none, none,
            {a(t_right, "train_chassis_unlock6"), a(b_long, "train_automatic_couplers_unlock1"),
                a(t_left, "train_impact_absorber_unlock1")}),
        // 15
        train_cell(yellow, "train_transport10", d10,
            {a(t_right, "train_impact_absorber_unlock1", d10), a(b_right, "train_automatic_couplers_unlock1", d10),
                a(c_right, d9, "", d10)}),
    };
}

bool is_end_piece(std::string_view arrow_type)
{
    // The right pieces are where an arrow arrives, and arrow_color_names gives them a picture of
    // their own. Left and long pieces share the other one.
    return arrow_type == t_right || arrow_type == b_right || arrow_type == c_right;
}

} // namespace

const design_tree& cells_info_local()
{
    // Built on the first call and kept until the program ends, so references and pointers to the
    // tree stay valid. The language makes this initialisation run once even when several threads
    // call at the same time. The views inside point to string literals, which live as long.
    static const design_tree tree = make_local_tree();
    return tree;
}

const design_tree& cells_info_world()
{
    // Built separately from the local tree, on its own first use.
    static const design_tree tree = make_world_tree();
    return tree;
}

// Any name but the two exact ones gives null, so callers have to check. The pointer refers to a
// static tree and must not be deleted.
const design_tree* all_cells_info(std::string_view tree)
{
    if (tree == "local")
        return &cells_info_local();
    if (tree == "world")
        return &cells_info_world();
    return nullptr;
}

// Picks the plate picture by layout and colour: research plates take the small pictures, train
// plates the big ones, so yellow in a train cell gives "item_big_yellow". A layout that is neither
// gives an empty name.
std::string_view plate_color_names(design_color color, std::string_view cell_layout)
{
    const bool is_research = cell_layout == research_cell_layout;
    if (!is_research && cell_layout != train_cell_layout)
        return "";
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out a colour added later.
    switch (color) {
    case blue: return is_research ? "item_min_blue" : "item_big_blue";
    case yellow: return is_research ? "item_min_yellow" : "item_big_yellow";
    case grey: return is_research ? "item_min_grey" : "item_big_grey";
    case green: return is_research ? "item_min_green" : "item_big_green";
    }
    // Reached only by a value outside the four colours.
    return "";
}

std::string_view arrow_color_names(design_color color, std::string_view arrow_type)
{
    // Green exists for plates but has no arrow picture, so it gives an empty name, as an unknown
    // arrow type does. Turning it away here lets the choices below treat whatever is neither blue
    // nor yellow as grey.
    if (std::ranges::find(arrow_types, arrow_type) == arrow_types.end() || color == green)
        return "";
    // The vertical piece has its own set of pictures and is settled before the horizontal ones.
    if (arrow_type == v_t_b)
        return color == blue ? "arrow_min_ver_blue" : color == yellow ? "arrow_min_ver_yellow" : "arrow_min_ver_grey";
    if (is_end_piece(arrow_type))
        return color == blue ? "arrow_min_blue_2" : color == yellow ? "arrow_min_yellow_2" : "arrow_min_grey_2";
    // Left and long pieces remain: a yellow centre long piece gives "arrow_min_yellow_1", while
    // the right piece of that row has already returned "arrow_min_yellow_2".
    return color == blue ? "arrow_min_blue_1" : color == yellow ? "arrow_min_yellow_1" : "arrow_min_grey_1";
}

} // namespace city::transport
