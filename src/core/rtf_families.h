// The fragment families of the RTF exports, named as their files beside the program
// ("SpisWyposazenia" + "A.rtf" ...), with the roles each family has.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TRodzinaFragmentow {
    QString Nazwa;
    QString Role;  // the letters of its fragments: "ABC", or more where a register nests
};

inline const QString RodzinaSpisWyposazenia = QStringLiteral("SpisWyposazenia");
inline const QString RodzinaRejestrWzorcowania = QStringLiteral("RejestrWzorcowania");
inline const QString RodzinaHarmonogramWziKo = QStringLiteral("HarmonogramWziKo");
inline const QString RodzinaHarmonogramWz = QStringLiteral("HarmonogramWz");
inline const QString RodzinaHarmonogramKo = QStringLiteral("HarmonogramKo");
// The review: A header, B per scope line, D subcontracting, then C, which closes the document.
inline const QString RodzinaPrzeglodZapytan = QStringLiteral("PrzeglodZapytan");
// The orders register: A header; per order B, then C, then D per scope line; E footer.
inline const QString RodzinaRejestrZlecen = QStringLiteral("RejestrZlecen");
inline const QString RodzinaRejestrProbek = QStringLiteral("RejestrProbek");
inline const QString RodzinaRejestrProbekChem = QStringLiteral("RejestrProbekChem");
inline const QString RodzinaRejestrProbekPyl = QStringLiteral("RejestrProbekPyl");
inline const QString RodzinaRejestrPracyWyp = QStringLiteral("RejestrPracyWyp");

inline const QList<TRodzinaFragmentow>& RodzinyFragmentow()
{
    static const QList<TRodzinaFragmentow> rodziny = {
        {RodzinaSpisWyposazenia, QStringLiteral("ABC")},   {RodzinaRejestrWzorcowania, QStringLiteral("ABC")},
        {RodzinaHarmonogramWziKo, QStringLiteral("ABC")},  {RodzinaHarmonogramWz, QStringLiteral("ABC")},
        {RodzinaHarmonogramKo, QStringLiteral("ABC")},     {RodzinaPrzeglodZapytan, QStringLiteral("ABCD")},
        {RodzinaRejestrZlecen, QStringLiteral("ABCDE")},   {RodzinaRejestrProbek, QStringLiteral("ABC")},
        {RodzinaRejestrProbekChem, QStringLiteral("ABC")}, {RodzinaRejestrProbekPyl, QStringLiteral("ABC")},
        {RodzinaRejestrPracyWyp, QStringLiteral("ABC")},
    };
    return rodziny;
}

// Every fragment file the exports can ask for.
inline QStringList PlikiFragmentow()
{
    QStringList pliki;
    for (const auto& r : RodzinyFragmentow())
        for (const QChar rola : r.Role)
            pliki.append(r.Nazwa + rola + QStringLiteral(".rtf"));
    return pliki;
}
