#pragma once

namespace city {
struct object_info;
}

namespace city::craft::craft_contract_utils {

struct contract_requirement {
    std::string required; ///< Empty when nothing but the level can be in the way.
    int level = 0;
};

contract_requirement get_required(const object_info& contract_info);
bool check_requires(const object_info& contract_info);

} // namespace city::craft::craft_contract_utils
