#include "engine/workshops/toy_product.h"

#include "engine/log.h"
#include "engine/model/object_states.h"

namespace city {

toy_product_info::toy_product_info(json_view source)
    : produce_item(source["produce_item"].text()), shop_small_image_path(source["shop_small_image_path"].text()),
      consume_items(source["consume_items"].texts())
{
    for (const auto& [tag, names] : source["required_conditions"].members()) {
        std::vector<vorn_object_state> states;
        for (const std::string& name : names.texts()) {
            if (const auto state = object_state_by_name(name))
                states.push_back(*state);
            else
                warnlog("[toy_product_info] unknown object state {} for {}", name, tag);
        }
        required_conditions.emplace_back(std::string(tag), std::move(states));
    }
}

} // namespace city
