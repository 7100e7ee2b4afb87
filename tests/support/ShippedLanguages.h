#pragma once
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/TableEnums.h"

namespace test {

// A language the game ships, with the short code its screenshots are named by.
struct Language {
    AppLanguage language;
    const char* code;
};

inline void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

// Every language the game ships, as test parameters.
inline auto ShippedLanguages() {
    return ::testing::Values(
        Language{AppLanguage::KOR, "kor"}, Language{AppLanguage::ENG, "eng"}, Language{AppLanguage::JPN, "jpn"},
        Language{AppLanguage::CHI, "chs"}, Language{AppLanguage::TAI, "cht"}, Language{AppLanguage::RUS, "rus"},
        Language{AppLanguage::SPA, "spa"}, Language{AppLanguage::GER, "ger"}, Language{AppLanguage::TUR, "tur"},
        Language{AppLanguage::FRA, "fra"}, Language{AppLanguage::POR, "por"}, Language{AppLanguage::ITA, "ita"},
        Language{AppLanguage::IND, "ind"});
}

// Names each instance by its language's code.
inline std::string LanguageName(const ::testing::TestParamInfo<Language>& info) {
    return info.param.code;
}

}  // namespace test
