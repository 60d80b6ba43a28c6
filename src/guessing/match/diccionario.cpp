// Language choice, composite formatting and the assembled table. The rows themselves live in
// diccionario_match.cpp, diccionario_menu.cpp and diccionario_questions.cpp.

#include "guessing/match/diccionario.h"

namespace guessing {

Diccionario::Language Diccionario::CurrentLanguage(const Prefs& prefs) {
    // Read on every call: the menu and the language panel change the code while texts are on screen.
    const std::string code = prefs.GetString("LANGUAGE");
    if (code == "ES") return Language::Chinese;
    if (code == "DE") return Language::German;
    if (code == "FR") return Language::French;
    if (code == "IT") return Language::Italian;
    if (code == "PT") return Language::Portuguese;
    if (code == "NL") return Language::Dutch;
    if (code == "PL") return Language::Polish;
    return Language::English;
}

std::string Diccionario::Pick(const Prefs& prefs, const Row& row) {
    return std::string(row.texts.In(CurrentLanguage(prefs)));
}

std::string Diccionario::Format(std::string_view text, std::string_view argument) {
    static constexpr std::string_view kPlaceholder = "{0}";
    std::string out;
    out.reserve(text.size() + argument.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos;
         at = text.find(kPlaceholder, from)) {
        out.append(text.substr(from, at - from));
        out.append(argument);
        from = at + kPlaceholder.size();
    }
    out.append(text.substr(from));
    return out;
}

std::string Diccionario::Format(std::string_view text, int argument) {
    return Format(text, std::to_string(argument));
}

std::vector<Diccionario::Row> Diccionario::Rows() {
    std::vector<Row> rows;
    for (std::span<const Row> group : {MatchRows(), MenuRows(), ButtonRows(), QuestionRows()}) {
        rows.insert(rows.end(), group.begin(), group.end());
    }
    return rows;
}

}  // namespace guessing
