// The chat's records, as they are built from what the server sends and from what the player writes.

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/chat_client.h"
#include "engine/platform/checksums.h"
#include "neighborhood/chat/chat_manager.h"

namespace city::neighborhood {

// Builds a record from one server response. A null response is the one case that gives nullopt;
// text that cannot be decoded still gives a record, so callers must be ready for an empty text.
std::optional<chat_message> chat_manager::create_message(const chat_extension_response* response) const
{
    if (!response) {
        errlog("missing message_data");
        return std::nullopt;
    }
    namespace key = extension_messages;
    vrblog("chat", "[chat_manager] message {}", response->command);
    const chat_extension_params& params = response->params;
    // The gap between the server's clock and the chat's. It is added to created_at and to a real
    // expire_at, while server_time stays as sent because the lists are ordered and compared by it.
    const double offset = get_chat_time_offset();
    const auto integer = [&params](std::string_view name) { return static_cast<int>(params.get_integer(name)); };

    chat_message message;
    message.user_id = params.get_string(key::USER_NAME);
    const std::string encoded = params.get_string(key::KEY_MESSAGE);
    // With encoding on, bytes that are not base64 are logged and become an empty text, so the
    // type, counters and times of the message still get through.
    if (m_use_data_encoding) {
        const std::optional<std::string> decoded = base64_decode(encoded);
        if (!decoded)
            errlog("[chat_manager] the text of a message of type {} is not base64",
                params.get_integer(key::KEY_CHAT_MESSAGE_TYPE));
        message.text = decoded.value_or("");
    } else {
        message.text = encoded;
    }
    message.type = integer(key::KEY_CHAT_MESSAGE_TYPE);
    message.server_time = static_cast<double>(params.get_long(key::TIME));
    message.created_at = message.server_time + offset;
    message.count = integer(key::COUNT);
    message.current = integer(key::CURRENT);
    message.item_id = static_cast<object_type_id>(params.get_integer(key::ITEM_ID));
    message.rmid = params.get_integer(key::RMID);
    message.decision = params.get_string(key::DECISION);
    message.offline = params.get_boolean(key::OFFLINE);
    // Zero or less on the wire means no expiry, and that must be settled before the offset is
    // added: with an offset of 200, 5000 becomes 5200, but -1 would become 199 and pass for a real
    // time. The raw value, -1 included, is kept in message_expire_server_time.
    const auto wire_expire_at = static_cast<double>(params.get_long(key::EXPIRE_AT));
    message.expire_at = wire_expire_at <= 0 ? 0 : wire_expire_at + offset;
    message.message_expire_server_time = wire_expire_at;
    message.population = params.get_long(key::POPULATION);
    message.level = integer(key::LEVEL);
    message.role = integer(key::ROLE);
    message.old_role = integer(key::OLD_ROLE);
    // The clan's settings count as carried only where the message has them: one that brings the access type alone
    // leaves the rest of the record as it was.
    const auto carried_text = [&params](std::string_view name) {
        return params.has(name) ? std::optional(params.get_string(name)) : std::nullopt;
    };
    const auto carried_integer = [&params, &integer](std::string_view name) {
        return params.has(name) ? std::optional(integer(name)) : std::nullopt;
    };
    message.description = carried_text(key::DESCRIPTION);
    message.min_level = carried_integer(key::MIN_LEVEL);
    message.country = carried_text(key::COUNTRY);
    message.emblem = carried_text(key::EMBLEM);
    message.access_type = carried_integer(key::ACCESS_TYPE);
    message.updated_time = params.get_string(key::UPDATED_TIME);
    message.neighborhood_exp = params.get_long(key::NEIGHBORHOOD_EXP);
    message.neighborhood_level = integer(key::NEIGHBORHOOD_LEVEL);
    message.position_x = integer(key::POS_X);
    message.position_y = integer(key::POS_Y);
    message.game_room_id = integer(key::GAME_ROOM_ID);
    message.neighborhood_id = params.get_string(key::KEY_NEIGHBORHOOD_ID);
    message.room_id = integer(key::ROOM_ID);
    message.from_user_id = params.get_string(key::FROM_USER_ID);
    message.chest_bank_number = integer(key::ND_CHEST_NUMBER);
    message.chest_bank_points = integer(key::ND_CHEST_POINTS);
    return message;
}

// Builds a record of the player's own from the server clock and the same offset, so it sorts among
// received ones. No rmid is assigned here, which is how a local help request differs from one that
// carries the server's id.
chat_message chat_manager::create_local_text_message(int type, std::string_view text) const
{
    chat_message message;
    message.user_id = game().user_id;
    message.text = text;
    message.type = type;
    message.server_time = static_cast<double>(game().get_server_time_msec());
    message.created_at = message.server_time + get_chat_time_offset();
    // A help request starts with nothing given. Without a config its count is 0, and
    // check_and_update_material_request_message then refuses each gift, since 0 given already
    // reaches 0 wanted.
    if (type == message_types::help_request) {
        const clans_config* config = get_clans_config();
        message.count = config ? config->material_per_request : 0;
        message.current = 0;
    }
    return message;
}

} // namespace city::neighborhood
