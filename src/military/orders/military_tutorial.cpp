#include "military/orders/military_tutorial.h"

#include "engine/log.h"

namespace city::military {
namespace {

constexpr vorn_quest_id second_tutorial_step = 56008;
constexpr vorn_quest_id handing_over_step = 56017;
constexpr vorn_quest_id taking_over_step = 56004;

/// A step is hidden as it ends, and also where a refusal or a state takes its start back: only an end hands over.
bool is_completed(vorn_quest_id id)
{
    const tutorial_quest* step = tutorial().get_quest_by(id);
    return step && step->completed;
}

} // namespace

bool is_first_tutor_active()
{
    return is_tutorial_mode() && !is_second_tutor_active();
}

bool is_second_tutor_active()
{
    const tutorial_quest* step = tutorial().get_quest_by(second_tutorial_step);
    return is_tutorial_mode() && step && (step->started || step->completed);
}

bool is_tutors_completed()
{
    return tutorial().is_military_tutors_completed();
}

void military_tutorial_custom_script::custom_hide()
{
    if (quest_id == 0)
        errlog("[{}] error: can't get quest id ", module_name());
    else if (quest_id == handing_over_step && is_completed(handing_over_step))
        tutorial().start_tutorial_quest(taking_over_step, true, true);
}

} // namespace city::military
