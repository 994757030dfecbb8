#include "domains/description_copy_rules.h"
#include "shell/program_modules.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using domains::DescriptionCopyField;
using domains::DescriptionCopyFields;

namespace {

const QStringList kZawsze{"DataBadan", "DataObliczen", "MiejscePomiarow", "Stanowisko"};
const QStringList kOsoba{"Wiek", "Masa", "Wzrost", "Plec"};
const QStringList kPraca{"ProcesyPracy", "Narzedzia", "OpisPomieszczenia"};
const QStringList kOchrona{"OchronyOsobiste", "OchronyZbiorowe"};
const QStringList kOrganizacja{"SystemPracy", "CzasTrwaniaDniaRob", "WarunkiBadan", "LiczebnoscSkladGrupy"};

QStringList nazwy(const QList<DescriptionCopyField>& pola, bool falsz)
{
    QStringList n;
    for (const auto& p : pola)
        if (p.SetFalse == falsz)
            n << p.Pole;
    return n;
}

}  // namespace

// Every cell of sources by targets, one domain standing for each kind: clothing (IC), energy
// expenditure (WW, WL), any other (HS, PD, GT), and the three thermal environments.
TEST(DescriptionCopy, EachSourceAndTargetGetTheirGroupsInOrder)
{
    InstallDomains();
    const QStringList reszta = kPraca + kOchrona + kOrganizacja;
    struct CellCase {
        QStringList zrodla;
        QStringList cele;
        QStringList pola;
    };
    const QStringList inne{"HS", "PD", "GT", "MG", "MU", "MZ"};
    const QStringList wydatek{"WW", "WL"};
    const CellCase komorki[] = {
        {{"IC"}, {"IC", "WW", "WL", "HS", "PD", "MG", "MU", "MZ"}, kZawsze},
        {{"HS", "WW", "WL", "MG", "MU", "MZ"}, {"IC"}, kZawsze},
        {wydatek, wydatek, kZawsze + kOsoba + kPraca + kOrganizacja},
        {{"HS", "PD", "GT", "MG", "MU", "MZ"}, wydatek, kZawsze + kPraca + kOrganizacja},
        {wydatek, inne, kZawsze + kPraca + kOrganizacja},  // protection left as it was
        {{"HS", "PD", "GT"}, inne, kZawsze + reszta},
        {{"MG", "MU", "MZ"}, {"HS", "PD", "GT"}, kZawsze + reszta},
        {{"MG"}, {"MG"}, kZawsze + reszta +
                             QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Znaslonecznieniem", "Zaaklimatyzowana",
                                         "RuchPowOdczuwalny", "Metabolizm", "PMV", "Icl"}},
        {{"MG"}, {"MU"}, kZawsze + reszta + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Metabolizm", "Icl"}},
        {{"MG"}, {"MZ"}, kZawsze + reszta + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl"}},
        {{"MU"}, {"MG"}, kZawsze + reszta + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Metabolizm", "PMV", "Icl"}},
        {{"MU"}, {"MU"}, kZawsze + reszta +
                             QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Metabolizm", "PracaZewnetrzna", "Icl"}},
        {{"MU"}, {"MZ"}, kZawsze + reszta + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl"}},
        {{"MZ"}, {"MG"}, kZawsze + reszta + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl"}},
        {{"MZ"}, {"MU"}, kZawsze + reszta + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Icl"}},
        {{"MZ"}, {"MZ"}, kZawsze + reszta +
                             QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl", "PrzenikalnoscPary"}},
    };
    for (const CellCase& k : komorki)
        for (const QString& s : k.zrodla)
            for (const QString& t : k.cele) {
                EXPECT_EQ(nazwy(DescriptionCopyFields(s, t), false), k.pola) << s.toStdString() << " -> " << t.toStdString();
                EXPECT_EQ(nazwy(DescriptionCopyFields(s, t), true),
                          s == "MU" && t == "MG" ? QStringList({"Znaslonecznieniem", "Zaaklimatyzowana", "RuchPowOdczuwalny"})
                                                 : QStringList())
                    << s.toStdString() << " -> " << t.toStdString();
            }
}

TEST(DescriptionCopy, SixteenDomainsHaveTheCopyButNoiseEmissionAndLightingDoNot)
{
    InstallDomains();
    const QStringList& d = domains::DescriptionCopyDomains();
    EXPECT_EQ(d.size(), 16);
    for (const char* bez : {"HZ", "OS", "OE"})
        EXPECT_FALSE(d.contains(bez)) << bez;
}
