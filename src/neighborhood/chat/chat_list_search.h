#pragma once

#include "neighborhood/records/chat_records.h"

#include <algorithm>
#include <cstddef>

/// Positions in the chat's lists count from 1; 0 is none.
namespace city::neighborhood::chat_list_search {

template <class Test>
int find_oldest(const chat_message_list& list, Test test)
{
    for (std::size_t index = 0; index < list.messages.size(); ++index)
        if (test(list.messages[index]))
            return static_cast<int>(index) + 1;
    return 0;
}

template <class Test>
int find_newest(const chat_message_list& list, Test test)
{
    for (std::size_t index = list.messages.size(); index > 0; --index)
        if (test(list.messages[index - 1]))
            return static_cast<int>(index);
    return 0;
}

/// The counting rule: a record among the last `unread_message_count` takes one unread away with it.
inline void count_out(chat_message_list& list, int position)
{
    const int size = static_cast<int>(list.messages.size());
    if (size - list.unread_message_count < position)
        list.unread_message_count = std::max(0, list.unread_message_count - 1);
}

} // namespace city::neighborhood::chat_list_search
