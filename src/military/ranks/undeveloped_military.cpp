/*
 * Shows the invitation to the military and wires its button by the player's room. The layout is
 * loaded first, since the texts and the picture go into its children. In the Tarvelund room the
 * button leads to the headquarters; elsewhere it is inactive, and a tap asks the delegate to
 * switch the room.
 */
#include "military/ranks/undeveloped_military.h"

#include "engine/military/military_ranks.h"
#include "engine/model/game.h"
#include "engine/platform/strings.h"
#include "military/military_utils.h"

namespace city::military {

void undeveloped_military::on_init_dialog()
{
    host().set_bevel_type(lumo_bevel_type_none);
    load_content("undeveloped_military");
    fill_texts();

    // Everybody starts with the first rank, so the second is the one to gain.
    if (const auto ranks = get_rank_quests(); ranks.size() > 1)
        child("rank_texture").set_texture_name(ranks[1]->image);

    // An inactive button still answers taps, through its second action, so both have to be set.
    child("headquarters_button")
        .set_active(game().room_id == vorn_city_tarvelund_room_id)
        .set_action([this] { headquarters_button_action(); })
        .set_unactive_action([this] { headquarters_button_unactive_action(); });
}

void undeveloped_military::fill_texts() const
{
    child("description_label")
        .set_caption(tr("*UndevelopedMilitaryDescription",
            "Grow Your military influence! Develop their military industry, to conduct military operations - "
            "and you get into the top best players Tarvelund!"));
    child("conduct_operations_label")
        .set_caption(tr("*UndevelopedMilitaryConductOperations", "Conduct military operations"));
    // With the fallback text this reads "(at least 1)".
    child("at_least_label").set_caption(fmt::format("({} 1)", tr("*CityMoreOrEqual", "at least")));
    // The points are read once, as the dialog opens: a balance of 250 shows as "x250".
    child("points_label").set_caption(fmt::format("x{}", game().get_resource(military_points_resource)));
    child("headquarters_label").set_caption(tr("*UndevelopedMilitaryGoToHeadquaters", "Go to headquaters"));
}

void undeveloped_military::headquarters_button_action() const
{
    military_objects::go_to_pentagon();
}

void undeveloped_military::headquarters_button_unactive_action() const
{
    // The delegate is optional: without one, the tap does nothing.
    if (undeveloped_military_delegate)
        undeveloped_military_delegate->switch_room();
}

} // namespace city::military
