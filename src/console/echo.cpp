/*
 * Records a piece of dialogue as an ordered list of steps and replays it on a channel. The adding
 * methods return the object so that calls chain, and the composite ones are put together from the
 * basic ones. Replaying changes nothing, so one piece can go to several channels.
 */
#include "console/echo.h"

namespace console {

Lines& Lines::text(std::string_view text, const Where& where) {
    // The text is copied into the step, since the caller's view may be gone by the time write
    // runs.
    steps_.push_back({Kind::Text, std::string(text), {}, where});
    return *this;
}

Lines& Lines::number(Single value, const Where& where) {
    steps_.push_back({Kind::Number, {}, value, where});
    return *this;
}

Lines& Lines::zone(const Where& where) {
    steps_.push_back({Kind::Zone, {}, {}, where});
    return *this;
}

Lines& Lines::end(const Where& where) {
    steps_.push_back({Kind::End, {}, {}, where});
    return *this;
}

Lines& Lines::line(std::string_view text, const Where& where) {
    // Passing `where` on matters: left to its default it would name this line, not the caller's.
    return this->text(text, where).end(where);
}

Lines& Lines::lines(std::span<const std::string_view> texts, const Where& where) {
    for (const std::string_view text : texts) line(text, where);
    return *this;
}

Lines& Lines::value(std::string_view label, Single value, std::string_view unit, const Where& where) {
    return text(label, where).number(value, where).text(unit, where).end(where);
}

void Lines::write(Channel& out) const {
    for (const Step& step : steps_) {
        switch (step.kind) {
            case Kind::Text:
                out.print_text(step.text, step.where);
                break;
            case Kind::Number:
                out.print_number(step.number, step.where);
                break;
            case Kind::Zone:
                out.next_zone(step.where);
                break;
            case Kind::End:
                out.new_line(step.where);
                break;
        }
    }
}

}   // namespace console
