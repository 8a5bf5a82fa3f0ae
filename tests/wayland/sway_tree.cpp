/*
 * Turns the JSON text of sway's tree into a flat list of windows. ViewsOf has Parser build a Json
 * value by recursive descent, with Value choosing by the first character and Array and Object
 * calling back into Value. Collect then walks that value and appends one SwayView for each node
 * whose app_id is a string. A syntax error inside the value makes the whole parse fail, so the
 * caller gets an empty list and not a partial one.
 */
#include "sway_tree.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

namespace tobr::testing {

namespace {

// Just enough JSON for sway's tree: objects, arrays, strings (the escapes sway writes), numbers,
// true, false and null.
struct Json {
    // Tells which of the fields below was filled. The others keep their defaults, so reading the
    // wrong one gives false, 0 or something empty.
    enum class Kind { Null, Boolean, Number, Text, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;

    // Gives nullptr for a missing key and also for a value that is no object, as its members are
    // empty. The pointer leads into this node and lives no longer than it.
    const Json* Member(const std::string& key) const
    {
        const auto it = members.find(key);
        return it == members.end() ? nullptr : &it->second;
    }
};

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    std::optional<Json> Value()
    {
        Blank();
        if (at_ >= text_.size())
            return std::nullopt;
        const char c = text_[at_];
        if (c == '{')
            return Object();
        if (c == '[')
            return Array();
        if (c == '"') {
            Json json{.kind = Json::Kind::Text};
            if (!Text(json.text))
                return std::nullopt;
            return json;
        }
        for (const auto& [word, json] :
             {std::pair{"true", Json{.kind = Json::Kind::Boolean, .boolean = true}},
              std::pair{"false", Json{.kind = Json::Kind::Boolean}}, std::pair{"null", Json{}}})
            if (text_.compare(at_, std::char_traits<char>::length(word), word) == 0) {
                at_ += std::char_traits<char>::length(word);
                return json;
            }
        // strtod leaves end behind the last character it used: for "1280," that is four characters
        // on, at the comma. An end that has not moved means no number, which is also how a stray ]
        // or } is refused.
        char* end = nullptr;
        const double number = std::strtod(text_.c_str() + at_, &end);
        if (end == text_.c_str() + at_)
            return std::nullopt;
        at_ = static_cast<size_t>(end - text_.c_str());
        return Json{.kind = Json::Kind::Number, .number = number};
    }

private:
    void Blank()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }

    bool Take(char c)
    {
        Blank();
        if (at_ >= text_.size() || text_[at_] != c)
            return false;
        ++at_;
        return true;
    }

    bool Text(std::string& out)
    {
        if (!Take('"'))
            return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\' && at_ < text_.size()) {
                // An escaped quote is taken here, so it cannot end the loop. Escapes not named
                // below, such as \" and \\, just lose their backslash.
                c = text_[at_++];
                if (c == 'n')
                    c = '\n';
                else if (c == 't')
                    c = '\t';
                else if (c == 'u')  // sway writes only control characters this way
                    at_ += 4, c = '?';
            }
            out.push_back(c);
        }
        return Take('"');
    }

    std::optional<Json> Array()
    {
        Json json{.kind = Json::Kind::Array};
        Take('[');
        // The loop wants a value first, so an empty array is settled here. For the same reason
        // [1,] fails: after the comma Value meets the bracket.
        if (Take(']'))
            return json;
        do {
            std::optional<Json> item = Value();
            if (!item)
                return std::nullopt;
            json.items.push_back(std::move(*item));
        } while (Take(','));
        return Take(']') ? std::optional<Json>(std::move(json)) : std::nullopt;
    }

    std::optional<Json> Object()
    {
        Json json{.kind = Json::Kind::Object};
        Take('{');
        if (Take('}'))
            return json;
        do {
            std::string key;
            Blank();
            if (!Text(key) || !Take(':'))
                return std::nullopt;
            std::optional<Json> value = Value();
            if (!value)
                return std::nullopt;
            // A key that comes twice keeps its last value.
            json.members[key] = std::move(*value);
        } while (Take(','));
        return Take('}') ? std::optional<Json>(std::move(json)) : std::nullopt;
    }

    // A reference and not a copy, so the text must outlive the parser.
    const std::string& text_;
    // The position shared by all methods. It moves forward past what was read and is not set back
    // on failure.
    size_t at_ = 0;
};

// A missing key and a value that is no number both give 0; fractions are cut off.
int Number(const Json& node, const std::string& key)
{
    const Json* value = node.Member(key);
    return value != nullptr ? static_cast<int>(value->number) : 0;
}

void Collect(const Json& node, std::vector<SwayView>& views)
{
    const Json* app_id = node.Member("app_id");
    if (app_id != nullptr && app_id->kind == Json::Kind::Text) {
        SwayView view;
        view.app_id = app_id->text;
        if (const Json* name = node.Member("name"))
            view.name = name->text;
        if (const Json* rect = node.Member("rect")) {
            const int x = Number(*rect, "x"), y = Number(*rect, "y");
            // sway gives a position and a size, RECT wants edges: x 1280 with width 640 becomes
            // left 1280 and right 1920.
            view.rect = RECT{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(x + Number(*rect, "width")),
                             static_cast<INT>(y + Number(*rect, "height"))};
        }
        view.focused = node.Member("focused") != nullptr && node.Member("focused")->boolean;
        view.visible = node.Member("visible") != nullptr && node.Member("visible")->boolean;
        view.fullscreen_mode = Number(node, "fullscreen_mode");
        views.push_back(std::move(view));
    }
    // Done for nodes without an app_id too, since windows sit below them. A parent comes before
    // its children, and tiled children before floating ones.
    for (const char* children : {"nodes", "floating_nodes"})
        if (const Json* list = node.Member(children))
            for (const Json& child : list->items)
                Collect(child, views);
}

}  // namespace

std::vector<SwayView> ViewsOf(const std::string& tree)
{
    std::vector<SwayView> views;
    Parser parser(tree);
    if (const std::optional<Json> root = parser.Value())
        Collect(*root, views);
    return views;
}

}  // namespace tobr::testing
