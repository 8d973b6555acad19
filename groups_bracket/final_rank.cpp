// The final rank as a reader hears it: each team named with its place as
// the box shows them side by side ("1°: Spain", heard as "1st: Spain"), so
// that reading the screen a piece at a time never gives a team without its
// place, and a change told in the words of the box, which the copy of the
// page uses too; a place is said as a place, never as "degrees".
#include "main_window/window1.h"

#include "core/app.h"
#include "logic/text.h"

#include <QStringList>

namespace {

// In each edition: the box's caption, and what is told when the rank shows
// no team any more (a final score or a finalist gone): the rank the reader
// heard last is cleared, as the box is.
struct Texts {
    const char* finalRank;
    const char* cleared;
};
const Texts kItalian = {.finalRank = "Classifica finale", .cleared = "Classifica finale annullata"};
const Texts kEnglish = {.finalRank = "Final rank", .cleared = "Final rank cleared"};

const Texts& TextsFor(const App& app)
{
    return app.InEnglish() ? kEnglish : kItalian;
}

} // namespace

void Window1::SetUpFinalRank()
{
    fw::StaticText* places[] = {StaticText5(), StaticText6()};
    for (int i = 0; i < 2; ++i) {
        fw::StaticText* place = places[i];
        place->setCaptionReadWithAnother();
        ClassificaSquadra(i)->setAccessibleName([this, i, place] {
            const QString team = ClassificaSquadra(i)->text().trimmed();
            const QString spoken = fw::SpokenPlaces(place->text(), TheApp().AppLanguage);
            return team.isEmpty() ? spoken : spoken + ": " + team;
        });
    }
}

// Each place shown with its team; a drawn final's marker, in both places,
// once; nothing shown: cleared.
QString Window1::FinalRankTold() const
{
    const App& app = TheApp();
    const Texts& texts = TextsFor(app);
    const QString first = ClassificaSquadra(0)->text().trimmed();
    const QString second = ClassificaSquadra(1)->text().trimmed();
    if (first.isEmpty() && second.isEmpty())
        return QString::fromUtf8(texts.cleared);
    const QString rank = QString::fromUtf8(texts.finalRank) + ": ";
    if (first == second)
        return rank + first;
    QStringList places;
    if (!first.isEmpty())
        places << fw::SpokenPlaces(StaticText5()->text(), app.AppLanguage) + " " + first;
    if (!second.isEmpty())
        places << fw::SpokenPlaces(StaticText6()->text(), app.AppLanguage) + " " + second;
    return rank + places.join(", ");
}
