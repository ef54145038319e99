#pragma once

#include "support/text.h"

#include <span>
#include <string>
#include <string_view>

/// The downloadable music samples. A sample's name is relative to "music/"; one that is not on the device yet is asked
/// for and skipped, never waited for.
namespace city::remote_music_player {

struct association {
    std::string_view key;
    std::string_view sample;
};

/// Key to sample. The empty text stands for no key, and has no row.
using association_table = std::span<const association>;

/// Each is true when the sample started.
bool play_remote_sample(std::string_view sample);
bool play_remote_sample_loop(std::string_view sample);
bool play_sample_association_impl(std::string_view key, association_table table);

/// There is one loop, and its owner is named by an abbreviation. A window keeps what this returns (the abbreviation
/// when the loop started, else the empty text) and hands it back when it closes. In place of a loop that does not
/// start or stop, the standard window sounds play.
std::string play_sample_loop_association_impl(std::string_view key, association_table table, std::string_view own);
/// The empty text when the loop was stopped, else `held`.
std::string stop_sample_loop_association_impl(std::string_view held, std::string_view own);

} // namespace city::remote_music_player
