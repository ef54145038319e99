/*
 * Converts goal pictures and reward maps between JSON lists and their structs. The readers and
 * writers mirror each other and keep list order, which matters because pictures nest by position
 * and callers take the first reward as the main one.
 */
#include "neighborhood/quests/order_json.h"

namespace city::neighborhood::order_json {

std::vector<goal_image> read_images(json_view images)
{
    std::vector<goal_image> result;
    // A picture lacking either text is still added, so the later ones keep their depth in the
    // nesting.
    for (const json_view image : images.elements())
        result.push_back({image["t"].as_text(), image["n"].as_text()});
    return result;
}

json_value write_images(const std::vector<goal_image>& images)
{
    json_value written = json_value::array();
    for (const goal_image& image : images) {
        json_value entry = json_value::object();
        entry.set_present("t", image.t);
        entry.set_present("n", image.n);
        written.push(std::move(entry));
    }
    return written;
}

std::vector<order_reward> read_rewards(json_view rewards)
{
    std::vector<order_reward> result;
    for (const json_view reward : rewards.elements())
        result.push_back(reward.amounts());
    return result;
}

json_value write_rewards(const std::vector<order_reward>& rewards)
{
    json_value written = json_value::array();
    for (const order_reward& reward : rewards) {
        json_value entry = json_value::object();
        for (const auto& [type_id, quantity] : reward)
            entry.set(type_id, quantity);
        // An empty reward is written as an empty object, so the rewards after it keep their
        // positions.
        written.push(std::move(entry));
    }
    return written;
}

} // namespace city::neighborhood::order_json
