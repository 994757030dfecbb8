/*
 * Checks a method's row before it is posted: the domain code stored in the row decides whether
 * three text fields must be filled, and the first empty one stops the save with an exception.
 */
#include "lab/method_rules.h"

#include "kit/error.h"
#include "core/domain_list.h"

const QString CompoundFieldsMessage = QStringLiteral(
    "Wypełnij pola \"Oznaczany związek\", \"Oznaczany związek nazwa krótka\" \"Metoda pobierania próbek "
    "powietrza\", \"Niepewność oszacowana w laboratorium lub przez program\" lub cofnij zmiany.");

void MethodSaveRules(kit::db::Dataset& method)
{
    const DomainEntry* domain = FindDomain(method.fieldByName(QStringLiteral("Dziedzina")).asString());
    // An unknown code passes unchecked.
    if (!domain || !domain->Compound)
        return;
    for (const char* field : {"Cecha", "CechaKrotko", "MetodaPobProbekPow"})
        if (method.fieldByName(QString::fromLatin1(field)).asString().isEmpty())
            throw kit::Error(CompoundFieldsMessage);
}
