/*
 * Parses text as a stream of events and counts the open arrays and objects, building no value; an
 * event that answers false ends the parse.
 */
#include "engine/system/JsonDepth.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCheck(int maxDepth) : _maxDepth(maxDepth) {}
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    // Counts first, then compares: with a limit of 2, [[1]] passes, while the third bracket of
    // [[[1]]] makes 3 and stops the parse.
    bool start_object(std::size_t) override { return ++_depth <= _maxDepth; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return --_depth, true; }
    bool start_array(std::size_t) override { return ++_depth <= _maxDepth; }
    bool end_array() override { return --_depth, true; }
    // Malformed text gives the same false as text that is too deep.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int _maxDepth;
    int _depth = 0;
};

}  // namespace

bool JsonNestsWithin(std::string_view text, int maxDepth) {
    DepthCheck check(maxDepth);
    // The final true asks for strict parsing: anything but whitespace after the first value fails.
    return nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true);
}

}  // namespace engine
