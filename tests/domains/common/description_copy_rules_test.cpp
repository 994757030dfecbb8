/*
 * Checks which description fields are copied for a pair of source and target domains, and in which
 * order. DescriptionCopyFields returns one list in which each entry is either copied or, when
 * SetFalse is set, cleared in the target; the helper names splits that list into the two kinds. A
 * table groups domain pairs that share an expected list, built by joining the field groups below.
 * InstallDomains runs before the rules are queried in both tests.
 */
#include "domains/description_copy_rules.h"
#include "shell/program_modules.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using domains::DescriptionCopyField;
using domains::DescriptionCopyFields;

namespace {

// These four go with every pair in the table and come first in each list. The comparisons are
// between whole lists, so the order inside a group matters as much as its members.
const QStringList kAlways{"DataBadan", "DataObliczen", "MiejscePomiarow", "Stanowisko"};
// Expected only when both source and target are energy expenditure domains.
const QStringList kPerson{"Wiek", "Masa", "Wzrost", "Plec"};
const QStringList kWork{"ProcesyPracy", "Narzedzia", "OpisPomieszczenia"};
const QStringList kProtection{"OchronyOsobiste", "OchronyZbiorowe"};
const QStringList kOrganisation{"SystemPracy", "CzasTrwaniaDniaRob", "WarunkiBadan", "LiczebnoscSkladGrupy"};

// Keeps the order of the rules, so a field that moves fails the test just like one that is
// missing.
QStringList names(const QList<DescriptionCopyField>& fields, bool setFalse)
{
    QStringList n;
    for (const auto& p : fields)
        if (p.SetFalse == setFalse)
            n << p.Pole;
    return n;
}

}  // namespace

// Every cell of sources by targets, one domain standing for each kind: clothing (IC), energy
// expenditure (WW, WL), any other (HS, PD, GT), and the three thermal environments.
TEST(DescriptionCopy, EachSourceAndTargetGetTheirGroupsInOrder)
{
    InstallDomains();
    // The full set for domains outside clothing and energy expenditure. Pairs with energy
    // expenditure on either side spell out their groups, because they leave kProtection out.
    const QStringList rest = kWork + kProtection + kOrganisation;
    struct CellCase {
        QStringList sources;
        QStringList targets;
        QStringList fields;
    };
    const QStringList inne{"HS", "PD", "GT", "MG", "MU", "MZ"};
    const QStringList energyCodes{"WW", "WL"};
    // Each entry stands for all combinations of its sources and targets. The thermal pairs are
    // listed one by one because their last fields depend on the direction: MG to MU takes
    // Metabolizm without PMV, while MU to MG takes both.
    const CellCase komorki[] = {
        {{"IC"}, {"IC", "WW", "WL", "HS", "PD", "MG", "MU", "MZ"}, kAlways},
        {{"HS", "WW", "WL", "MG", "MU", "MZ"}, {"IC"}, kAlways},
        {energyCodes, energyCodes, kAlways + kPerson + kWork + kOrganisation},
        {{"HS", "PD", "GT", "MG", "MU", "MZ"}, energyCodes, kAlways + kWork + kOrganisation},
        {energyCodes, inne, kAlways + kWork + kOrganisation},  // protection left as it was
        {{"HS", "PD", "GT"}, inne, kAlways + rest},
        {{"MG", "MU", "MZ"}, {"HS", "PD", "GT"}, kAlways + rest},
        {{"MG"},
         {"MG"},
         kAlways + rest +
             QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Znaslonecznieniem", "Zaaklimatyzowana",
                         "RuchPowOdczuwalny", "Metabolizm", "PMV", "Icl"}},
        {{"MG"}, {"MU"}, kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Metabolizm", "Icl"}},
        {{"MG"}, {"MZ"}, kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl"}},
        {{"MU"},
         {"MG"},
         kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Metabolizm", "PMV", "Icl"}},
        {{"MU"},
         {"MU"},
         kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Metabolizm", "PracaZewnetrzna", "Icl"}},
        {{"MU"}, {"MZ"}, kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl"}},
        {{"MZ"}, {"MG"}, kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl"}},
        {{"MZ"}, {"MU"}, kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "Icl"}},
        {{"MZ"},
         {"MZ"},
         kAlways + rest + QStringList{"OpisOdziezy", "SrodowiskoJednorodne", "PMV", "Icl", "PrzenikalnoscPary"}},
    };
    for (const CellCase& k : komorki)
        for (const QString& s : k.sources)
            for (const QString& t : k.targets) {
                // Copied fields are compared apart from cleared ones, so a flag that changes from
                // copied to cleared shows up in both checks.
                EXPECT_EQ(names(DescriptionCopyFields(s, t), false), k.fields)
                    << s.toStdString() << " -> " << t.toStdString();
                // The three flags are copied from MG to MG but cleared from MU to MG. From MZ to
                // MG they are in neither list, so the target keeps its own values.
                EXPECT_EQ(names(DescriptionCopyFields(s, t), true),
                          s == "MU" && t == "MG"
                              ? QStringList({"Znaslonecznieniem", "Zaaklimatyzowana", "RuchPowOdczuwalny"})
                              : QStringList())
                    << s.toStdString() << " -> " << t.toStdString();
            }
}

TEST(DescriptionCopy, SixteenDomainsHaveTheCopyButNoiseEmissionAndLightingDoNot)
{
    InstallDomains();
    const QStringList& d = domains::DescriptionCopyDomains();
    // The count catches a domain added to or dropped from the list, even one that the loop below
    // doesn't name.
    EXPECT_EQ(d.size(), 16);
    for (const char* withNeither : {"HZ", "OS", "OE"})
        EXPECT_FALSE(d.contains(withNeither)) << withNeither;
}
