// Named pictures and the lookups that hand them out.
#include "core/app.h"

#include "core/lookups.h"
#include "core/picture_table.h"
#include "framework/picture.h"
#include "framework/text.h"

const fw::Picture* NamedPicture(const QString& name)
{
    for (const core::NamedPicture& entry : core::NamedPictures())
        if (fw::TextEqual(name, entry.name))
            return fw::LoadPicture(entry.number, entry.whiteTransparent);
    return nullptr;
}

const fw::Picture* App::AssegnaBandiera(const QString& squadra) const
{
    const QString name = core::FlagPictureName(squadra, AppLanguage, MsgPareggioImpossibile);
    return name.isEmpty() ? nullptr : NamedPicture(name);
}

int App::NumeroMese(const QString& mese) const
{
    return core::MonthNumber(mese);
}
