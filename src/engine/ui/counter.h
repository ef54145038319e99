#pragma once

#include "engine/ui/widget.h"

/// The small round badge with a number that buttons wear.
namespace city {

enum class counter_corner { left_top, right_top };
enum class counter_widget_gui_type { red, green };

/// Tagged "counter", in that corner of the holder. It shows only while its value is above 0.
widget create_counter(const widget& holder, counter_corner corner, counter_widget_gui_type look);
void set_value_for_simple_counter(const widget& counter, amount value);
/// "current/total", shown while the total is above 0.
void set_value_for_interval_counter(const widget& counter, amount current, amount total);

} // namespace city
