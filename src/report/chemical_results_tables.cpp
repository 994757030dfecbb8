// The chemical-agent results tables of the test report: GT (direct-reading instruments), CS
// (stationary sampling) and CD (personal sampling). A workplace's 8-hour rows and its short-term
// rows are two kinds of row with their own placeholders, so each domain fills through two
// families over the same method rows and records: one whose rows are the 8-hour ones, one whose
// rows are the short-term ones; a placeholder of the other kind stays in the line.
#include "kit/db/dataset.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_rows.h"
#include "report/results_tables.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

// The record's fields of the shift's results; CD has no confidence limits.
struct ResultFields {
    const char *cw, *ch1, *ch2, *kcw, *kch1, *kch2, *ucw, *uch1, *uch2, *gg, *dg;
};

// The table-level placeholders: the agent, the shift's results and the method's limits.
QList<Placeholder> znacznikiTabeli(const ResultFields& p)
{
    QList<Placeholder> z = {
        {"RODZAJPYL", Z::Metoda, "Cecha", F::Tekst},
        {"CW", Z::RecordRow, p.cw, F::AsStored, "--"},
        {"CH1", Z::RecordRow, p.ch1, F::AsStored, "--"},
        {"CH2", Z::RecordRow, p.ch2, F::AsStored, "--"},
        {"NDS", Z::Metoda, "NDS", F::GeneralNumber, "--"},
        {"NDSCH", Z::Metoda, "NDSCH", F::GeneralNumber, "--"},
        {"KNDS", Z::RecordRow, p.kcw, F::StalaK, "--"},
        {"KNDSCH1", Z::RecordRow, p.kch1, F::StalaK, "--"},
        {"KNDSCH2", Z::RecordRow, p.kch2, F::StalaK, "--"},
        {"UCW", Z::RecordRow, p.ucw, F::Niepewnosc, ""},
        {"UCH1", Z::RecordRow, p.uch1, F::Niepewnosc, ""},
        {"UCH2", Z::RecordRow, p.uch2, F::Niepewnosc, ""},
        {"OZNACZALNOSC", Z::Metoda, "GranicaOznaczalnosci", F::GeneralNumber, "--"},
    };
    // The confidence limits of the shift carry the multiple's decimals.
    if (p.gg)
        z += QList<Placeholder>{{"GGWC", Z::RecordRow, p.gg, F::StalaK, "--"},
                                {"DGWC", Z::RecordRow, p.dg, F::StalaK, "--"}};
    return z;
}

const ResultFields kWynikiGtCs = {"Xg", "X1Ch", "X2Ch", "KXg", "KX1Ch", "KX2Ch", "UXg", "UX1Ch", "UX2Ch", "GG", "DG"};
const ResultFields kWynikiCd = {"Cw", "CwChP", "CwChD", "KCw", "KCwChP", "KCwChD", "UCw", "UCwChP", "UCwChD", nullptr,
                               nullptr};
// An activity's time and its geometric mean with the confidence limits (8-hour GT and CS rows).
const QList<Placeholder> kSredniaCzynnosci = {
    {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst}, {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::GeneralNumber},
    {"XGI", Z::Wiersz, "Xg", F::StalaW, "--"},           {"GGI", Z::Wiersz, "GG", F::StalaW, "--"},
    {"DGI", Z::Wiersz, "DG", F::StalaW, "--"},
};

// An air sample: of the row's activity in CS (the row below it), the row itself in CD.
QList<Placeholder> probka(ValueSource zrodlo, const char* czas, const char* stezenie, const char* masa)
{
    return {
        {"NRPROBKI", zrodlo, "NrProbki", F::Tekst},
        {"TIPOB", zrodlo, czas, F::GeneralNumber, "--"},
        {"STEZENIEXI", zrodlo, stezenie, F::StalaW, ""},
        {"MOC", zrodlo, masa, F::GeneralNumber},
    };
}

// The two kinds of row of a domain: the datasets they walk and the placeholders they fill.
struct RowKind {
    const char* wiersze;
    const char* podwiersze;  // the samples below a row; nullptr: none
    QList<Placeholder> znaczniki;
};

struct ChemicalNames {
    const char* kod;
    const char* stanowiska;
    const char* poleCzasu;
    const ResultFields* wyniki;
    RowKind osmiogodzinne, krotkotrwale;
};

const ChemicalNames& nazwyGt()
{
    static const ChemicalNames n = {
        "GT",
        "TChemToZlecenie",
        "TeX",
        &kWynikiGtCs,
        {"TChemToWyniki", nullptr,
         kSredniaCzynnosci + QList<Placeholder>{{"STEZENIEXI", Z::Wiersz, "Stezenie", F::AsStored}}},
        {"TChemToChWyniki",
         nullptr,
         {{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
          {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::GeneralNumber},
          {"XGI", Z::Wiersz, "Xg", F::StalaW, "--"},
          {"UXGI", Z::Wiersz, "UXg", F::Niepewnosc, ""},
          {"STEZENIEXI", Z::Wiersz, "Stezenie", F::AsStored}}},
    };
    return n;
}

const ChemicalNames& nazwyCs()
{
    static const ChemicalNames n = {
        "CS",
        "TChemStZlecenie",
        "TeX",
        &kWynikiGtCs,
        {"TChemStWyniki", "TChStMas", kSredniaCzynnosci + probka(Z::Podwiersz, "CzasPob", "X", "Mo")},
        {"TChemStChWyniki", "TChStChMas",
         QList<Placeholder>{{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
                            {"CZASEXP", Z::Wiersz, "CzasNarazenia", F::GeneralNumber},
                            {"STEZENIEXICH", Z::Wiersz, "Xg", F::StalaW, "--"},
                            {"USTEZENIEXICH", Z::Wiersz, "UXg", F::Niepewnosc, ""}} +
             probka(Z::Podwiersz, "CzasPob", "X", "Mo")},
    };
    return n;
}

const ChemicalNames& nazwyCd()
{
    static const QList<Placeholder> czynnosc = {{"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst}};
    static const ChemicalNames n = {
        "CD",
        "TChemDiZlecenie",
        "TeC",
        &kWynikiCd,
        {"TChemDiWyniki", nullptr, czynnosc + probka(Z::Wiersz, "CzasPobierania", "XC", "MoC")},
        {"TChemDiChWyniki", nullptr, czynnosc + probka(Z::Wiersz, "CzasPobierania", "XCh", "MoCh")},
    };
    return n;
}

// The builders of one chemical-agent domain: the 8-hour family walks the method rows and records.
class ChemicalTablesBuilder {
public:
    ChemicalTablesBuilder(ReportBuilder& raport, const ChemicalNames& n)
        : rekordy_(raport.Dane().DatasetNamed(QLatin1String(n.stanowiska))),
          osm_(raport, n.osmiogodzinne, n, rekordy_),
          krotkie_(raport, n.krotkotrwale, n, rekordy_)
    {
    }

    // Kinds of row: the 8-hour ones, and the short-term ones.
    struct Rodzaj {
        Rodzaj(ReportBuilder& raport, const RowKind& r, const ChemicalNames& n, kit::db::Table& rekordy)
            : wiersze(raport.Dane().DatasetNamed(QLatin1String(r.wiersze))),
              podwiersze(r.podwiersze ? &raport.Dane().DatasetNamed(QLatin1String(r.podwiersze)) : nullptr),
              rodzina(raport, QLatin1String(n.kod), rekordy, znacznikiTabeli(*n.wyniki) + r.znaczniki, n.poleCzasu)
        {
            rodzina.SetSource(ValueSource::Wiersz, &wiersze);
            rodzina.SetSource(ValueSource::Podwiersz, podwiersze);
        }
        void dopisz(const char* fragment, int nr, int lp) { rodzina.Append(QLatin1String(fragment), nr, lp); }
        kit::db::Table& wiersze;
        kit::db::Table* podwiersze;
        ReportTableFamily rodzina;
    };

    ReportTableFamily& Family() { return osm_.rodzina; }
    Rodzaj& EightHour() { return osm_; }
    Rodzaj& ShortTerm() { return krotkie_; }

    // The rows of both kinds on their first, as a new record puts them.
    void ToStart()
    {
        for (Rodzaj* r : {&osm_, &krotkie_}) {
            r->wiersze.first();
            if (r->podwiersze)
                r->podwiersze->first();
        }
    }

    // A stationary activity with its first sample, then each further sample; a sample that
    // stands alone (or none) is closed by `zero`, always an 8-hour fill.
    void ActivityRows(Rodzaj& r, const char* pierwsza, const char* dalsza, const char* zero, int nr, int lp)
    {
        r.podwiersze->first();
        r.dopisz(pierwsza, nr, lp);
        const int probek = r.podwiersze->recordCount();
        for (int i = 1; i < probek; ++i) {
            r.podwiersze->next();
            r.dopisz(dalsza, nr, lp);
        }
        if (probek <= 1)
            osm_.dopisz(zero, nr, lp);
    }

private:
    kit::db::Table& rekordy_;
    Rodzaj osm_;
    Rodzaj krotkie_;
};

void tabeleGtStandardowe(ReportBuilder& raport, int& licznik)
{
    ChemicalTablesBuilder t(raport, nazwyGt());
    auto& osm = t.EightHour();
    auto& krotkie = t.ShortTerm();
    t.Family().Standardowa(licznik, [&](int nr) {
        t.ToStart();
        osm.dopisz("CHEMGTTABNAG.rtf", nr, 1);
        osm.dopisz("CHEMGTTABOZN.rtf", nr, 1);
        int lp = 1;
        for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next(), ++lp)
            osm.dopisz("CHEMGTTABOWY.rtf", nr, lp);
        if (!krotkie.wiersze.isEmpty()) {
            lp = 1;
            for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next(), ++lp)
                krotkie.dopisz("CHEMGTTABWYNDSCH.rtf", nr, lp);
        }
        osm.dopisz("CHEMGTTABOCENA.rtf", nr, lp);
    });
}

void tabelaGtCiagla(ReportBuilder& raport, int& licznik)
{
    ChemicalTablesBuilder t(raport, nazwyGt());
    auto& osm = t.EightHour();
    auto& krotkie = t.ShortTerm();
    t.Family().ContinuousTable(licznik, {[&](int nr, int lp) {
                                           t.ToStart();
                                           osm.dopisz("ChemiaGtTabela3A.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           t.ToStart();
                                           osm.dopisz("ChemiaGtTabela3B.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next())
                                               osm.dopisz("ChemiaGtTabela3C.rtf", nr, lp);
                                           for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next())
                                               krotkie.dopisz("ChemiaGtTabela3D.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) { osm.dopisz("ChemiaGtTabela3E.rtf", nr, lp); }});
}

void tabeleCsStandardowe(ReportBuilder& raport, int& licznik)
{
    ChemicalTablesBuilder t(raport, nazwyCs());
    auto& osm = t.EightHour();
    auto& krotkie = t.ShortTerm();
    t.Family().Standardowa(licznik, [&](int nr) {
        t.ToStart();
        osm.dopisz("CHEMSTTABNAG.rtf", nr, 1);
        osm.dopisz("CHEMSTTABOZN.rtf", nr, 1);
        int lp = 1;
        for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next(), ++lp) {
            t.ActivityRows(osm, "CHEMSTTABOWY.rtf", "CHEMSTTABWYSCAL.rtf", "CHEMSTTABWYZERO.rtf", nr, lp);
            osm.dopisz("CHEMSTTABWYPODS.rtf", nr, lp);
        }
        if (!krotkie.wiersze.isEmpty()) {
            lp = 1;
            for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next(), ++lp)
                t.ActivityRows(krotkie, "CHEMSTTABOWY.rtf", "CHEMSTTABWYSCAL.rtf", "CHEMSTTABWYZERO.rtf", nr, lp);
        }
        osm.dopisz("CHEMSTTABOCENA.rtf", nr, lp);
    });
}

void tabelaCsCiagla(ReportBuilder& raport, int& licznik)
{
    ChemicalTablesBuilder t(raport, nazwyCs());
    auto& osm = t.EightHour();
    auto& krotkie = t.ShortTerm();
    t.Family().ContinuousTable(
        licznik, {[&](int nr, int lp) {
                      t.ToStart();
                      osm.dopisz("ChemiaStTabela3A.rtf", nr, lp);
                  },
                  [&](int nr, int lp) {
                      t.ToStart();
                      osm.dopisz("ChemiaStTabela3B.rtf", nr, lp);
                  },
                  [&](int nr, int lp) {
                      for (osm.wiersze.first(); !osm.wiersze.eof(); osm.wiersze.next()) {
                          t.ActivityRows(osm, "ChemiaStTabela3C.rtf", "ChemiaStTabela3CC.rtf", "ChemiaStTabela3CZ.rtf", nr, lp);
                          osm.dopisz("ChemiaStTabela3D.rtf", nr, lp);
                      }
                      for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next())
                          t.ActivityRows(krotkie, "ChemiaStTabela3C.rtf", "ChemiaStTabela3CC.rtf", "ChemiaStTabela3CZ.rtf", nr,
                                     lp);
                  },
                  [&](int nr, int lp) { osm.dopisz("ChemiaStTabela3E.rtf", nr, lp); }});
}

// A personal sample without an activity continues the activity before it.
bool ciagDalszy(kit::db::Table& probki) { return probki.fieldByName(QStringLiteral("OpisCzynnosci")).asString().isEmpty(); }

void tabeleCdStandardowe(ReportBuilder& raport, int& licznik)
{
    ChemicalTablesBuilder t(raport, nazwyCd());
    auto& osm = t.EightHour();
    auto& krotkie = t.ShortTerm();
    // Every fragment of a personal-sampling table carries Lp 1.
    t.Family().Standardowa(licznik, [&](int nr) {
        t.ToStart();
        osm.dopisz("CHEMDOTABNAG.rtf", nr, 1);
        osm.dopisz("CHEMDOTABOZN.rtf", nr, 1);
        kit::db::Table& probki = osm.wiersze;
        if (!probki.isEmpty()) {
            probki.first();
            osm.dopisz("CHEMDOTABOWY.rtf", nr, 1);
            bool pojedyncza = true;
            for (probki.next(); !probki.eof(); probki.next()) {
                if (ciagDalszy(probki)) {
                    osm.dopisz("CHEMDOTABWYSCAL.rtf", nr, 1);
                    pojedyncza = false;
                } else {
                    if (pojedyncza)
                        osm.dopisz("CHEMDOTABWYZERO.rtf", nr, 1);
                    osm.dopisz("CHEMDOTABOWY.rtf", nr, 1);
                    pojedyncza = true;
                }
            }
            if (pojedyncza)
                osm.dopisz("CHEMDOTABWYZERO.rtf", nr, 1);
        }
        for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next())
            krotkie.dopisz("CHEMDOTABOWYCH.rtf", nr, 1);
        osm.dopisz("CHEMDOTABOCENA.rtf", nr, 1);
    });
}

void tabelaCdCiagla(ReportBuilder& raport, int& licznik)
{
    ChemicalTablesBuilder t(raport, nazwyCd());
    auto& osm = t.EightHour();
    auto& krotkie = t.ShortTerm();
    t.Family().ContinuousTable(licznik, {[&](int nr, int lp) {
                                           t.ToStart();
                                           osm.dopisz("ChemiaDiTabela3A.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           t.ToStart();
                                           osm.dopisz("ChemiaDiTabela3B.rtf", nr, lp);
                                       },
                                       [&](int nr, int lp) {
                                           kit::db::Table& probki = osm.wiersze;
                                           if (!probki.isEmpty()) {
                                               const int ostatnia = probki.recordCount() - 1;
                                               probki.first();
                                               osm.dopisz("ChemiaDiTabela3C.rtf", nr, lp);
                                               int k = 1;
                                               for (probki.next(); !probki.eof(); probki.next(), ++k) {
                                                   if (ciagDalszy(probki)) {
                                                       osm.dopisz(k == ostatnia ? "ChemiaDiTabela3CCC.rtf"
                                                                                : "ChemiaDiTabela3CC.rtf",
                                                                  nr, lp);
                                                   } else {
                                                       osm.dopisz("ChemiaDiTabela3C.rtf", nr, lp);
                                                       osm.dopisz("ChemiaDiTabela3CZ.rtf", nr, lp);
                                                   }
                                               }
                                           }
                                           for (krotkie.wiersze.first(); !krotkie.wiersze.eof(); krotkie.wiersze.next()) {
                                               krotkie.dopisz("ChemiaDiTabela3C.rtf", nr, lp);
                                               osm.dopisz("ChemiaDiTabela3CZ.rtf", nr, lp);
                                           }
                                       },
                                       [&](int nr, int lp) { osm.dopisz("ChemiaDiTabela3D.rtf", nr, lp); }});
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> chemicalLayouts(const QString& kod)
{
    if (kod == QLatin1String("GT"))
        return {{1, tabeleGtStandardowe}, {3, tabelaGtCiagla}};
    if (kod == QLatin1String("CS"))
        return {{1, tabeleCsStandardowe}, {3, tabelaCsCiagla}};
    if (kod == QLatin1String("CD"))
        return {{1, tabeleCdStandardowe}, {3, tabelaCdCiagla}};
    return {};
}

}  // namespace

namespace {

// Chemical agents: the 8-hour exposure index against NDS, the highest and the second highest
// short-term concentration against NDSCh.
const AssessmentGroup kChemicalAssessment[] = {
    {"NDS", "NDS", "WYNIK1"}, {"NDSCH", "NDSCH", "WYNIK2"}, {"NDSCH2", "NDSCH2", "WYNIK3"}};

PlaceholderValues chemicalAssessment(kit::db::Dataset& q)
{
    PlaceholderValues v = AssessedTextResults(q, {kChemicalAssessment, ""});
    v.insert(QStringLiteral("RODZAJOCENAC"), AssessedFieldText(q.fieldByName(QStringLiteral("Cecha"))));
    v.insert(QStringLiteral("NDSC"), LimitValueText(q.fieldByName(QStringLiteral("NDS")).value()));
    v.insert(QStringLiteral("NDSCHC"), LimitValueText(q.fieldByName(QStringLiteral("NDSCH")).value()));
    return v;
}

// The agents of the order with their limits; the three domains share the table.
void chemicalLimits(ReportBuilder& b)
{
    kit::db::Query& q = b.Dane().QDopChemia;
    b.tabelaWierszy(q, QStringLiteral("NDSCHEMIANAG.rtf"), QStringLiteral("NDSCHEMIAWI.rtf"),
                    QStringLiteral("NDSCHEMIAEND.rtf"), [&q](int) {
                        const auto v = [&q](const char* p) { return q.fieldByName(QLatin1String(p)).value(); };
                        return PlaceholderValues{
                            {QStringLiteral("CZYNNIK"), ReportBuilder::Tekst(v("Cecha").toString())},
                            {QStringLiteral("NDS"), LimitValueText(v("NDS"))},
                            {QStringLiteral("NDSCH"), LimitValueText(v("NDSCH"))},
                            {QStringLiteral("NDSP"), LimitValueText(v("NDSP"))}};
                    });
}

const LimitTable kChemicalLimits{1, chemicalLimits, &ReportData::QDopChemia};

}  // namespace

void RegisterChemicalReportRows()
{
    // The scope names each method's agent; the tables go by workplace or by agent.
    registerReportRows(
        {"CD",
         ResultsTables{15,
                       "Tabele - czynniki chemiczne metoda dozymetryczna",
                       {"TChemDiZlecenie", "TChemDiWyniki", "TChemDiChWyniki"},
                       false,
                       chemicalLayouts(QStringLiteral("CD")),
                       0,
                       {},
                       TablesByWorkplace{&ReportData::QWynikZakresZlecCDi, &ReportData::DSWynikZakresZlecCDi,
                                         "TChemDiZlecenie", "CHEMDIZLEC"}},
         ReportNames{1, "Czynnik chemiczny", "CHDI", "", true},
         ReportMethodPage{"Chemia dozymetria indywidualna", "CD", true, false, "CHEMIADO", 1, true},
         AssessmentRow{10, 65, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", chemicalAssessment}, kChemicalLimits});
    registerReportRows(
        {"CS",
         ResultsTables{16,
                       "Tabele - czynniki chemiczne metoda stacjonarna",
                       {"TChemStZlecenie", "TChemStWyniki", "TChemStChWyniki", "TChStMas", "TChStChMas"},
                       false,
                       chemicalLayouts(QStringLiteral("CS")),
                       0,
                       {},
                       TablesByWorkplace{&ReportData::QWynikZakresZlecCSt, &ReportData::DSWynikZakresZlecCSt,
                                         "TChemStZlecenie", "CHEMSTZLEC"}},
         ReportNames{2, "Czynnik chemiczny", "CHST", "", true},
         ReportMethodPage{"Chemia metoda stacjonarna", "CS", true, false, "CHEMIAST", 2, true},
         AssessmentRow{12, 75, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", chemicalAssessment}, kChemicalLimits});
    registerReportRows(
        {"GT",
         ResultsTables{17,
                       "Tabele - czynniki chemiczne przyrządy o szybkim odczycie",
                       {"TChemToZlecenie", "TChemToWyniki", "TChemToChWyniki"},
                       false,
                       chemicalLayouts(QStringLiteral("GT")),
                       0,
                       {},
                       TablesByWorkplace{&ReportData::QWynikZakresZlecCGt, &ReportData::DSWynikZakresZlecCGt,
                                         "TChemToZlecenie", "CHEMTOKZLEC"}},
         ReportNames{3, "Czynnik chemiczny", "CHGT", "CG", true},
         ReportMethodPage{"Chemia przyrządy o szybkim odczycie", "GT", true, false, "CHEMIAGT", 3, true},
         AssessmentRow{11, 70, "OCENATABWYC.rtf", "OCENATABLICACH.rtf", chemicalAssessment}, kChemicalLimits});
}

}  // namespace report
