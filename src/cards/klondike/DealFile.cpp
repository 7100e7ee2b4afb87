/*
 * Cuts a text at each '@' and sorts the pieces into parsed deals and bad ones, passing over
 * blanks.
 */
#include "cards/klondike/DealFile.h"

namespace klondike {

namespace {

bool IsBlank(std::string_view piece) {
    for (char c : piece) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return false;
    }
    return true;
}

}  // namespace

DealFile ParseDealFile(std::string_view text) {
    DealFile file;
    int number = 0;
    while (true) {
        const auto at = text.find('@');
        const auto piece = text.substr(0, at);
        if (!IsBlank(piece)) {
            if (auto deal = CompleteCardDeckList::Parse(piece)) {
                file.deals.push_back({number, *deal});
            } else {
                // Eight bad pieces give five names and a count of 8.
                if (file.badPieces.size() < DealFile::kNamedBadPieces) file.badPieces.push_back(number);
                ++file.badPieceCount;
            }
        }
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
        // Blank and bad pieces use up a number too, so a deal after "@@" is number 2.
        ++number;
    }
    return file;
}

}  // namespace klondike
