/*
 * Checks how a UriParam takes the path, keys and values out of a URI while keeping its original
 * text. Keys and values are parallel lists: the same position in both belongs to one parameter.
 */
#include "framework/device/UriParam.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using Strings = std::vector<std::string>;

TEST(UriParam, PiecesWithExactlyOneEqualsSignBecomeParameters) {
    struct Case {
        std::string uri;
        Strings keys, values;
    };
    // A piece with no equals sign ("c") or with two ("k=a=b") is dropped whole, but an empty key
    // or an empty value is kept.
    for (const auto& [uri, keys, values] : std::initializer_list<Case>{
             {"https://example.com/event/page?a=1&b=2&c", {"a", "b"}, {"1", "2"}},
             {"https://example.com/?x=&=y", {"x", ""}, {"", "y"}},
             {"https://example.com/?k=a=b&ok=1", {"ok"}, {"1"}},
             {"https://example.com/?a=1?b=2", {"a", "b"}, {"1", "2"}},  // every '?' splits too
             {"https://example.com/?&&a=1&", {"a"}, {"1"}},
             {"https://example.com/path", {}, {}},
             {"", {}, {}},
         }) {
        const UriParam param(uri);
        EXPECT_EQ(param.GetQeuryKeys(), keys) << uri;
        EXPECT_EQ(param.GetQeuryValues(), values) << uri;
    }
}

TEST(UriParam, LooksUpValues) {
    const UriParam param("https://example.com/promo?id=7&ref=mail&id=8&empty=");
    EXPECT_EQ(param.GetQueryParam("id"), "7");  // the first occurrence wins
    EXPECT_EQ(param.GetQueryParam("ref"), "mail");
    EXPECT_EQ(param.GetQueryParam("empty"), "");
    EXPECT_EQ(param.GetQueryParam("missing"), std::nullopt);
    // No piece here has an empty key, so this is a miss like any other. An empty value, as above,
    // is still a hit, so callers must tell "" from nullopt.
    EXPECT_EQ(param.GetQueryParam(""), std::nullopt);
    // The second id adds no key of its own.
    EXPECT_EQ(param.GetQeuryKeys(), (Strings{"id", "ref", "empty"}));
}

TEST(UriParam, PathAndOriginalText) {
    struct Case {
        std::string uri, path;
    };
    // User, port, query and fragment are not part of the path, and a URI without a path answers
    // "/".
    for (const auto& [uri, path] : std::initializer_list<Case>{
             {"https://example.com/event/page?a=1", "/event/page"},
             {"https://user@example.com:8080/a/b#top", "/a/b"},
             {"https://example.com", "/"},
             {"https://example.com?a=1", "/"},
             {"file:///tmp/save.dat", "/tmp/save.dat"},
         }) {
        const UriParam param(uri);
        EXPECT_EQ(param.Path(), path) << uri;
        EXPECT_EQ(param.UriString(), uri);
        EXPECT_EQ(param.ToString(), uri);
    }
}
