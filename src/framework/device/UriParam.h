#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A query-string reader over a URI text. The parameters are cut from the whole text at every '?' and '&'; a
// piece with exactly one '=' is a key and its value (taken as written, no percent-decoding), any other piece is
// skipped. Keys keep the order of their first appearance.
class UriParam {
public:
    explicit UriParam(std::string uri);

    // The path part of the URI: after the scheme and authority, before any query or fragment; "/" when the URI
    // names none.
    std::string Path() const;
    const std::string& UriString() const { return _uri; }
    const std::string& ToString() const { return _uri; }

    // For a key that occurs more than once the first occurrence wins, so a parameter appended later to a link
    // cannot override one the link already carries. An empty key answers std::nullopt.
    std::optional<std::string> GetQueryParam(std::string_view key) const;
    std::vector<std::string> GetQeuryKeys() const;
    std::vector<std::string> GetQeuryValues() const;

private:
    std::string _uri;
    std::vector<std::pair<std::string, std::string>> dic_params;
};
