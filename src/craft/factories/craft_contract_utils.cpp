#include "craft/factories/craft_contract_utils.h"

#include "engine/model/misc_functions.h"
#include "engine/model/object_info.h"

namespace city::craft::craft_contract_utils {

contract_requirement get_required(const object_info& contract_info)
{
    return {misc_functions::check_requires_and_return_required(contract_info), contract_info.level};
}

bool check_requires(const object_info& contract_info)
{
    return misc_functions::check_requires(contract_info);
}

} // namespace city::craft::craft_contract_utils
