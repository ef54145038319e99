/*
 * Gives access to the configured purchase promotions and holds the gifts of the last payment until
 * they are replaced or cleared. The promotions are read from the city data through `config()`,
 * while the gifts are set from outside, so the two share nothing but the component.
 */
#include "engine/offers/purchase_promotions.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

struct promotions_config {
    static constexpr std::string_view section = "purchase_promotions";
    explicit promotions_config(json_view source) : ruby_action(source["ruby_action"]), drum_bonus(source["drum_bonus"])
    {
    }

    purchase_promotion ruby_action;
    purchase_promotion drum_bonus;
};

// Null when the city data has no such section, so the getters below check it before they take an
// address.
const promotions_config* config()
{
    return framework().object_factory().config<promotions_config>();
}

} // namespace

std::vector<reward_item> read_reward_items(json_view list)
{
    std::vector<reward_item> items;
    for (json_view entry : list.elements())
        items.push_back({entry["name"].text(), entry["quantity"].integer()});
    return items;
}

purchase_promotion::purchase_promotion(json_view source) : m_is_running(source["running"].flag())
{
    // The running flag and the gifts are independent: gifts are read, and answered by key, for a
    // promotion that does not run as well.
    for (const auto& [key, rewards] : source["rewards"].members())
        m_rewards[std::string(key)] = read_reward_items(rewards);
}

std::vector<reward_item> purchase_promotion::get_in_app_purchaser_reward(std::string_view key) const
{
    const auto found = m_rewards.find(key);
    return found == m_rewards.end() ? std::vector<reward_item>{} : found->second;
}

// The pointer leads into the configuration object, which the object factory owns; callers do not
// free it.
const purchase_promotion* purchase_promotions::get_ruby_action() const
{
    return config() ? &config()->ruby_action : nullptr;
}

const purchase_promotion* purchase_promotions::get_drum_bonus_action() const
{
    return config() ? &config()->drum_bonus : nullptr;
}

purchase_promotions* find_purchase_promotions()
{
    return framework().find_component<purchase_promotions>();
}

void register_purchase_promotions(engine& host)
{
    host.add_component<purchase_promotions>();
    // The key is not checked here: the box opens for a key without gifts too.
    host.dialogs().add_opener(
        "purchase_gifts_info", {text_key("key", "KEY").required()}, [](const command_params& arguments) {
            show_dialog(purchase_reward_info_box, purchase_reward_info_params{arguments.text("key")});
        });
}

} // namespace city
