#include "lab/method_rules.h"

#include "kit/error.h"
#include "core/domain_list.h"

const QString CompoundFieldsMessage = QStringLiteral(
    "Wypełnij pola \"Oznaczany związek\", \"Oznaczany związek nazwa krótka\" \"Metoda pobierania próbek "
    "powietrza\", \"Niepewność oszacowana w laboratorium lub przez program\" lub cofnij zmiany.");

void MethodSaveRules(kit::db::Dataset& metoda)
{
    const DomainEntry* dziedzina = FindDomain(metoda.fieldByName(QStringLiteral("Dziedzina")).asString());
    if (!dziedzina || !dziedzina->Compound)
        return;
    for (const char* pole : {"Cecha", "CechaKrotko", "MetodaPobProbekPow"})
        if (metoda.fieldByName(QString::fromLatin1(pole)).asString().isEmpty())
            throw kit::Error(CompoundFieldsMessage);
}
