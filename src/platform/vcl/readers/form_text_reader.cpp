/*
 * Builds the tree of a window's text description by recursive descent over the lexer's tokens.
 * form() reads the one root through object(), whose body calls object() again for children and
 * property() and value() for the rest. Each grammar method starts with its construct's first token
 * in m_token and, on success, leaves there the first token after it. Faults are returned as
 * values, and the first one passes up through every caller and ends the parse.
 */
#include "form_text_reader.h"

#include "form_text_lexer.h"

#include <optional>

namespace vcl {

namespace {

// Keywords are case-insensitive, as everywhere in Pascal.
bool is_keyword(const FormToken& token, std::string_view keyword) {
    // Equal sizes are needed before the loop, which indexes both texts by the keyword's length.
    // Only the token is folded, so callers must pass keyword in lower case: "END" matches "end",
    // but nothing matches "End".
    if (token.kind != FormTokenKind::Identifier || token.text.size() != keyword.size())
        return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = token.text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != keyword[i])
            return false;
    }
    return true;
}

// Keywords are never names, so that a forgotten value, element or name is reported where it
// is missing rather than where the keyword it swallowed is missed.
bool is_name(const FormToken& token) {
    return token.kind == FormTokenKind::Identifier && !is_keyword(token, "end") &&
           !is_keyword(token, "object");
}

// Must list the same kinds that value() accepts, or list() would refuse a value that is valid
// elsewhere. A keyword passes here as an Identifier and is refused by value() itself.
bool starts_value(FormTokenKind kind) {
    switch (kind) {
    case FormTokenKind::Integer:
    case FormTokenKind::Identifier:
    case FormTokenKind::String:
    case FormTokenKind::OpenBracket:
    case FormTokenKind::OpenParen:
    case FormTokenKind::Bytes:
        return true;
    default:
        return false;
    }
}

std::string describe(const FormToken& token) {
    switch (token.kind) {
    case FormTokenKind::End:
        return "end of input";
    case FormTokenKind::Error:
        return "an error";
    case FormTokenKind::Identifier:
        return "'" + token.text + "'";
    case FormTokenKind::Integer:
        return "an integer";
    case FormTokenKind::String:
        return "a string";
    case FormTokenKind::Bytes:
        return "binary data";
    case FormTokenKind::Equals:
        return "'='";
    case FormTokenKind::Colon:
        return "':'";
    case FormTokenKind::Comma:
        return "','";
    case FormTokenKind::Plus:
        return "'+'";
    case FormTokenKind::OpenBracket:
        return "'['";
    case FormTokenKind::CloseBracket:
        return "']'";
    case FormTokenKind::OpenParen:
        return "'('";
    case FormTokenKind::CloseParen:
        return "')'";
    }
    return "a token";
}

// A recursive descent over the tokens, one token of look-ahead in m_token. Objects and lists
// count towards m_depth.
class Parser {
public:
    // The first token is read here, so form() can look at m_token at once.
    explicit Parser(std::string_view text) : m_lexer(text) { advance(); }

    ReadResult<FormNode> form();

private:
    ReadResult<FormNode> object();
    std::optional<ReadError> object_header(FormNode&);
    std::optional<ReadError> object_body(FormNode&);
    ReadResult<FormProperty> property();
    ReadResult<FormValue> value();
    ReadResult<FormValue> string_value();
    ReadResult<FormValue> set();
    ReadResult<FormValue> list();
    ReadResult<std::string> plain_name(std::string_view what);

    std::optional<ReadError> enter();
    std::optional<ReadError> expect(FormTokenKind, std::string_view what);
    ReadError unexpected(std::string_view expected) const;
    void advance() { m_token = m_lexer.next(); }

    FormLexer m_lexer;
    // The look-ahead. Methods move its text or bytes out, so advance() has to follow before either
    // is read again.
    FormToken m_token;
    // Levels now open. An error return leaves it raised, which does no harm because the parse ends
    // there.
    int m_depth = 0;
};

// Exactly one root is accepted; a second object after the last 'end' is a fault. The keyword is
// checked here because object_header() skips its first token without looking at it.
ReadResult<FormNode> Parser::form() {
    if (!is_keyword(m_token, "object"))
        return unexpected("'object'");
    auto root = object();
    if (root.is_error())
        return root;
    if (m_token.kind != FormTokenKind::End)
        return unexpected("end of input after the last 'end'");
    return root;
}

// Expects m_token to be the 'object' keyword. enter() comes before anything is consumed, so a
// nesting fault points at that keyword.
ReadResult<FormNode> Parser::object() {
    FormNode node;
    if (auto error = enter())
        return *error;
    if (auto error = object_header(node))
        return *error;
    if (auto error = object_body(node))
        return *error;
    --m_depth;
    return node;
}

// object Name: ClassName
std::optional<ReadError> Parser::object_header(FormNode& node) {
    // Taken before advance(), so it is the line of the keyword even when the name stands on a
    // later one.
    node.line = m_token.line;
    advance();
    auto name = plain_name("an object name");
    if (name.is_error())
        return name.error();
    node.name = name.release_value();
    if (auto error = expect(FormTokenKind::Colon, "':' after the object name"))
        return error;
    auto class_name = plain_name("a class name");
    if (class_name.is_error())
        return class_name.error();
    node.class_name = class_name.release_value();
    return std::nullopt;
}

// Properties and child objects in any order, up to and including the object's end.
std::optional<ReadError> Parser::object_body(FormNode& node) {
    // Both keywords reach the parser as identifiers, so they must be tested before the property
    // branch, or 'end' would be read as a property name. Each pass consumes tokens or returns.
    for (;;) {
        if (is_keyword(m_token, "end")) {
            advance();
            return std::nullopt;
        }
        if (is_keyword(m_token, "object")) {
            auto child = object();
            if (child.is_error())
                return child.error();
            node.children.push_back(child.release_value());
        } else if (m_token.kind == FormTokenKind::Identifier) {
            auto property = this->property();
            if (property.is_error())
                return property.error();
            node.properties.push_back(property.release_value());
        } else if (m_token.kind == FormTokenKind::End) {
            // The input's end does not show which object was left open, so the message gives its
            // name and first line. Of several open objects, the innermost is named.
            return ReadError{located(m_token.line, m_token.column,
                                     "object " + node.name + " of line " +
                                         std::to_string(node.line) + " has no 'end'")};
        } else {
            return unexpected("a property, 'object' or 'end'");
        }
    }
}

// The caller has ruled out the keywords. Dots in the name are allowed here, unlike in
// plain_name(), and a repeated name simply gives a second property.
ReadResult<FormProperty> Parser::property() {
    FormProperty property;
    property.name = std::move(m_token.text);
    property.line = m_token.line;
    advance();
    if (auto error = expect(FormTokenKind::Equals, "'=' after " + property.name))
        return *error;
    auto value = this->value();
    if (value.is_error())
        return value.error();
    property.value = value.release_value();
    return property;
}

// Kinds of a single token leave the switch for the shared advance(). Strings, sets and lists
// return directly because their methods have already moved past their last token; another
// advance() would lose the token that follows.
ReadResult<FormValue> Parser::value() {
    FormValue value;
    switch (m_token.kind) {
    case FormTokenKind::Integer:
        value.data = m_token.integer;
        break;
    case FormTokenKind::Identifier:
        if (!is_name(m_token))
            return unexpected("a value");
        value.data = FormIdentifier{std::move(m_token.text)};
        break;
    case FormTokenKind::Bytes:
        value.data = FormBytes{std::move(m_token.bytes)};
        break;
    case FormTokenKind::String:
        return string_value();
    case FormTokenKind::OpenBracket:
        return set();
    case FormTokenKind::OpenParen:
        return list();
    default:
        return unexpected("a value");
    }
    advance();
    return value;
}

// 'ab' + 'cd' gives one value, abcd. Only a '+' joins tokens: two String tokens in a row without
// it are separate items of a list.
ReadResult<FormValue> Parser::string_value() {
    std::string text = std::move(m_token.text);
    advance();
    while (m_token.kind == FormTokenKind::Plus) {
        advance();
        if (m_token.kind != FormTokenKind::String)
            return unexpected("a string after '+'");
        text += m_token.text;
        advance();
    }
    return FormValue{std::move(text)};
}

// [] gives an empty set. After a comma the loop asks for a name again, so [a,] fails at the
// bracket. Elements cannot nest, so no level is counted.
ReadResult<FormValue> Parser::set() {
    advance();
    FormSet set;
    if (m_token.kind != FormTokenKind::CloseBracket) {
        for (;;) {
            if (!is_name(m_token))
                return unexpected("a set element");
            set.elements.push_back(std::move(m_token.text));
            advance();
            if (m_token.kind == FormTokenKind::CloseBracket)
                break;
            if (auto error = expect(FormTokenKind::Comma, "',' or ']'"))
                return *error;
        }
    }
    advance();
    return FormValue{std::move(set)};
}

// Items follow one another without commas: (1 'a' (2)) holds three, the last a list that takes a
// level of its own.
ReadResult<FormValue> Parser::list() {
    if (auto error = enter())
        return *error;
    advance();
    FormList list;
    // The end of input starts no value, so an unclosed list fails here instead of looping.
    while (m_token.kind != FormTokenKind::CloseParen) {
        if (!starts_value(m_token.kind))
            return unexpected("a value or ')'");
        auto item = value();
        if (item.is_error())
            return item;
        list.items.push_back(item.release_value());
    }
    advance();
    --m_depth;
    return FormValue{std::move(list)};
}

// Object and class names are single identifiers, without dots.
ReadResult<std::string> Parser::plain_name(std::string_view what) {
    if (!is_name(m_token) || m_token.text.find('.') != std::string::npos)
        return unexpected(what);
    std::string name = std::move(m_token.text);
    advance();
    return name;
}

// Depth rises by one at a time, so testing for equality is enough: the 64th level opens and the
// 65th is refused. Each successful call needs one decrement when its construct closes.
std::optional<ReadError> Parser::enter() {
    if (m_depth == max_form_nesting)
        return ReadError{located(m_token.line, m_token.column,
                                 "objects and lists nest deeper than " +
                                     std::to_string(max_form_nesting) + " levels")};
    ++m_depth;
    return std::nullopt;
}

// On a mismatch the token stays in place, so the fault gives its position.
std::optional<ReadError> Parser::expect(FormTokenKind kind, std::string_view what) {
    if (m_token.kind != kind)
        return unexpected(what);
    advance();
    return std::nullopt;
}

// An Error token carries the lexer's own message in its text. It is passed on unchanged, since
// saying what the grammar expected would hide the real fault.
ReadError Parser::unexpected(std::string_view expected) const {
    if (m_token.kind == FormTokenKind::Error)
        return ReadError{m_token.text};
    return ReadError{located(m_token.line, m_token.column,
                             "expected " + std::string(expected) + ", got " + describe(m_token))};
}

} // namespace

// The tree owns its strings and bytes, so text need not outlive the call.
ReadResult<FormNode> read_form_text(std::string_view text) {
    return Parser(text).form();
}

} // namespace vcl
