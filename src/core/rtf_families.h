// The fragment families of the RTF exports, named as their files beside the program
// ("SpisWyposazenia" + "A.rtf" ...), with the roles each family has.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct FragmentFamily {
    QString Nazwa;
    QString Role;  // the letters of its fragments: "ABC", or more where a register nests
};

inline const QString EquipmentListFamily = QStringLiteral("SpisWyposazenia");
inline const QString CalibrationRegisterFamily = QStringLiteral("RejestrWzorcowania");
inline const QString ScheduleFamilyWziKo = QStringLiteral("HarmonogramWziKo");
inline const QString ScheduleFamilyWz = QStringLiteral("HarmonogramWz");
inline const QString ScheduleFamilyKo = QStringLiteral("HarmonogramKo");
// The review: A header, B per scope line, D subcontracting, then C, which closes the document.
inline const QString QueryReviewFamily = QStringLiteral("PrzeglodZapytan");
// The orders register: A header; per order B, then C, then D per scope line; E footer.
inline const QString OrdersRegisterFamily = QStringLiteral("RejestrZlecen");
inline const QString SamplesRegisterFamily = QStringLiteral("RejestrProbek");
inline const QString ChemicalSamplesRegisterFamily = QStringLiteral("RejestrProbekChem");
inline const QString DustSamplesRegisterFamily = QStringLiteral("RejestrProbekPyl");
inline const QString EquipmentWorkRegisterFamily = QStringLiteral("RejestrPracyWyp");

inline const QList<FragmentFamily>& FragmentFamilies()
{
    static const QList<FragmentFamily> families = {
        {EquipmentListFamily, QStringLiteral("ABC")},   {CalibrationRegisterFamily, QStringLiteral("ABC")},
        {ScheduleFamilyWziKo, QStringLiteral("ABC")},  {ScheduleFamilyWz, QStringLiteral("ABC")},
        {ScheduleFamilyKo, QStringLiteral("ABC")},     {QueryReviewFamily, QStringLiteral("ABCD")},
        {OrdersRegisterFamily, QStringLiteral("ABCDE")},   {SamplesRegisterFamily, QStringLiteral("ABC")},
        {ChemicalSamplesRegisterFamily, QStringLiteral("ABC")}, {DustSamplesRegisterFamily, QStringLiteral("ABC")},
        {EquipmentWorkRegisterFamily, QStringLiteral("ABC")},
    };
    return families;
}

// Every fragment file the exports can ask for.
inline QStringList FragmentFiles()
{
    QStringList files;
    for (const auto& r : FragmentFamilies())
        for (const QChar role : r.Role)
            files.append(r.Nazwa + role + QStringLiteral(".rtf"));
    return files;
}
