#include "core/print_preview.h"
#include "kit/error.h"
#include "orders/samples_register.h"
#include "orders/samples_register_export.h"
#include "orders/samples_register_printout.h"
#include "registers_fixture.h"
#include "support/modal_driver.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QSet>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using orders::SampleKind;
using orders::SamplesRegister;
using orders::SamplesRegisterFilter;

namespace {

const QString kSaczki = QStringLiteral("sączki").leftJustified(48);
const QString kWegiel = QStringLiteral("Sorpcja 'na' węglu 100%");

// A client of 2025 whose samples no other test row shares: personal dust with both fractions,
// one fraction only, a control sample recorded twice; personal and stationary chemical samples.
class SamplesRegisterTest : public registertest::Rejestry {
protected:
    void SetUp() override
    {
        Rejestry::SetUp();
        kit::db::Transaction t(baza());
        const int k = klient(QStringLiteral("Kopalnia Żwirownia"));
        const int z = zlecenie(k, "7/2025", QDate(2025, 1, 2));
        const int pd = stanowisko("PYLDIZLEC", zakres(z, f.metody.value("PD")), QDate(2025, 1, 10));
        wstaw("PYLDIWYNIKI", "INSERT INTO PYLDIWYNIKI (NrPylDsZlec, NrProbkiC, CzasPobieraniaC, NrProbkiR, CzasPobieraniaR) "
                             "VALUES (:s, 'P-1', 480, 'P-2', 240.5)", {{"s", pd}});
        wstaw("PYLDIWYNIKI", "INSERT INTO PYLDIWYNIKI (NrPylDsZlec, NrProbkiC, CzasPobieraniaC) VALUES (:s, 'P-3', 60)",
              {{"s", pd}});
        for (int i = 0; i < 2; ++i)
            wstaw("PYLDIKON", "INSERT INTO PYLDIKON (NrPylDsZlec, NrProbki) VALUES (:s, 'K-1')", {{"s", pd}});
        metodaWegiel = metoda("CD", "Toluen", kWegiel);
        const int cd = stanowisko("CHEMDIZLEC", zakres(z, metodaWegiel), QDate(2025, 1, 11));
        wstaw("CHEMDIWYNIKI", "INSERT INTO CHEMDIWYNIKI (NrChemDiZlec, NrProbki, CzasPobierania) VALUES (:s, 'C-1', 120)",
              {{"s", cd}});
        const int cs = stanowisko("CHEMSTZLEC", zakres(z, metoda("CS", "Ksylen", "Sorpcja")), QDate(2025, 1, 12));
        const int czynnosc = wstaw("CHEMSTWYNIKI", "INSERT INTO CHEMSTWYNIKI (NrChemStZlec) VALUES (:s)", {{"s", cs}});
        wstaw("CHEMSTMAS", "INSERT INTO CHEMSTMAS (NrChemStWyniki, NrProbki, CzasPob) VALUES (:c, 'C-2', 60)",
              {{"c", czynnosc}});
        for (const QString& m : {QStringLiteral("Sorpcja"), kWegiel, QStringLiteral("%")})
            baza().execute("INSERT INTO O_METODAPOBPR (Metoda) VALUES (:m)", {{"m", m}});
        t.commit();
        okno = otwarte();
    }
    // The window as the main window opens it: shown, its first register read once it stands.
    static std::unique_ptr<SamplesRegister> otwarte()
    {
        auto w = std::make_unique<SamplesRegister>();
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    void TearDown() override
    {
        okno.reset();
        Rejestry::TearDown();
    }
    SamplesRegisterFilter& panel() { return *okno->Frame122(); }
    // The samples of 2025 of that kind, by sample number.
    QStringList probki(SampleKind rodzaj)
    {
        panel().Rodzaj(rodzaj)->click();
        panel().Sorting(SamplesRegisterFilter::NrProbki)->setChecked(true);
        panel().PeriodFrame()->Od()->setText("01.01.2025");
        panel().PeriodFrame()->Do()->setText("31.12.2025");
        okno->Wykonaj();
        return registertest::kolumna(okno->Query1, "NrProbki");
    }
    void wybierzMetode(const QString& m, bool uwzglednij = true)
    {
        ASSERT_TRUE(panel().Table1.locate("Metoda", m));
        panel().IncludeMethod()->setChecked(uwzglednij);
    }
    int metodaWegiel = 0;
    std::unique_ptr<SamplesRegister> okno;
};

}  // namespace

TEST_F(SamplesRegisterTest, OpensWithTheDustSamplesByDateAndTheMethodChoiceDisabled)
{
    EXPECT_EQ(okno->objectName(), "TForm124");
    EXPECT_EQ(okno->windowTitle(), "Rejestr próbek");
    EXPECT_TRUE(panel().Rodzaj(SampleKind::Dust)->isChecked());
    EXPECT_TRUE(panel().Sorting(SamplesRegisterFilter::SamplingDate)->isChecked());
    EXPECT_FALSE(panel().IncludeMethod()->isEnabled());
    ASSERT_GT(okno->Query1.recordCount(), 4);
    QDate poprzednia;
    for (okno->Query1.first(); !okno->Query1.eof(); okno->Query1.next()) {
        const QString kod = okno->Query1.fieldByName("Dziedzina").asString();
        EXPECT_TRUE(kod == "PD" || kod == "PS" || kod == "PW") << kod.toStdString();
        EXPECT_EQ(okno->Query1.fieldByName("MetodaPobProbekPow").asString(), kSaczki);
        const QDate d = okno->Query1.fieldByName("DataBadan").asDate();
        EXPECT_LE(poprzednia, d);
        poprzednia = d;
    }
    panel().Rodzaj(SampleKind::Chemiczne)->click();
    EXPECT_TRUE(panel().IncludeMethod()->isEnabled());
}

TEST_F(SamplesRegisterTest, ReadsOnceForOpeningAndOnceForEachWykonaj)
{
    // Made and filtered before it is shown: nothing is read until "Wykonaj", and showing it then
    // keeps that register instead of reading the first one over it.
    SamplesRegister drugie;
    EXPECT_FALSE(drugie.Query1.isOpen());
    drugie.Frame122()->Rodzaj(SampleKind::Chemiczne)->click();
    drugie.Frame122()->Sorting(SamplesRegisterFilter::NrProbki)->setChecked(true);
    drugie.Frame122()->PeriodFrame()->Od()->setText("01.01.2025");
    drugie.Wykonaj();
    drugie.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(registertest::kolumna(drugie.Query1, "NrProbki"), (QStringList{"C-1", "C-2"}));
    // Opened as the main window opens it, it holds the first register once shown.
    SamplesRegister trzecie;
    EXPECT_FALSE(trzecie.Query1.isOpen());
    trzecie.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(trzecie.Query1.isOpen());
    const QStringList rodzaje = registertest::kolumna(trzecie.Query1, "MetodaPobProbekPow");
    EXPECT_EQ(QSet<QString>(rodzaje.begin(), rodzaje.end()), QSet<QString>{kSaczki});
}

TEST_F(SamplesRegisterTest, TheWaitIsShownWhileTheRegisterIsRead)
{
    const struct {
        int opoznienie;     // before the bar shows
        QStringList pasek;
    } przypadki[] = {
        {1000 * 60, {}},  // a short read shows the cursor only
        {0, {"show", "10 wait", "75 wait", "90 wait", "release"}},
    };
    for (const auto& p : przypadki) {
        panel().Rodzaj(SampleKind::Wszystkie)->click();
        EXPECT_EQ(registertest::pasekCzekania(p.opoznienie, [&] { okno->Wykonaj(); }), p.pasek) << p.opoznienie;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TEST_F(SamplesRegisterTest, UnitesTheSourcesOfEachKindAndCollapsesEqualRows)
{
    // Both fractions give a row each; the control sample recorded twice gives one.
    EXPECT_EQ(probki(SampleKind::Wszystkie), (QStringList{"C-1", "C-2", "K-1", "P-1", "P-2", "P-3"}));
    EXPECT_EQ(probki(SampleKind::Chemiczne), (QStringList{"C-1", "C-2"}));
    EXPECT_EQ(probki(SampleKind::Dust), (QStringList{"K-1", "P-1", "P-2", "P-3"}));
    auto& q = okno->Query1;
    ASSERT_TRUE(q.locate("NrProbki", "K-1"));
    EXPECT_EQ(q.fieldByName("CzasPobierania").value(), QVariant(0.0));
    EXPECT_EQ(q.fieldByName("Dziedzina").displayText(), "Pyły, metoda dozymetryczna.");
    EXPECT_EQ(q.fieldByName("NazwaSkrocona").asString(), "Kopalnia Żwirownia");
    EXPECT_EQ(q.fieldByName("DataPrzyjecia").asDate(), QDate(2025, 1, 2));
    ASSERT_TRUE(q.locate("NrProbki", "P-2"));
    EXPECT_EQ(q.fieldByName("CzasPobierania").asFloat(), 240.5);
    probki(SampleKind::Wszystkie);
    ASSERT_TRUE(q.locate("NrProbki", "C-1"));
    EXPECT_EQ(q.fieldByName("MetodaPobProbekPow").asString(), kWegiel);
    EXPECT_EQ(q.fieldByName("CechaKrotko").asString(), "Toluen");
    EXPECT_EQ(q.fieldByName("Stanowisko").asString(), "Spawacz");
    EXPECT_EQ(q.fieldByName("Dziedzina").displayText(), "Chemia, metoda dozymetryczna.");
}

TEST_F(SamplesRegisterTest, TheSamplingMethodIsComparedAsItReadsAndOnlyForChemicalChoices)
{
    wybierzMetode(kWegiel);
    EXPECT_EQ(probki(SampleKind::Chemiczne), QStringList{"C-1"});
    // With every kind the condition holds for the dust sources through their own method.
    EXPECT_EQ(probki(SampleKind::Wszystkie), QStringList{"C-1"});
    wybierzMetode("%");
    EXPECT_EQ(probki(SampleKind::Chemiczne), QStringList{});
    wybierzMetode("Sorpcja");
    EXPECT_EQ(probki(SampleKind::Chemiczne), QStringList{"C-2"});
    // "Pyłowe" drops the condition though the box stays checked.
    EXPECT_EQ(probki(SampleKind::Dust), (QStringList{"K-1", "P-1", "P-2", "P-3"}));
    EXPECT_TRUE(panel().IncludeMethod()->isChecked());
    EXPECT_FALSE(panel().IncludeMethod()->isEnabled());
    wybierzMetode(kWegiel, false);
    EXPECT_EQ(probki(SampleKind::Chemiczne), (QStringList{"C-1", "C-2"}));
}

TEST_F(SamplesRegisterTest, ABadDateStopsTheFilter)
{
    const int przed = okno->Query1.recordCount();
    panel().PeriodFrame()->Od()->setText("15.13.2025");
    EXPECT_THROW(okno->Wykonaj(), kit::Error);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Wprowadź datę do pola \"od\""));
    EXPECT_EQ(okno->Query1.recordCount(), przed);
}

TEST_F(SamplesRegisterTest, TheExportFollowsTheCurrentKindAndWritesDashesForAControlSample)
{
    probki(SampleKind::Dust);
    // The kind chosen now decides the fragments, not the one the register was built with.
    panel().Rodzaj(SampleKind::Chemiczne)->click();
    panel().Rodzaj(SampleKind::Dust)->click();
    QStringList linie;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& eksport = static_cast<orders::SamplesRegisterExport&>(d);
        EXPECT_EQ(eksport.objectName(), "TForm148");
        EXPECT_EQ(eksport.windowTitle(), "Eksportuj \"Rejestr próbek\".");
        linie = eksport.Dokument().Lines();
        d.close();
    });
    okno->ExportToFile()->trigger();
    const QStringList naglowek = LoadFragment("RejestrProbekPylA.rtf");
    EXPECT_EQ(linie.mid(0, naglowek.size()), naglowek);
    const QString tekst = linie.join('\n');
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 ---\\cell")) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 240,5\\cell"));
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 480\\cell"));
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 10.01.2025\\cell"));
    EXPECT_TRUE(tekst.contains("\\qc\\f0\\fs16 4\\cell"));
    EXPECT_FALSE(tekst.contains("\\qc\\f0\\fs16 5\\cell"));
    EXPECT_EQ(orders::SamplingTimeRtf(QVariant()), "---");
    EXPECT_EQ(orders::SamplingTimeRtf(0.125), "0,125");
}

TEST_F(SamplesRegisterTest, EachKindHasItsPrintout)
{
    struct CaseRow {
        SampleKind rodzaj;
        const char* tytul;
        const char* tytulRaportu;
        bool pozioma;
        int kolumn;
    };
    for (const CaseRow& p : {CaseRow{SampleKind::Wszystkie, "REJESTR PRÓBEK", "Rejestr próbek", true, 8},
                               CaseRow{SampleKind::Chemiczne, "REJESTR PRÓBEK CHEMICZNYCH", "Rejestr próbek chemicznych",
                                         true, 8},
                               CaseRow{SampleKind::Dust, "REJESTR PRÓBEK PYŁU", "Rejestr próbek pyłu", false, 6}}) {
        const int n = probki(p.rodzaj).size();
        std::vector<kit::print::Page> strony;
        QString tytul;
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& podglad = static_cast<PrintPreview&>(d);
            tytul = podglad.Label7->text();
            strony = podglad.QRPreview1->pages();
            d.close();
        });
        okno->PreparePrintout()->trigger();
        EXPECT_EQ(tytul, p.tytulRaportu);
        ASSERT_FALSE(strony.empty());
        EXPECT_NE(strony[0].withText(p.tytul), nullptr);
        EXPECT_EQ(strony[0].size.width() > strony[0].size.height(), p.pozioma);
        EXPECT_EQ(strony[0].withText("Związek") != nullptr, p.kolumn == 8);
        EXPECT_NE(strony[0].withText("Rodzaj badań"), nullptr);
        QStringList lp;
        for (const auto& item : strony[0].items)
            if (item.name == "Lp")
                lp << item.text;
        ASSERT_EQ(lp.size(), n);
        EXPECT_EQ(lp.last(), QString::number(n));
    }
    EXPECT_EQ(orders::Raport37, nullptr);
    EXPECT_EQ(orders::Raport38, nullptr);
    EXPECT_EQ(orders::Raport39, nullptr);
}
