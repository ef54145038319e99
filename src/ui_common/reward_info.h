#pragma once

#include "engine/ui/widget.h"

#include <functional>
#include <string>
#include <string_view>

namespace city {

struct object_info;

/// Among the object infos, and then the surrogates.
const object_info* find_reward_info(std::string_view type_name);

/// A material, a pseudo item or an expansion permit: shown with its quantity, which a building is not.
bool is_counted_reward(const object_info& info);
/// Money, experience or a material: there is nothing to tell about it, so its cell has no information button.
bool is_plain_reward(const object_info& info);

/// A house that the reward builds at once (its `create`), rather than stores: it is shown without a count.
bool is_built_house(const object_info& info);

/// Not empty, and more than a version suffix.
bool is_image_name(std::string_view name);

using image_fallback_log = std::function<void(const std::string& message)>;

/// The shop picture, else the field picture, else the icon, whatever that is. Each fallback is logged, verbosely unless
/// the caller says how.
std::string generate_texture_name_by_info(const object_info& info, const image_fallback_log& log = {});

} // namespace city
