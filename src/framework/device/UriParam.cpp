/*
 * Splits the query parameters once, at construction, into an ordered list that the getters search
 * or copy. The path is cut afresh from the kept text at each call.
 */
#include "framework/device/UriParam.h"

#include <algorithm>

namespace {

std::vector<std::pair<std::string, std::string>> ParseParams(std::string_view uri) {
    std::vector<std::pair<std::string, std::string>> params;
    size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop; "<=" still admits an empty piece
    // after a trailing separator.
    while (start <= uri.size()) {
        size_t end = uri.find_first_of("?&", start);
        if (end == std::string_view::npos) end = uri.size();
        const std::string_view piece = uri.substr(start, end - start);
        start = end + 1;

        const size_t eq = piece.find('=');
        // "flag" and "a=b=c" are both dropped here, while "a=" is kept with an empty value.
        if (eq == std::string_view::npos || piece.find('=', eq + 1) != std::string_view::npos) continue;
        std::string key(piece.substr(0, eq));
        const bool seen = std::any_of(params.begin(), params.end(), [&](const auto& p) { return p.first == key; });
        if (!seen) params.emplace_back(std::move(key), std::string(piece.substr(eq + 1)));
    }
    return params;
}

}  // namespace

// Members are initialised in declaration order, so _uri already holds the text when ParseParams
// reads it.
UriParam::UriParam(std::string uri) : _uri(std::move(uri)), dic_params(ParseParams(_uri)) {}

std::string UriParam::Path() const {
    std::string_view rest = _uri;
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (const size_t schemeEnd = rest.find("://"); schemeEnd != std::string_view::npos) {
        rest.remove_prefix(schemeEnd + 3);
        const size_t pathStart = rest.find('/');
        rest = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);
    } else if (const size_t colon = rest.find(':'); colon != std::string_view::npos && rest.find('/') > colon) {
        // Reached only when the colon precedes any slash, so "a/b:c" stays whole.
        rest.remove_prefix(colon + 1);  // "scheme:path" without an authority
    }
    return rest.empty() ? std::string("/") : std::string(rest);
}

std::optional<std::string> UriParam::GetQueryParam(std::string_view key) const {
    // A piece such as "=v" is stored under an empty key, so the key list can show one that this
    // lookup declines.
    if (key.empty()) return std::nullopt;
    for (const auto& [k, v] : dic_params) {
        if (k == key) return v;
    }
    return std::nullopt;
}

std::vector<std::string> UriParam::GetQeuryKeys() const {
    std::vector<std::string> keys;
    keys.reserve(dic_params.size());
    for (const auto& [k, v] : dic_params) keys.push_back(k);
    return keys;
}

std::vector<std::string> UriParam::GetQeuryValues() const {
    std::vector<std::string> values;
    values.reserve(dic_params.size());
    for (const auto& [k, v] : dic_params) values.push_back(v);
    return values;
}
