/*
 * Looks up members of document nodes and dumps whole tables as text. The dumps share entries_of,
 * which turns a list or a mapping into keys and values, and text_of, which writes a single value.
 * key_list_printer holds the layout common to the log and console variants, which differ in where
 * a line goes and in the name they report.
 */
#include "core/city_tables.h"

namespace city::city_utils {
namespace {

bool is_table(json_view value)
{
    return value.is_object() || value.is_array();
}

std::string text_of(json_view value)
{
    // Text and numbers are written as they are; the rest, such as true or a nested table, as its
    // dump.
    return value.is_text() || value.is_number() ? value.text() : value.dump();
}

std::vector<std::pair<std::string, json_view>> entries_of(json_view table)
{
    std::vector<std::pair<std::string, json_view>> entries;
    // The key is the number of entries so far plus one, so the first element gets "1".
    for (const json_view element : table.elements())
        entries.emplace_back(to_text(entries.size() + 1), element);
    for (const auto& [key, value] : table.members())
        entries.emplace_back(key, value);
    return entries;
}

struct key_list_printer {
    std::string_view name;
    void (*write)(std::string_view line);

    void print(std::string_view heading, json_view table, int indent_level) const
    {
        if (!heading.empty())
            write(heading);
        if (!is_table(table))
            return write(fmt::format("[{}] invalid table", name));
        for (const auto& [key, value] : entries_of(table)) {
            // The inner braces take the width to which the empty text is padded: level 2 gives
            // four spaces. A negative level counts as 0, since fmt rejects a negative width.
            write(fmt::format(
                "{:{}}{}: {}", "", 2 * std::max(indent_level, 0), key, is_table(value) ? "" : text_of(value)));
            // The key's own line already heads the nested table, hence the empty heading.
            if (is_table(value))
                print("", value, indent_level + 1);
        }
    }
};

} // namespace

json_view get_yaml_val(json_view node, std::string_view name)
{
    // The nearest usable value wins: if the node holds false and the mapping it inherits from
    // holds 5, the answer is 5. The walk ends at the first node without "<<".
    for (; node; node = node["<<"])
        if (const json_view value = node[name]; value && json_value(value) != json_value(false))
            return value;
    return {};
}

void print_table(json_view table, const std::string& indent, std::optional<std::string_view> name)
{
    if (!is_table(table))
        return;
    vrblog("general", "{}{}{{", indent, name ? fmt::format("\"{}\" = ", *name) : "");
    for (const auto& [key, value] : entries_of(table)) {
        // Both branches come out four spaces deeper than the brace, nested tables by the longer
        // indent and plain values by the format. Only numbers go without quotes, so true is logged
        // as "true".
        if (is_table(value))
            print_table(value, indent + "    ", key);
        else
            vrblog(
                "general", "    {0}\"{1}\" = {3}{2}{3},", indent, key, text_of(value), value.is_number() ? "" : "\"");
    }
    vrblog("general", "{}}}", indent);
}

void verbose_table_print(std::string_view heading, json_view table, int indent_level)
{
    const key_list_printer printer{"verbose_table_print", [](std::string_view line) { vrblog("general", "{}", line); }};
    printer.print(heading, table, indent_level);
}

void table_print(std::string_view heading, json_view table, int indent_level)
{
    const key_list_printer printer{"table_print", [](std::string_view line) { conlog("{}", line); }};
    printer.print(heading, table, indent_level);
}

void vrblog_table(json_view table, std::optional<std::string_view> indent)
{
    // The recursive call below passes an indent and so always ends here: a nested table is logged
    // as one dump, not entry by entry.
    if (indent)
        return vrblog("general", "{}  val {}", *indent, text_of(table));
    for (const auto& [key, value] : entries_of(table)) {
        vrblog("general", "   key[{}] = ", key);
        vrblog_table(value, "    ");
    }
}

} // namespace city::city_utils
