/*
 * Makes a bare quest with default fields and fills in its level and predecessors from JSON text.
 */
#include "engine/quests/quest_requires.h"

#include "engine/log.h"

namespace city {

std::unique_ptr<vorn_quest> make_requires_quest(vorn_quest_id id, std::string_view tag)
{
    auto quest = std::make_unique<vorn_quest>(id, json_view());
    quest->internal_name = std::string(tag);
    return quest;
}

bool load_requires_from_yaml(std::string_view text, vorn_quest& quest)
{
    const std::optional<json_value> parsed = json_value::parse(text);
    // Besides an object, only the exact text "null" is accepted. Everything is checked before the
    // first write, so a refusal leaves the quest unchanged.
    if (!parsed || !(parsed->view().is_object() || text == "null")) {
        errlog("[quests] cannot load the requirements of '{}': {}", quest.internal_name, text);
        return false;
    }
    const json_view source = parsed->view();
    quest.level = source["level"].small();
    quest.after = source["after"].integers();
    return true;
}

} // namespace city
