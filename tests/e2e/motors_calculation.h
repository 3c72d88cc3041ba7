#pragma once
// Calculation 4, the motors, with one group, as the end-to-end tests of a screen of 24 rows run it:
// the menu's choice, each question the program asks with the answer typed to it, and a text of its
// result screen.

#include <string_view>
#include <vector>

#include "support/session.h"

namespace e2e {

struct MotorsAnswer {
    std::string_view question;
    std::string_view answer;
};

inline constexpr std::string_view kMotorsChoice = "4";
inline constexpr MotorsAnswer kMotorsAnswers[] = {
    {"Vuoi stampare", "n"}, {"BATTI IL NUMERO DI GRUPPI", "1"}, {"0.25 - 0.55", "5.5 4 3"}};
inline constexpr std::string_view kMotorsResult = "PUO' VALERE";

// The same calculation chosen on the virtual machine.
inline void choose_the_motors(testing_support::Session& session) {
    std::vector<std::string_view> answers;
    for (const MotorsAnswer& step : kMotorsAnswers) answers.push_back(step.answer);
    session.choose(kMotorsChoice, answers);
}

}   // namespace e2e
