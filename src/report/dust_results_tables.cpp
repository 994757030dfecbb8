// The dust results tables of the test report. PS (stationary sampling): a workplace's activities,
// each with its inhalable and its respirable samples; PD (personal sampling): result rows each
// with a sample of both fractions; PW: a list of dust rows and a list of fibre rows walked side by
// side. A fragment is filled for one fraction (or list), whose sample placeholders it shows while
// those of the other stay empty.
#include "kit/db/dataset.h"
#include "report/fragment_fill.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/results_tables.h"

#include <algorithm>
#include "report/report_rows.h"

namespace report {

namespace {

using Z = ValueSource;
using F = Form;

// The sample placeholders of one fraction: shown from the sample row when it is written, empty
// when the row written is of the other fraction.
QList<Placeholder> probkaFrakcji(bool wpisana, ValueSource zrodlo, const char* stezenie, const char* poleStezenia,
                              const QList<std::pair<const char*, const char*>>& ogolne)
{
    QList<Placeholder> z{{stezenie, zrodlo, poleStezenia, wpisana ? F::StalaW : F::Empty, ""}};
    for (const auto& [nazwa, pole] : ogolne)
        z.append({nazwa, zrodlo, pole, wpisana ? F::GeneralNumber : F::Empty});
    return z;
}

// The workplace placeholders of the personal families, with their index, limit, multiple and
// uncertainty of each fraction.
QList<Placeholder> stanowiskoOsobiste()
{
    return {
        {"RODZAJPYL", Z::RecordRow, "PylRodzaj", F::Tekst},     {"CWC", Z::RecordRow, "CwC", F::AsStored, "--"},
        {"CWR", Z::RecordRow, "CwR", F::AsStored, "--"},        {"NDSC", Z::RecordRow, "NDSC", F::GeneralNumber, "--"},
        {"NDSR", Z::RecordRow, "NDSR", F::GeneralNumber, "--"}, {"KNDSC", Z::RecordRow, "KCwC", F::StalaK, "--"},
        {"KNDSR", Z::RecordRow, "KCwR", F::StalaK, "--"},       {"UCWC", Z::RecordRow, "UCwC", F::Niepewnosc, ""},
        {"UCWR", Z::RecordRow, "UCwR", F::Niepewnosc, ""},
    };
}

// The personal placeholders, for a row's inhalable sample (`frakcjaC`) or its respirable one.
QList<Placeholder> znacznikiPylowOsobistych(bool frakcjaC)
{
    return stanowiskoOsobiste() +
           QList<Placeholder>{
               {"WKKCALKOWITY", Z::RecordRow, "KrzC", F::Tekst},
               {"WKKRESPIRABILNY", Z::RecordRow, "KrzR", F::Tekst},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"NRPROBKI", Z::Wiersz, frakcjaC ? "NrProbkiC" : "NrProbkiR", F::Tekst},
               {"TIPOB", Z::Wiersz, frakcjaC ? "CzasPobieraniaC" : "CzasPobieraniaR", F::GeneralNumber, "--"},
           } +
           probkaFrakcji(frakcjaC, Z::Wiersz, "STEZENIEXIC", "XC", {{"MOC", "MoC"}, {"MKC", "MkC"}}) +
           probkaFrakcji(!frakcjaC, Z::Wiersz, "STEZENIEXIR", "XR", {{"MOR", "MoR"}, {"MKR", "MkR"}});
}

// The placeholders of respirable dust and fibres, for a dust row (`pylu`) or a fibre row; the row
// written is the source of the row placeholders.
QList<Placeholder> znacznikiPylowIWlokien(bool pylu)
{
    return stanowiskoOsobiste() +
           QList<Placeholder>{
               {"OZNACZALNOSCW", Z::Metoda, "PrzelicznikPPMnaMG", F::GeneralNumber, "--"},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"NRPROBKI", Z::Wiersz, "NrProbkiC", F::Tekst},
               {"TIPOB", Z::Wiersz, "CzasPobieraniaC", F::GeneralNumber, "--"},
           } +
           probkaFrakcji(pylu, Z::Wiersz, "STEZENIEXIC", "XC", {{"MOC", "MoC"}, {"MKC", "MkC"}}) +
           probkaFrakcji(!pylu, Z::Wiersz, "STEZENIEXIR", "XC", {{"LWLR", "LC"}});
}

// The stationary placeholders besides the common ones, for a row of the inhalable fraction
// (`frakcjaC`) or of the respirable one.
QList<Placeholder> znacznikiPylowStacjonarnych(bool frakcjaC)
{
    return QList<Placeholder>{
               {"RODZAJPYL", Z::RecordRow, "PylRodzaj", F::Tekst},
               {"WKKCALKOWITY", Z::RecordRow, "KrzemC", F::Tekst},
               {"WKKRESPIRABILNY", Z::RecordRow, "KrzemR", F::Tekst},
               {"CWC", Z::RecordRow, "XgC", F::AsStored, "--"},
               {"CWR", Z::RecordRow, "XgR", F::AsStored, "--"},
               {"NDSC", Z::RecordRow, "NDSC", F::GeneralNumber, "--"},
               {"NDSR", Z::RecordRow, "NDSR", F::GeneralNumber, "--"},
               {"KNDSC", Z::RecordRow, "KXgC", F::StalaK, "--"},
               {"KNDSR", Z::RecordRow, "KXgR", F::StalaK, "--"},
               {"UCWC", Z::RecordRow, "UXgC", F::Niepewnosc, ""},
               {"UCWR", Z::RecordRow, "UXgR", F::Niepewnosc, ""},
               {"GGWC", Z::RecordRow, "GGC", F::StalaW, "--"},
               {"GGWR", Z::RecordRow, "GGR", F::StalaW, "--"},
               {"DGWC", Z::RecordRow, "DGC", F::StalaW, "--"},
               {"DGWR", Z::RecordRow, "DGR", F::StalaW, "--"},
               {"CZYNNOSCH", Z::Wiersz, "OpisCzynnosci", F::Tekst},
               {"CZASEXPC", Z::Wiersz, "CzasNarazeniaC", F::GeneralNumber, "--"},
               {"CZASEXPR", Z::Wiersz, "CzasNarazeniaR", F::GeneralNumber, "--"},
               {"XGIC", Z::Wiersz, "XgC", F::StalaW, "--"},
               {"XGIR", Z::Wiersz, "XgR", F::StalaW, "--"},
               {"GGIC", Z::Wiersz, "GGC", F::StalaW, "--"},
               {"GGIR", Z::Wiersz, "GGR", F::StalaW, "--"},
               {"DGIC", Z::Wiersz, "DGC", F::StalaW, "--"},
               {"DGIR", Z::Wiersz, "DGR", F::StalaW, "--"},
               {"NRPROBKI", Z::Podwiersz, "NrProbki", F::Tekst},
               {"TIPOB", Z::Podwiersz, "CzasPob", F::GeneralNumber, "--"},
           } +
           probkaFrakcji(frakcjaC, Z::Podwiersz, "STEZENIEXIC", "X", {{"MOC", "Mo"}, {"MKC", "Mk"}}) +
           probkaFrakcji(!frakcjaC, Z::Podwiersz, "STEZENIEXIR", "X", {{"MOR", "Mo"}, {"MKR", "Mk"}});
}

// The exposure time of "<TEH>": the respirable one when it is the longer, else the inhalable one.
QString czasEkspozycji(kit::db::Dataset& stanowiska)
{
    const QVariant c = stanowiska.fieldByName(QStringLiteral("TeC")).value();
    const QVariant r = stanowiska.fieldByName(QStringLiteral("TeR")).value();
    return GeneralText(r.toDouble() > c.toDouble() ? r : c);
}

// The fragments of a standard table: of a workplace with both fractions, or the inhalable one only.
struct StandardFragments {
    const char *naglowek, *oznaczenia, *pierwszy, *dalszy, *zerowy, *podsumowanie, *ocena;
};
const StandardFragments kObieFrakcje = {"PYLSTTABNAG.rtf",    "PYLSTTABOZN.rtf",    "PYLSTTABOWY.rtf",
                                           "PYLSTTABWYSCAL.rtf", "PYLSTTABWYZERO.rtf", "PYLSTTABWYPODS.rtf",
                                           "PYLSTTABOCENA.rtf"};
const StandardFragments kFrakcjaWdychalna = {"PYLCASTTABNAG.rtf",    "PYLCASTTABOZN.rtf",
                                                "PYLCASTTABOWY.rtf",    "PYLCASTTABWYSCAL.rtf",
                                                "PYLCASTTABWYZERO.rtf", "PYLCASTTABWYPODS.rtf",
                                                "PYLCASTTABOCENA.rtf"};

bool brak(kit::db::Dataset& zbior, const char* pole)
{
    return zbior.isEmpty() || Missing(zbior.fieldByName(QLatin1String(pole)).value());
}

// The two fills of a dust family, one a fraction (or list), over its workplace records; every
// fill gets the longer of the two exposure times.
class DustFractions {
protected:
    DustFractions(ReportBuilder& raport, const char* kod, const char* stanowiska, QList<Placeholder> c, QList<Placeholder> r)
        : stanowiska_(raport.Dane().DatasetNamed(QLatin1String(stanowiska))),
          frakcjaC_(raport, QLatin1String(kod), stanowiska_, std::move(c), nullptr),
          frakcjaR_(raport, QLatin1String(kod), stanowiska_, std::move(r), nullptr)
    {
    }

    void dopisz(const char* fragment, int nr, int lp, bool frakcjaC = true)
    {
        (frakcjaC ? frakcjaC_ : frakcjaR_)
            .Append(QLatin1String(fragment), nr, lp, {{QStringLiteral("TEH"), czasEkspozycji(stanowiska_)}});
    }

    kit::db::Table& stanowiska_;
    ReportTableFamily frakcjaC_;
    ReportTableFamily frakcjaR_;
};

// The stationary builders over the workplaces, their activities and the samples of both fractions.
class StationaryDustTablesBuilder : DustFractions {
public:
    explicit StationaryDustTablesBuilder(ReportBuilder& raport)
        : DustFractions(raport, "PS", "TPylStZlecenie", znacznikiPylowStacjonarnych(true),
                      znacznikiPylowStacjonarnych(false)),
          czynnosci_(raport.Dane().DatasetNamed(QStringLiteral("TPylStWyniki"))),
          probkiC_(raport.Dane().DatasetNamed(QStringLiteral("TPylStCMas"))),
          probkiR_(raport.Dane().DatasetNamed(QStringLiteral("TPylStRMas")))
    {
        frakcjaC_.SetSource(Z::Wiersz, &czynnosci_);
        frakcjaC_.SetSource(Z::Podwiersz, &probkiC_);
        frakcjaR_.SetSource(Z::Wiersz, &czynnosci_);
        frakcjaR_.SetSource(Z::Podwiersz, &probkiR_);
    }

    // One table per workplace; a workplace without a respirable index has its own fragments.
    void Standardowa(int& licznik)
    {
        frakcjaC_.Standardowa(licznik, [&](int nr) {
            const bool obie = !brak(stanowiska_, "XgR");
            const StandardFragments& f = obie ? kObieFrakcje : kFrakcjaWdychalna;
            int lp = 1;
            dopisz(f.naglowek, nr, lp);
            dopisz(f.oznaczenia, nr, lp);
            for (czynnosci_.first(); !czynnosci_.eof(); czynnosci_.next(), ++lp) {
                bool jedenWiersz = true;
                // The further samples of a fraction after its current one, `od` of them written already.
                const auto dalsze = [&](kit::db::Table& probki, bool frakcjaC, int od) {
                    for (int i = od; i < probki.recordCount(); ++i) {
                        probki.next();
                        dopisz(f.dalszy, nr, lp, frakcjaC);
                        jedenWiersz = false;
                    }
                };
                probkiC_.first();
                probkiR_.first();
                if (obie && brak(stanowiska_, "XgC")) {
                    dopisz(f.pierwszy, nr, lp, false);
                    dalsze(probkiR_, false, 1);
                } else {
                    dopisz(f.pierwszy, nr, lp, true);
                    dalsze(probkiC_, true, 1);
                    // Every respirable sample from the first; the cursor stays on the last.
                    for (int i = 0; obie && i < probkiR_.recordCount(); ++i) {
                        dopisz(f.dalszy, nr, lp, false);
                        jedenWiersz = false;
                        probkiR_.next();
                    }
                }
                if (jedenWiersz)
                    dopisz(f.zerowy, nr, lp);
                dopisz(f.podsumowanie, nr, lp);
            }
            dopisz(f.ocena, nr, lp);
        });
    }

    // Every workplace in one table; an activity's rows carry its workplace's number plus 1.
    void Continuous(int& licznik)
    {
        frakcjaC_.ContinuousTable(licznik, {[&](int nr, int lp) { dopisz("PylStTabela3A.rtf", nr, lp); },
                                         [&](int nr, int lp) { dopisz("PylStTabela3B.rtf", nr, lp); },
                                         [&](int nr, int lp) {
                                             for (czynnosci_.first(); !czynnosci_.eof(); czynnosci_.next())
                                                 czynnoscCiagla(nr, lp);
                                         },
                                         [&](int nr, int lp) { dopisz("PylStTabela3E.rtf", nr, lp); }});
    }

private:
    // An activity's rows by the results it holds: its first row, further samples of each fraction,
    // a closing row when it got its first row only, and its summary.
    void czynnoscCiagla(int nr, int lp)
    {
        const char* dalszy = "PylStTabela3CC.rtf";
        probkiC_.first();
        probkiR_.first();
        const char* fragment = "PylStTabela3C.rtf";
        bool jedenWiersz = true;
        const auto dalsze = [&](kit::db::Table& probki, bool frakcjaC) {
            for (int i = 1; i < probki.recordCount(); ++i) {
                probki.next();
                dopisz(dalszy, nr, lp, frakcjaC);
                jedenWiersz = false;
            }
        };
        const bool wierszC = !brak(czynnosci_, "XgC");
        if (wierszC)
            dopisz(fragment, nr, lp, true);
        dalsze(probkiC_, true);
        if (!brak(czynnosci_, "XgR")) {
            if (wierszC) {
                fragment = dalszy;
                jedenWiersz = false;
            }
            dopisz(fragment, nr, lp, false);
        }
        dalsze(probkiR_, false);
        if (jedenWiersz)
            dopisz("PylStTabela3CZ.rtf", nr, lp);
        dopisz("PylStTabela3D.rtf", nr, lp);
    }

    kit::db::Table& czynnosci_;
    kit::db::Table& probkiC_;
    kit::db::Table& probkiR_;
};

// The fragments of a personal table: a first row of an activity, a further row, the row closing an
// activity that got its first row only.
struct RowFragments {
    const char *pierwszy, *dalszy, *zerowy;
};

// The personal builders over the workplaces and their result rows; a row with a description, or
// a workplace's first row, opens an activity.
class PersonalDustTablesBuilder : DustFractions {
public:
    explicit PersonalDustTablesBuilder(ReportBuilder& raport)
        : DustFractions(raport, "PD", "TPylDiZlecenie", znacznikiPylowOsobistych(true), znacznikiPylowOsobistych(false)),
          wiersze_(raport.Dane().DatasetNamed(QStringLiteral("TPylDiWyniki")))
    {
        frakcjaC_.SetSource(Z::Wiersz, &wiersze_);
        frakcjaR_.SetSource(Z::Wiersz, &wiersze_);
    }

    // One table per workplace, every fragment with row number 1; a workplace without a
    // respirable index has its own fragments and shows the inhalable samples only.
    void Standardowa(int& licznik)
    {
        frakcjaC_.Standardowa(licznik, [&](int nr) {
            const bool obie = !brak(stanowiska_, "CwR");
            const char* naglowek = obie ? "PYLDOTABNAG.rtf" : "PYLCADOTABNAG.rtf";
            const char* oznaczenia = obie ? "PYLDOTABOZN.rtf" : "PYLCADOTABOZN.rtf";
            const RowFragments f = obie ? RowFragments{"PYLDOTABOWY.rtf", "PYLDOTABWYSCAL.rtf",
                                                               "PYLDOTABWYZERO.rtf"}
                                            : RowFragments{"PYLCADOTABOWY.rtf", "PYLCADOTABWYSCAL.rtf",
                                                               "PYLCADOTABWYZERO.rtf"};
            dopisz(naglowek, nr, 1);
            dopisz(oznaczenia, nr, 1);
            bool jedenWiersz = false;
            int i = 0;
            for (wiersze_.first(); !wiersze_.eof(); wiersze_.next(), ++i) {
                const char* fragment = f.pierwszy;
                if (i > 0 && brak(wiersze_, "OpisCzynnosci")) {
                    fragment = f.dalszy;
                    jedenWiersz = false;
                } else {
                    if (i > 0 && jedenWiersz)
                        dopisz(f.zerowy, nr, 1);
                    jedenWiersz = true;
                }
                if (!obie)
                    dopisz(fragment, nr, 1);
                else
                    obieFrakcje(fragment, f.dalszy, nr, 1, jedenWiersz);
            }
            if (jedenWiersz)
                dopisz(f.zerowy, nr, 1);
            dopisz(obie ? "PYLDOTABOCENA.rtf" : "PYLCADOTABOCENA.rtf", nr, 1);
        });
    }

    // Every workplace in one table; a workplace's rows carry its number plus 1.
    void Continuous(int& licznik)
    {
        frakcjaC_.ContinuousTable(licznik,
                               {[&](int nr, int lp) { dopisz("PylDiTabela3A.rtf", nr, lp); },
                                [&](int nr, int lp) { dopisz("PylDiTabela3B.rtf", nr, lp); },
                                [&](int nr, int lp) {
                                    const int ostatni = wiersze_.recordCount() - 1;
                                    int i = 0;
                                    for (wiersze_.first(); !wiersze_.eof(); wiersze_.next(), ++i) {
                                        const bool pierwszy = i == 0 || !brak(wiersze_, "OpisCzynnosci");
                                        bool jedenWiersz = pierwszy;
                                        obieFrakcje(pierwszy        ? "PylDiTabela3C.rtf"
                                                    : i == ostatni ? "PylDiTabela3CCC.rtf"
                                                                   : "PylDiTabela3CC.rtf",
                                                    "PylDiTabela3CC.rtf", nr, lp, jedenWiersz);
                                        if (jedenWiersz)
                                            dopisz("PylDiTabela3CZ.rtf", nr, lp);
                                    }
                                },
                                [&](int nr, int lp) { dopisz("PylDiTabela3D.rtf", nr, lp); }});
    }

private:
    // A row of both fractions: its inhalable sample in `fragment` and its respirable one in a
    // further row, or its respirable sample alone in `fragment` when it has no inhalable result.
    void obieFrakcje(const char* fragment, const char* dalszy, int nr, int lp, bool& jedenWiersz)
    {
        if (brak(wiersze_, "XC")) {
            dopisz(fragment, nr, lp, false);
            return;
        }
        dopisz(fragment, nr, lp, true);
        if (!brak(wiersze_, "XR")) {
            dopisz(dalszy, nr, lp, false);
            jedenWiersz = false;
        }
    }

    kit::db::Table& wiersze_;
};

// The respirable dust and fibres builders over the workplaces, their dust rows and their fibre
// rows, the two lists walked side by side.
class DustAndFibreTablesBuilder : DustFractions {
public:
    explicit DustAndFibreTablesBuilder(ReportBuilder& raport)
        : DustFractions(raport, "PW", "TPylWlZlecenie", znacznikiPylowIWlokien(true), znacznikiPylowIWlokien(false)),
          pyly_(raport.Dane().DatasetNamed(QStringLiteral("TPylWlCWyniki"))),
          wlokna_(raport.Dane().DatasetNamed(QStringLiteral("TPylWlRWyniki")))
    {
        frakcjaC_.SetSource(Z::Wiersz, &pyly_);
        frakcjaR_.SetSource(Z::Wiersz, &wlokna_);
    }

    // One table per workplace, every fragment with row number 1.
    void Standardowa(int& licznik)
    {
        frakcjaC_.Standardowa(licznik, [&](int nr) {
            dopisz("PYLWLTABNAG.rtf", nr, 1);
            dopisz("PYLWLTABOZN.rtf", nr, 1);
            wiersze({"PYLWLTABOWY.rtf", "PYLWLTABWYSCAL.rtf", "PYLWLTABWYZERO.rtf"}, nr, 1);
            dopisz("PYLWLTABOCENA.rtf", nr, 1);
        });
    }

    // Every workplace in one table; a workplace's rows carry its number plus 1.
    void Continuous(int& licznik)
    {
        frakcjaC_.ContinuousTable(
            licznik, {[&](int nr, int lp) { dopisz("PylWlTabela3A.rtf", nr, lp); },
                      [&](int nr, int lp) { dopisz("PylWlTabela3B.rtf", nr, lp); },
                      [&](int nr, int lp) {
                          wiersze({"PylWlTabela3C.rtf", "PylWlTabela3CC.rtf", "PylWlTabela3CCC.rtf"}, nr, lp);
                      },
                      [&](int nr, int lp) { dopisz("PylWlTabela3D.rtf", nr, lp); }});
    }

private:
    // A workplace's rows: step by step the dust row and then the fibre row of the same position,
    // the first step writing the fibre row only beside a dust result, or in the dust row's place.
    void wiersze(const RowFragments& f, int nr, int lp)
    {
        bool jedenWiersz = false;
        // A row of a list: a further row of the activity before it, or the first of a new one
        // after the closing row of an activity that got its first row only.
        const auto wiersz = [&](kit::db::Table& lista, bool pylu) {
            if (brak(lista, "OpisCzynnosci")) {
                dopisz(f.dalszy, nr, lp, pylu);
                jedenWiersz = false;
                return;
            }
            if (jedenWiersz)
                dopisz(f.zerowy, nr, lp);
            dopisz(f.pierwszy, nr, lp, pylu);
            jedenWiersz = true;
        };
        pyly_.first();
        wlokna_.first();
        const int pylow = pyly_.recordCount(), wlokien = wlokna_.recordCount();
        for (int krok = 0; krok < std::max(pylow, wlokien); ++krok) {
            if (krok == 0) {
                jedenWiersz = true;
                if (brak(pyly_, "XC")) {
                    dopisz(f.pierwszy, nr, lp, false);
                } else {
                    dopisz(f.pierwszy, nr, lp, true);
                    if (!brak(wlokna_, "XC"))
                        wiersz(wlokna_, false);
                }
            } else {
                if (krok < pylow)
                    wiersz(pyly_, true);
                if (krok < wlokien)
                    wiersz(wlokna_, false);
            }
            if (krok < pylow)
                pyly_.next();
            if (krok < wlokien)
                wlokna_.next();
        }
        if (jedenWiersz)
            dopisz(f.zerowy, nr, lp);
    }

    kit::db::Table& pyly_;
    kit::db::Table& wlokna_;
};

template <class Tabele>
QList<TableLayout> ukladyPylu()
{
    return {
        {1, [](ReportBuilder& r, int& licznik) { Tabele(r).Standardowa(licznik); }},
        {3, [](ReportBuilder& r, int& licznik) { Tabele(r).Continuous(licznik); }},
    };
}

}  // namespace

namespace {

// The builders of a domain by layout code.
QList<TableLayout> dustLayouts(const QString& kod)
{
    if (kod == QLatin1String("PS"))
        return ukladyPylu<StationaryDustTablesBuilder>();
    if (kod == QLatin1String("PD"))
        return ukladyPylu<PersonalDustTablesBuilder>();
    if (kod == QLatin1String("PW"))
        return ukladyPylu<DustAndFibreTablesBuilder>();
    return {};
}

}  // namespace

namespace {

// Dust: the inhalable fraction ("CA") and the respirable fraction or fibres ("RE").
const AssessmentGroup kDustAssessment[] = {{"CA", "CA", "WYNIK1"}, {"RE", "RE", "WYNIK2"}};

// Both results with the kind of dust and both limit values; a fibre row's names end in "W".
PlaceholderValues dustAssessment(kit::db::Dataset& q, const char* suffix)
{
    PlaceholderValues v = AssessedTextResults(q, {kDustAssessment, suffix});
    const auto name = [&](const char* n) { return QLatin1String(n) + QLatin1String(suffix); };
    v.insert(name("RODZAJOCENAP"), AssessedFieldText(q.fieldByName(QStringLiteral("Rodzaj"))));
    v.insert(name("NDSCA"), LimitValueText(q.fieldByName(QStringLiteral("NDSCPyl")).value()));
    v.insert(name("NDSRE"), LimitValueText(q.fieldByName(QStringLiteral("NDSRPyl")).value()));
    return v;
}

// A kind of dust and its limits for the inhalable and the respirable fraction.
PlaceholderValues dustLimitRow(kit::db::Query& q)
{
    return {{QStringLiteral("CZYNNIK"), ReportBuilder::Tekst(q.fieldByName(QStringLiteral("PylRodzaj")).asString())},
            {QStringLiteral("NDSC"), LimitValueText(q.fieldByName(QStringLiteral("NDSC")).value())},
            {QStringLiteral("NDSR"), LimitValueText(q.fieldByName(QStringLiteral("NDSR")).value())}};
}

// The personal and the stationary dust share one table of the kinds of dust.
const LimitTable kDustLimits{2,
                             [](ReportBuilder& b) {
                                 b.tabelaWierszy(b.Dane().QDopPyl, QStringLiteral("NDSPYLNAG.rtf"),
                                                 QStringLiteral("NDSPYLWI.rtf"), QStringLiteral("NDSPYLEND.rtf"),
                                                 [&b](int) { return dustLimitRow(b.Dane().QDopPyl); });
                             },
                             &ReportData::QDopPyl};

}  // namespace

void RegisterDustReportRows()
{
    registerReportRows({"PD",
                        ResultsTables{12,
                                      "Tabele - Pyły metoda dozymetryczna",
                                      {"TPylDiZlecenie", "TPylDiWyniki"},
                                      false,
                                      dustLayouts(QStringLiteral("PD")),
                                      0,
                                      {"TEH"}},
                        ReportNames{4, "Pyły", "PD"},
                        ReportMethodPage{"Pyły dozymetria indywidualna", "PD", true, false, "PYLDO", 4},
                        AssessmentRow{13, 80, "OCENATABWYP.rtf", "OCENATABLICAPL.rtf",
                                      [](kit::db::Dataset& q) { return dustAssessment(q, ""); }},
                        kDustLimits});
    registerReportRows(
        {"PW",
         ResultsTables{13,
                       "Tabele - Pyły i włókna respirabilne ",
                       {"TPylWlZlecenie", "TPylWlCWyniki", "TPylWlRWyniki"},
                       false,
                       dustLayouts(QStringLiteral("PW")),
                       0,
                       {"TEH"}},
         ReportNames{5, "Pyły i włókna respirabilne", "PW"},
         ReportMethodPage{
             "Pyły i włókna respirabilne",
             "PW",
             true,
             false,
             "PYLWL",
             17,
             false,
             // The page makes its settings row when the delivered database has none.
             {{QStringLiteral("OpisMetody"), true},
              {QStringLiteral("AparaturaPomiarowa"), true},
              {QStringLiteral("Podwykonastwo"), true},
              {QStringLiteral("Warunki"), true},
              {QStringLiteral("OpisMetodyText"),
               QStringLiteral("Próbki powietrza do badań pobrano metodą dozymetrii indywidualnej w strefie "
                              "oddychania pracowników zgodnie z normą PN-Z-04008/07:2002 - Zasady "
                              "pobierania próbek powietrza w środowisku pracy i interpretacji wyników.")},
              {QStringLiteral("AparaturaPomiarowaText"),
               QStringLiteral("Próbki powietrza pobrano przy użyciu aspiratorów indywidualnych. Aspiratory "
                              "sprawdzono przed pomiarami i po pomiarach, za pomocą przepływomierza.")},
              {QStringLiteral("PodwykonastwoText"),
               QStringLiteral("Pobrane próbki powietrza przekazano do oznaczeń stężeń substancji "
                              "chemicznych do laboratorium akredytowanego XXX. Data przekazania próbek do "
                              "oznaczenia włókien respirabilnych: XXX, nr sprawozdania XXX.")},
              {QStringLiteral("WarunkiText"),
               QStringLiteral("Podczas badań warunki pracy nie odbiegały od normalnych, pracownicy "
                              "wykonywali typowe czynności zawodowe.")},
              {QStringLiteral("Dane1A"), QStringLiteral("1")},
              {QStringLiteral("StrPionowa"), true},
              {QStringLiteral("Dane1L"), true},
              {QStringLiteral("Dane2L"), true},
              {QStringLiteral("Dane3L"), true},
              {QStringLiteral("Dane4L"), true},
              {QStringLiteral("Dane5L"), true}}},
         AssessmentRow{14, kLayoutProgress, "OCENATABWYPW.rtf", "OCENATABLICAPW.rtf",
                       [](kit::db::Dataset& q) { return dustAssessment(q, "W"); }},
         LimitTable{3,
                    [](ReportBuilder& b) {
                        b.tabelaWierszy(b.Dane().QDopWlo, QStringLiteral("NDSWLONAG.rtf"),
                                        QStringLiteral("NDSWLOWI.rtf"), QStringLiteral("NDSWLOEND.rtf"),
                                        [&b](int) { return dustLimitRow(b.Dane().QDopWlo); });
                    },
                    &ReportData::QDopWlo}});
    registerReportRows({"PS",
                        ResultsTables{14,
                                      "Tabele - Pyły metoda stacjonarna",
                                      {"TPylStZlecenie", "TPylStWyniki", "TPylStCMas", "TPylStRMas"},
                                      false,
                                      dustLayouts(QStringLiteral("PS")),
                                      0,
                                      {"TEH"}},
                        ReportNames{6, "Pyły", "PS"},
                        ReportMethodPage{"Pyły metoda stacjonarna", "PS", true, false, "PYLST", 5},
                        AssessmentRow{15, 85, "OCENATABWYP.rtf", "OCENATABLICAPL.rtf",
                                      [](kit::db::Dataset& q) { return dustAssessment(q, ""); }},
                        kDustLimits});
}

}  // namespace report
