/*
 * Decides which matches a schedule filter row lists and builds the cells of each listed row. The
 * kick-off is parsed from the match's date text, with the parser chosen by round, and shifted by
 * the given time difference. The venue is taken from the same text.
 */
#include "schedule_list.h"

#include "kickoff_time.h"
#include "text.h"

namespace schedule {

bool Selects(const Match& match, const QString& caption, const QString& tag)
{
    const bool group = match.round == Round::Group;
    if (fw::TextEqual(tag, "ALL"))
        return true;
    if (fw::TextEqual(tag, "STAGE-1"))
        return group;
    // Any tag starting with "GROUP" selects by its last character read as a number, so "GROUP3"
    // lists group 3; a last character that is not a digit gives 0, which no group match holds.
    if (fw::TextEqual(fw::Left(tag, 5), "GROUP"))
        return group && fw::Val(fw::Right(tag, 1)) == match.group;
    if (fw::TextEqual(tag, "STAGE-2"))
        return !group;
    if (fw::TextEqual(tag, "QUATER"))
        return match.round == Round::QuarterFinal;
    if (fw::TextEqual(tag, "SEMI"))
        return match.round == Round::SemiFinal;
    if (fw::TextEqual(tag, "FINAL"))
        return match.round == Round::Final;
    if (fw::TextEqual(tag, "TEAM"))
        return fw::TextEqual(match.home, caption) || fw::TextEqual(match.away, caption);
    return false;
}

QStringList Cells(const Match& match, double secondsDiff)
{
    // Group and knockout date texts come in different forms, so the round picks the parser.
    const kickoff::KickOff parsed =
        match.round == Round::Group ? kickoff::ParseGroupRow(match.date) : kickoff::ParseKnockoutLabel(match.date);
    const fw::Date at = kickoff::Shifted(parsed, secondsDiff);
    return {at.sqlDateTime(),
            fw::Replace(at.shortDate() + " - " + at.shortTime(), "2008", "08"),
            match.home,
            match.homeGoals,
            match.awayGoals,
            match.away,
            fw::Replace(kickoff::VenuePart(match.date), " - ", "")};
}

} // namespace schedule
