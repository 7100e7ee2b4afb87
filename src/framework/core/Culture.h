#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The culture that number and date texts follow: a culture name such as "ko", "en", "zh-CN". It is one value for
// the whole process, set from the player's language; nothing touches the C or C++ locale, so parsing and the
// stored records stay invariant.
class Culture {
public:
    static void SetCurrent(std::string_view name);
    // "en" until something sets it.
    static const std::string& Current();

    // Separators of the current culture (UTF-8; U+00A0, the no-break space, groups digits in French and Russian).
    static std::string_view GroupSeparator();
    static std::string_view DecimalSeparator();
};

struct Format {
    // "{0:N0}": the whole number with the current culture's digit groups, e.g. "1,234,567" in "en" and
    // "1.234.567" in "de".
    static std::string Number(int64_t value);

    // Composite formatting: "{0}", "{1}" ... take the arguments in order ("{1:N0}" takes the argument's text as
    // it stands), "{{" and "}}" are single braces, and a placeholder without an argument stays as it is.
    static std::string Text(std::string_view format, std::initializer_list<std::string_view> args);
};
