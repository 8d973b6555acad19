// Named pictures and the lookups that hand them out.
#include "core/app.h"

#include "core/picture_table.h"
#include "framework/picture.h"
#include "logic/lookups.h"
#include "logic/text.h"

#include <QHash>

const fw::Picture* NamedPicture(const QString& name)
{
    // Looked up on every paint: the table never changes, so what was found
    // is kept (a picture that failed to load is looked up again).
    static QHash<QString, const fw::Picture*> found;
    if (const auto known = found.constFind(name); known != found.constEnd())
        return *known;
    for (const core::NamedPicture& entry : core::NamedPictures()) {
        if (fw::TextEqual(name, entry.name)) {
            const fw::Picture* picture = fw::LoadPicture(entry.number, entry.whiteTransparent);
            if (picture)
                found.insert(name, picture);
            return picture;
        }
    }
    return nullptr;
}

const fw::Picture* App::AssegnaBandiera(const QString& squadra) const
{
    // Every flag shown is looked up on every paint: the names found are kept
    // for the languages and draw marker they were found with.
    struct Found {
        QString language, rowsLanguage, drawMarker;
        QHash<QString, QString> names;
    };
    static Found found;
    if (found.language != AppLanguage || found.rowsLanguage != DatabaseLanguage()
        || found.drawMarker != MsgPareggioImpossibile || found.names.size() > 256)
        found = {AppLanguage, DatabaseLanguage(), MsgPareggioImpossibile, {}};
    auto name = found.names.constFind(squadra);
    if (name == found.names.constEnd()) {
        QString picture = core::FlagPictureName(squadra, AppLanguage, MsgPareggioImpossibile);
        // The other edition's file names its teams in that edition's words.
        if (picture.isEmpty() && !squadra.isEmpty() && DatabaseLanguage() != AppLanguage)
            picture = core::FlagPictureName(squadra, DatabaseLanguage(), MsgPareggioImpossibile);
        name = found.names.insert(squadra, picture);
    }
    return name->isEmpty() ? nullptr : NamedPicture(*name);
}

int App::NumeroMese(const QString& mese) const
{
    return core::MonthNumber(mese);
}
