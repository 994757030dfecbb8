#include "lab/method_rules.h"

#include "kit/error.h"
#include "core/domain_list.h"

const QString KomunikatPolZwiazku = QStringLiteral(
    "Wypełnij pola \"Oznaczany związek\", \"Oznaczany związek nazwa krótka\" \"Metoda pobierania próbek "
    "powietrza\", \"Niepewność oszacowana w laboratorium lub przez program\" lub cofnij zmiany.");

void RegulyZapisuMetody(kit::db::Dataset& metoda)
{
    const TDziedzina* dziedzina = ZnajdzDziedzine(metoda.fieldByName(QStringLiteral("Dziedzina")).asString());
    if (!dziedzina || !dziedzina->Zwiazek)
        return;
    for (const char* pole : {"Cecha", "CechaKrotko", "MetodaPobProbekPow"})
        if (metoda.fieldByName(QString::fromLatin1(pole)).asString().isEmpty())
            throw kit::Error(KomunikatPolZwiazku);
}
