#include "neighborhood/chat/censure_filter.h"

#include "engine/platform/emoji.h"
#include "support/utf8.h"

namespace city::neighborhood::censure_filter {
namespace {

/// One letter of a word, as writers put it: both cases, look-alikes of the other alphabet and of its own, digits.
struct letter_set {
    char32_t letter = 0;
    std::string_view characters;
};

// clang-format off
constexpr letter_set letter_sets[] = {
    {U'а', "аАaA@"},   {U'б', "бБ6b"},     {U'в', "вВvVB"},    {U'г', "гГgGr"},
    {U'д', "дДdD"},    {U'е', "еЕёЁeE3"},  {U'ж', "жЖ"},       {U'з', "зЗ3zZ"},
    {U'и', "иИuUiI"},  {U'й', "йЙuUiIyY"}, {U'к', "кКkK"},     {U'л', "лЛlL"},
    {U'м', "мМmM"},    {U'н', "нНHhnN"},   {U'о', "оОoO0"},    {U'п', "пПpPn"},
    {U'р', "рРpPrR"},  {U'с', "сСcCsS"},   {U'т', "тТtTm"},    {U'у', "уУyYuU"},
    {U'х', "хХxXhH"},  {U'ц', "цЦ"},       {U'ч', "чЧ4"},      {U'ш', "шШwW"},
    {U'щ', "щЩ"},      {U'ъ', "ъЪ'"},      {U'ы', "ыЫ"},       {U'ь', "ьЬ'b"},
    {U'э', "эЭeE"},    {U'ю', "юЮ"},       {U'я', "яЯ"},
    {U'f', "fFфФ"},    {U'u', "uUуУ"},     {U'c', "cCсСkK"},   {U'k', "kKкК"},
    {U's', "sSсС5$"},  {U'h', "hHхХнН"},   {U'i', "iIиИ1!l"},  {U't', "tTтТ7"},
};
// clang-format on

/// A word of the list. "|" joins two letters that must stand side by side; between all others separators may stand.
/// Longer forms come before the shorter ones that begin them, so that the whole word is masked.
constexpr std::string_view words[] = {
    "распиздяй",
    "долбоеб",
    "пиздец",
    "пизда",
    "пидор",
    "блядь",
    "б|ля",
    "мудак",
    "гандон",
    "залупа",
    "шлюха",
    "ебать",
    "хуйня",
    "хуй",
    "сука",
    "fuck",
    "s|hit",
};

struct pattern_letter {
    std::vector<std::string> characters;
    bool separators_before = false;
};

using pattern = std::vector<pattern_letter>;

char32_t decode(std::string_view character)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(character.data());
    if (character.size() == 1)
        return bytes[0];
    if (character.size() == 2)
        return ((bytes[0] & 0x1Fu) << 6) | (bytes[1] & 0x3Fu);
    if (character.size() == 3)
        return ((bytes[0] & 0x0Fu) << 12) | ((bytes[1] & 0x3Fu) << 6) | (bytes[2] & 0x3Fu);
    return 0;
}

std::vector<pattern> build_patterns()
{
    std::vector<pattern> patterns;
    for (const std::string_view word : words) {
        pattern letters;
        bool is_joined = false;
        for (const std::string& character : utf8::characters(word)) {
            if (character == "|") {
                is_joined = true;
                continue;
            }
            const char32_t letter = decode(character);
            const auto* set = std::ranges::find(letter_sets, letter, &letter_set::letter);
            letters.push_back(
                {set == std::end(letter_sets) ? std::vector{character} : utf8::characters(set->characters),
                    !letters.empty() && !is_joined});
            is_joined = false;
        }
        patterns.push_back(std::move(letters));
    }
    return patterns;
}

const std::vector<pattern>& patterns()
{
    static const std::vector<pattern> built = build_patterns();
    return built;
}

/// Unicode's white space: a no-break or an ideographic space parts the letters as well as a blank does.
bool is_white_space(char32_t code)
{
    return (code >= 0x09 && code <= 0x0D) || code == 0x20 || code == 0x85 || code == 0xA0 || code == 0x1680 ||
        (code >= 0x2000 && code <= 0x200A) || code == 0x2028 || code == 0x2029 || code == 0x202F || code == 0x205F ||
        code == 0x3000;
}

bool is_separator(std::string_view character)
{
    return character == "_" || character == "*" || is_white_space(decode(character));
}

/// The index after the match's last letter, or 0 when the pattern does not match at `start`.
std::size_t match_at(const std::vector<std::string>& text, std::size_t start, const pattern& letters)
{
    std::size_t at = start;
    for (const pattern_letter& letter : letters) {
        if (letter.separators_before)
            while (at < text.size() && is_separator(text[at]))
                ++at;
        if (at >= text.size() || std::ranges::find(letter.characters, text[at]) == letter.characters.end())
            return 0;
        ++at;
    }
    return at;
}

} // namespace

std::string censure(std::string_view text)
{
    // Each pattern reads the text as the patterns before it left it, and writes it anew in one pass.
    std::vector<std::string> working = utf8::characters(text);
    std::vector<std::string> next;
    for (const pattern& letters : patterns()) {
        next.clear();
        next.reserve(working.size());
        for (std::size_t at = 0; at < working.size();) {
            const std::size_t end = match_at(working, at, letters);
            if (end == 0) {
                next.push_back(std::move(working[at++]));
                continue;
            }
            std::string matched;
            for (std::size_t index = at; index < end; ++index)
                matched += working[index];
            next.insert(next.end(), static_cast<std::size_t>(emoji::len(matched)), "*");
            at = end;
        }
        std::swap(working, next);
    }
    std::string result;
    for (const std::string& character : working)
        result += character;
    return result;
}

} // namespace city::neighborhood::censure_filter
