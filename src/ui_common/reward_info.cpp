/*
 * Answers how a reward is to be shown: whether it has a count, needs an explanation or is built at
 * once, and which picture stands for it. The answers come from the fields of its object info,
 * which find_reward_info looks up by type name.
 */
#include "ui_common/reward_info.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"

namespace city {

const object_info* find_reward_info(std::string_view type_name)
{
    // The result is a pointer and may be null, while the functions below take a reference, so
    // check it first.
    return framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
}

bool is_counted_reward(const object_info& info)
{
    return info.is_material || info.is_pseudo || info.shop_department == "act_of_expanding";
}

bool is_plain_reward(const object_info& info)
{
    return info.is_material || info.type_name == "exp" || info.type_name == "coins" || info.type_name == "gold";
}

namespace {

struct reward_placement_info {
    // Built by facet() from the object's JSON source.
    explicit reward_placement_info(json_view source) : create(source["create"].flag()) {}

    bool create;
};

} // namespace

bool is_built_house(const object_info& info)
{
    // The facet is asked for only when the department is "houses".
    return info.shop_department == "houses" && info.facet<reward_placement_info>().create;
}

bool is_image_name(std::string_view name)
{
    return !name.empty() && name != "_v1";
}

// With shop_image_path "_v1" and image_path "house", one message is logged and "house" is
// returned. If both are unusable, two are logged and icon_name is returned unchecked, so the
// result can be empty.
std::string generate_texture_name_by_info(const object_info& info, const image_fallback_log& log)
{
    const auto accepts = [&](std::string_view member, const std::string& name) {
        if (is_image_name(name))
            return true;
        const std::string message = fmt::format("wrong {} \"{}\" of type {}", member, name, info.type_name);
        // An empty log function, the default, sends the message to the verbose log.
        log ? log(message) : vrblog("dialogs", "{}", message);
        return false;
    };
    if (accepts("shop_image_path", info.shop_image_path))
        return info.shop_image_path;
    return accepts("image_path", info.image_path) ? info.image_path : info.icon_name;
}

} // namespace city
