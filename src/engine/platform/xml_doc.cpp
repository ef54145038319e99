/*
 * Turns a text into a tree of xml_node in one forward pass and refuses the whole text at the first
 * thing it cannot read. xml_doc hands the text to an xml_reader that lives only for that call;
 * read_document skips the prolog, reads the root element recursively and accepts it only if
 * nothing but comments, instructions and blanks follows. The steps share the cursor m_at, which
 * never passes the end of m_text, and a failure travels up as false or an empty optional. The
 * nodes own copies of their names and values, so the text may go once the document is built.
 */
#include "engine/platform/xml_doc.h"

#include <utf8.h>

namespace city {

namespace {
// The root is at depth 0, so an element at depth 256 is still read and one at 257 refuses the
// document. The limit bounds the recursion of read_element, and with it the stack.
constexpr int max_depth = 256;

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and pass unexamined. The cast matters
// because std::isalnum is undefined for a negative char.
bool is_name_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}
} // namespace

/// A strict reader of the well-formed documents that the engine's servers write.
class xml_reader {
public:
    explicit xml_reader(std::string_view text) : m_text(text) {}

    std::optional<xml_node> read_document()
    {
        if (!skip_prolog())
            return std::nullopt;
        xml_node root;
        if (!read_element(root, 0))
            return std::nullopt;
        // The result can be ignored: an unterminated comment leaves the cursor before the end, and
        // the next line then refuses the document.
        skip_misc();
        return m_at == m_text.size() ? std::optional(std::move(root)) : std::nullopt;
    }

private:
    bool starts(std::string_view piece) const { return m_text.substr(m_at).starts_with(piece); }

    void skip_blanks()
    {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }

    // Moves just behind the next occurrence of the marker; when there is none, the cursor stays
    // where it was.
    bool skip_past(std::string_view end)
    {
        const auto found = m_text.find(end, m_at);
        if (found == std::string_view::npos)
            return false;
        m_at = found + end.size();
        return true;
    }

    /// Comments, processing instructions and blanks.
    bool skip_misc()
    {
        for (;;) {
            skip_blanks();
            if (starts("<!--")) {
                if (!skip_past("-->"))
                    return false;
            } else if (starts("<?")) {
                if (!skip_past("?>"))
                    return false;
            } else {
                return true;
            }
        }
    }

    bool skip_prolog()
    {
        if (starts("\xEF\xBB\xBF"))
            m_at += 3;
        if (!skip_misc())
            return false;
        if (starts("<!DOCTYPE") && !skip_past(">"))
            return false;
        return skip_misc();
    }

    std::string read_name()
    {
        const std::size_t begin = m_at;
        while (m_at < m_text.size() && is_name_char(m_text[m_at]))
            ++m_at;
        return std::string(m_text.substr(begin, m_at - begin));
    }

    // Resolves entities into UTF-8. In "a&#65;b" the '&' is at 1 and the ';' at 5, so the entity
    // is "#65", code 65 adds 'A', and the loop goes on behind position 5 with 'b'. An unknown name
    // or a missing ';' gives no result, which fails the document.
    static std::optional<std::string> decode(std::string_view raw)
    {
        std::string result;
        for (std::size_t at = 0; at < raw.size(); ++at) {
            if (raw[at] != '&') {
                result += raw[at];
                continue;
            }
            const auto end = raw.find(';', at);
            if (end == std::string_view::npos)
                return std::nullopt;
            const std::string_view entity = raw.substr(at + 1, end - at - 1);
            if (entity == "amp")
                result += '&';
            else if (entity == "lt")
                result += '<';
            else if (entity == "gt")
                result += '>';
            else if (entity == "quot")
                result += '"';
            else if (entity == "apos")
                result += '\'';
            else if (entity.starts_with('#')) {
                const bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
                const std::string digits(entity.substr(hex ? 2 : 1));
                char* stop = nullptr;
                const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
                // Refuses "#" and "#x" without digits, trailing characters as in "12z", zero,
                // surrogates and codes above 0x10FFFF. A number too big for the type comes back
                // from std::strtoul as the largest value, so the range check catches it too.
                if (digits.empty() || *stop != '\0' || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    return std::nullopt;
                ::utf8::append(static_cast<char32_t>(code), std::back_inserter(result));
            } else
                return std::nullopt;
            at = end;
        }
        return result;
    }

    bool read_attributes(xml_node& node)
    {
        for (;;) {
            skip_blanks();
            if (m_at >= m_text.size())
                return false;
            if (m_text[m_at] == '>' || m_text[m_at] == '/')
                return true;
            std::string name = read_name();
            skip_blanks();
            if (name.empty() || m_at >= m_text.size() || m_text[m_at] != '=')
                return false;
            ++m_at;
            skip_blanks();
            if (m_at >= m_text.size() || (m_text[m_at] != '"' && m_text[m_at] != '\''))
                return false;
            const char quote = m_text[m_at++];
            const auto end = m_text.find(quote, m_at);
            if (end == std::string_view::npos)
                return false;
            auto value = decode(m_text.substr(m_at, end - m_at));
            if (!value)
                return false;
            // Repeated names are all kept in order, and get_attribute answers with the first.
            node.m_attributes.emplace_back(std::move(name), std::move(*value));
            m_at = end + 1;
        }
    }

    bool read_element(xml_node& node, int depth)
    {
        if (depth > max_depth || !starts("<"))
            return false;
        ++m_at;
        node.m_name = read_name();
        if (node.m_name.empty() || !read_attributes(node))
            return false;
        if (starts("/>")) {
            m_at += 2;
            return true;
        }
        ++m_at; // '>'
        for (;;) {
            // Jumping to the next '<' is what drops the text between tags. When none is left, the
            // element was never closed.
            const auto next = m_text.find('<', m_at);
            if (next == std::string_view::npos)
                return false;
            m_at = next;
            if (starts("<!--")) {
                if (!skip_past("-->"))
                    return false;
            } else if (starts("<![CDATA[")) {
                if (!skip_past("]]>"))
                    return false;
            } else if (starts("<?")) {
                if (!skip_past("?>"))
                    return false;
            } else if (starts("</")) {
                m_at += 2;
                const std::string closing = read_name();
                skip_blanks();
                // Tags must nest: in "<a><b></a>" the element "b" meets the closing "a" and the
                // whole document is refused.
                if (closing != node.m_name || !starts(">"))
                    return false;
                ++m_at;
                return true;
            } else {
                xml_node child;
                if (!read_element(child, depth + 1))
                    return false;
                node.m_children.push_back(std::move(child));
            }
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// Looks at direct children only, in document order. The pointer leads into m_children, so it is
// good only while this node is neither changed nor destroyed.
const xml_node* xml_node::find(std::string_view name) const
{
    for (const xml_node& child : m_children)
        if (child.m_name == name)
            return &child;
    return nullptr;
}

std::string xml_node::get_attribute(std::string_view name, std::string_view fallback) const
{
    for (const auto& [key, value] : m_attributes)
        if (key == name)
            return value;
    return std::string(fallback);
}

xml_doc::xml_doc(std::string_view text) : m_root(xml_reader(text).read_document()) {}

} // namespace city
