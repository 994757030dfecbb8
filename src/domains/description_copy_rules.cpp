#include "domains/description_copy_rules.h"

namespace domains {

namespace {

// A set of domain codes, or every code but those listed.
struct Codes {
    QStringList kody;
    bool oproczTych = false;
    bool zawiera(const QString& kod) const { return kody.contains(kod) != oproczTych; }
};

Codes tylko(QStringList k) { return {std::move(k), false}; }
Codes oprocz(QStringList k) { return {std::move(k), true}; }
const Codes kazda{{}, true};

struct CopyRule {
    Codes cele;
    Codes zrodla;
    QStringList pola;
    bool falsz = false;  // the fields are set to false, not copied
};

const QStringList kZawsze{QStringLiteral("DataBadan"), QStringLiteral("DataObliczen"), QStringLiteral("MiejscePomiarow"),
                          QStringLiteral("Stanowisko")};
const QStringList kOsoba{QStringLiteral("Wiek"), QStringLiteral("Masa"), QStringLiteral("Wzrost"), QStringLiteral("Plec")};
const QStringList kPraca{QStringLiteral("ProcesyPracy"), QStringLiteral("Narzedzia"), QStringLiteral("OpisPomieszczenia")};
const QStringList kOchrona{QStringLiteral("OchronyOsobiste"), QStringLiteral("OchronyZbiorowe")};
const QStringList kOrganizacja{QStringLiteral("SystemPracy"), QStringLiteral("CzasTrwaniaDniaRob"),
                               QStringLiteral("WarunkiBadan"), QStringLiteral("LiczebnoscSkladGrupy")};
const QString kOdziez = QStringLiteral("OpisOdziezy");
const QString kJednorodne = QStringLiteral("SrodowiskoJednorodne");

QStringList odziez(QStringList reszta)
{
    return QStringList{kOdziez, kJednorodne} + reszta;
}

const QList<CopyRule>& reguly()
{
    const QStringList wydatek{QStringLiteral("WW"), QStringLiteral("WL")};
    static const QList<CopyRule> lista = {
        {kazda, kazda, kZawsze},
        // The energy-expenditure targets take no protection.
        {tylko(wydatek), tylko(wydatek), kOsoba},
        {tylko(wydatek), oprocz({QStringLiteral("IC")}), kPraca + kOrganizacja},
        {oprocz(QStringList{QStringLiteral("IC")} + wydatek), oprocz({QStringLiteral("IC")}), kPraca},
        {oprocz(QStringList{QStringLiteral("IC")} + wydatek), oprocz(QStringList{QStringLiteral("IC")} + wydatek), kOchrona},
        {oprocz(QStringList{QStringLiteral("IC")} + wydatek), oprocz({QStringLiteral("IC")}), kOrganizacja},
        // The thermal environments: target, then source.
        {tylko({"MG"}), tylko({"MG"}),
         odziez({"Znaslonecznieniem", "Zaaklimatyzowana", "RuchPowOdczuwalny", "Metabolizm", "PMV", "Icl"})},
        {tylko({"MG"}), tylko({"MU"}), odziez({})},
        {tylko({"MG"}), tylko({"MU"}), {"Znaslonecznieniem", "Zaaklimatyzowana", "RuchPowOdczuwalny"}, true},
        {tylko({"MG"}), tylko({"MU"}), {"Metabolizm", "PMV", "Icl"}},
        {tylko({"MG"}), tylko({"MZ"}), odziez({"PMV", "Icl"})},
        {tylko({"MU"}), tylko({"MG"}), odziez({"Metabolizm", "Icl"})},
        {tylko({"MU"}), tylko({"MU"}), odziez({"Metabolizm", "PracaZewnetrzna", "Icl"})},
        {tylko({"MU"}), tylko({"MZ"}), odziez({"Icl"})},
        {tylko({"MZ"}), tylko({"MG"}), odziez({"PMV", "Icl"})},
        {tylko({"MZ"}), tylko({"MU"}), odziez({"PMV", "Icl"})},
        {tylko({"MZ"}), tylko({"MZ"}), odziez({"PMV", "Icl", "PrzenikalnoscPary"})},
    };
    return lista;
}

}  // namespace

QList<DescriptionCopyField> DescriptionCopyFields(const QString& zrodlo, const QString& cel)
{
    QList<DescriptionCopyField> pola;
    for (const CopyRule& r : reguly())
        if (r.cele.zawiera(cel) && r.zrodla.zawiera(zrodlo))
            for (const QString& p : r.pola)
                pola.append({p, r.falsz});
    return pola;
}

const QStringList& DescriptionCopyDomains()
{
    static const QStringList kody{"HS", "HW", "DO", "DM", "PD", "CD", "GT", "PS",
                                  "CS", "PW", "IC", "WW", "WL", "MG", "MU", "MZ"};
    return kody;
}

}  // namespace domains
