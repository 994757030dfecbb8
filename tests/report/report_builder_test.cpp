// The report run on stand-in fragments that record their name and the values put into them:
// which fragments a run takes and in which order, how their lines are rewritten, what the
// window writes and when it writes nothing.
#include "report/report_window.h"

#include "core/action_registry.h"
#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "shell/program_modules.h"
#include "support/fixture_noise.h"
#include "support/modal_driver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using report::ReportBuilder;

namespace {

const QStringList kFragmenty = {
    "STARTD.rtf", "STARTDN.rtf", "STARTDS.rtf", "STARTDNS.rtf", "START.rtf", "STARTN.rtf", "STARTS.rtf", "STARTNS.rtf",
    "KLIENT.rtf", "TYTULSPRAWOZDANIA.rtf", "NRSPRAWOZDANIA.rtf", "NUMERZLECENIA.rtf", "WYKONAWCY.rtf",
    "WYKONAWCYINRSPR.rtf", "ZARZODZANIE.rtf", "ENDPSTR.rtf", "ENDPSTRN.rtf", "ENDPSTRS.rtf", "ENDPSTRNIS.rtf",
    "KLIENTOPIS.rtf", "PODSTAWAPOM.rtf", "DATABADAN.rtf", "UPRAWNIENIALAB.rtf", "CELBADAN.rtf", "CELBADANIZAKRES.rtf",
    "METODYKAOGOLNA.rtf", "WARUNKUMETEO.rtf", "OCENAPODSTAWA.rtf", "OCENAPODSTAWAIDOP.rtf", "WYNIKIPOM.rtf",
    "OCENAWYNIKOW.rtf", "OSTATNIAZAWARTOSC.rtf", "OSTATNIACZESCINFO.rtf", "OSTATNIAOSWIADCZENIE.rtf",
    "OSTATNIAKONIEC.rtf", "HSNAGLOWEK.rtf", "HSMETODA.rtf", "HSAPARATURA.rtf", "HSWARUNKI.rtf", "HSPODWYKONASTWO.rtf",
    "HWNAGLOWEK.rtf", "HWMETODA.rtf", "HWAPARATURA.rtf", "HWWARUNKI.rtf", "HWPODWYKONASTWO.rtf"};

class ReportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        n = testsupport::addNoiseWorkplaces(f);
        testsupport::selectScopeLine(f.dm(), n.zlecenie, n.zakresHS);
        reset();
    }
    void TearDown() override { TrybWordFont = 0; }

    // Stand-in fragments again, and every switch off: the cases switch on what they test.
    void reset()
    {
        QDir().mkpath(f.folder.file(QStringLiteral("SZABLONY")));
        for (const QString& name : kFragmenty)
            fragment(name, {"#" + name + " <NRK>"});
        ustaw("RaportOgolne",
              {"Drukuj1Strone", "OpisNaglowek", "OpisStopka", "Proste", "OstatniaStrona", "OstatniaZawartosc",
               "OstatniaInfo", "OstatniaOswiadczenia", "OststniaKoniec", "Str1Naglowek", "Str1Stopka", "Str1Klient",
               "Str1TytulSpr", "Str1NrSprawozdania", "Str1NrZlecenia", "Str1Wykonawcy", "Str1ZarzodzDok"},
              false);
        ustaw("RaportMetody", {"OpisMetody", "AparaturaPomiarowa", "Warunki", "Podwykonastwo"}, false);
        ustaw("RaportCialo", {"Klient", "DataBadan", "UprawnieniaLab", "CalBadan", "ZakresBadan", "MatodykaBadan",
                              "WarunkiMet", "OcenaPodstawa", "WartosciDopuszczalne", "WynikiBadan", "OcenaWyników",
                              "Dane2L"},
              false);
        ustaw("RaportCialoB", {"PodstawaBadan"}, false);
        TrybWordFont = 0;
    }

    void fragment(const QString& name, const QStringList& lines)
    {
        QFile plik(f.folder.file(QStringLiteral("SZABLONY/") + name));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    void ustaw(const char* tabela, const QStringList& pola, const QVariant& wartosc)
    {
        kit::db::Table t(f.dm().Database1, QLatin1String(tabela));
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            t.edit();
            for (const QString& p : pola)
                t.setValue(p, wartosc);
            t.post();
        }
    }
    // The fragments a run took, with the point number each got.
    QStringList przebieg(const QStringList& dokument)
    {
        QStringList out;
        for (const QString& l : dokument)
            if (l.startsWith(QLatin1Char('#')))
                out << l.mid(1);
        return out;
    }
    static QStringList column(kit::db::Dataset& d)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.fieldByName(QStringLiteral("Dziedzina")).asString();
        return out;
    }
    std::unique_ptr<report::ReportData> dane() { return std::make_unique<report::ReportData>(f.dm()); }

    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ReportRun, SequencesOfFragmentsByTheSettings)
{
    const struct {
        const char* nazwa;
        std::vector<std::pair<const char*, const char*>> wlaczone;  // table, field
        QStringList oczekiwane;
    } przypadki[] = {
        {"all off", {}, {"STARTD.rtf <NRK>"}},
        {"header and footer", {{"RaportOgolne", "OpisNaglowek"}, {"RaportOgolne", "OpisStopka"}}, {"STARTDNS.rtf 0"}},
        {"test dates alone are point 1", {{"RaportCialo", "DataBadan"}}, {"STARTD.rtf 0", "DATABADAN.rtf 1"}},
        {"scope alone prints nothing", {{"RaportCialo", "ZakresBadan"}}, {"STARTD.rtf 0"}},
        {"purpose with scope",
         {{"RaportCialo", "Klient"}, {"RaportCialo", "CalBadan"}, {"RaportCialo", "ZakresBadan"}},
         {"STARTD.rtf 0", "KLIENTOPIS.rtf 1", "CELBADANIZAKRES.rtf 2"}},
        {"methods: the sub-points of a domain numbered by what is on",
         {{"RaportCialo", "MatodykaBadan"}, {"RaportMetody", "Warunki"}},
         {"STARTD.rtf 0", "METODYKAOGOLNA.rtf 1", "HSNAGLOWEK.rtf 1", "HSWARUNKI.rtf 1", "HWNAGLOWEK.rtf 1",
          "HWWARUNKI.rtf 1"}},
        {"methods: the domains in their order",
         {{"RaportCialo", "MatodykaBadan"}, {"RaportCialo", "WynikiBadan"}, {"RaportMetody", "OpisMetody"},
          {"RaportMetody", "AparaturaPomiarowa"}},
         {"STARTD.rtf 0", "METODYKAOGOLNA.rtf 1", "HSNAGLOWEK.rtf 1", "HSMETODA.rtf 1", "HSAPARATURA.rtf 1",
          "HWNAGLOWEK.rtf 1", "HWMETODA.rtf 1", "HWAPARATURA.rtf 1", "WYNIKIPOM.rtf 2"}},
        {"assessment before the tables",
         {{"RaportCialo", "Dane2L"}, {"RaportCialo", "OcenaWyników"}},
         {"STARTD.rtf 0", "OCENAWYNIKOW.rtf 1"}},
        {"assessment after the tables, behind a break",
         {{"RaportCialo", "OcenaWyników"}},
         {"STARTD.rtf 0", "ENDPSTR.rtf <NRK>", "OCENAWYNIKOW.rtf 1"}},
        {"last page off: no end fragment", {{"RaportOgolne", "OststniaKoniec"}}, {"STARTD.rtf 0"}},
        {"last page",
         {{"RaportOgolne", "OstatniaStrona"}, {"RaportOgolne", "OststniaKoniec"}, {"RaportOgolne", "OstatniaInfo"}},
         {"STARTD.rtf 0", "ENDPSTR.rtf <NRK>", "OSTATNIACZESCINFO.rtf 1", "OSTATNIAKONIEC.rtf 2"}},
        {"first page",
         {{"RaportOgolne", "Drukuj1Strone"}, {"RaportOgolne", "Str1Klient"}, {"RaportOgolne", "Str1Wykonawcy"},
          {"RaportOgolne", "Str1NrZlecenia"}},
         {"START.rtf 0", "KLIENT.rtf 0", "WYKONAWCYINRSPR.rtf 0", "ENDPSTR.rtf <NRK>"}},
    };
    // The stand-in of STARTD.rtf holds a placeholder the processor fills: 0 for the opening.
    for (const auto& p : przypadki) {
        reset();
        for (const auto& [tabela, pole] : p.wlaczone)
            ustaw(tabela, {QString::fromUtf8(pole)}, true);
        QStringList oczekiwane = p.oczekiwane;
        if (oczekiwane.value(0) == QLatin1String("STARTD.rtf <NRK>"))
            oczekiwane[0] = QStringLiteral("STARTD.rtf 0");
        auto d = dane();
        report::ProgressRows postep;
        ReportBuilder b(f.dm().Database1, *d, postep);
        const QStringList dokument = b.Utworz();
        EXPECT_EQ(przebieg(dokument), oczekiwane) << p.nazwa;
        EXPECT_EQ(dokument.last(), QStringLiteral("}")) << p.nazwa;
    }
}

TEST_F(ReportRun, ProgressRowsAndBar)
{
    QList<int> pasek;
    bool pokazany = false;
    PasekPostepuGlowny = {[&] { pokazany = true; }, [&](int v) { pasek << v; }, [&] { pokazany = false; }};
    auto d = dane();
    report::ProgressRows postep;
    ReportBuilder b(f.dm().Database1, *d, postep);
    b.Utworz();
    PasekPostepuGlowny = {};
    EXPECT_FALSE(pokazany);
    EXPECT_EQ(pasek, (QList<int>{5, 15, 20, 95, 100}));
    ASSERT_EQ(postep.wiersze.size(), 3);
    EXPECT_EQ(postep.wiersze[0], std::make_pair(QStringLiteral("Przygotowanie danych"), QStringLiteral("Gotowe")));
    EXPECT_EQ(postep.wiersze[1].first, QStringLiteral("Część opisowa sprawozdania z badań"));
    EXPECT_EQ(postep.wiersze[2], std::make_pair(QStringLiteral("Ocena wyników badań"), QString()));
}

TEST_F(ReportRun, AssessmentLayoutChosenByTheSetting)
{
    for (const char* nazwa : {"OCENATABST.rtf", "OCENATABWYH.rtf", "OCENATABWYHW.rtf", "OCENATABEND.rtf",
                              "OCENATABLICASTAN.rtf", "OCENATABLICAHS.rtf", "OCENATABLICAHW.rtf",
                              "OCENATABLICAENDSTAN.rtf"})
        fragment(QLatin1String(nazwa), {QStringLiteral("#") + QLatin1String(nazwa)});
    fragment(QStringLiteral("OCENAWYNIKOW.rtf"), {"#OCENAWYNIKOW.rtf <NRK>", "{<OCENA>}"});
    ustaw("RaportCialo", {"OcenaWyników", "Dane2L"}, true);
    const struct {
        QVariant tablicowa;
        QString naglowek, wierszHS, wierszHW, koniec;
    } przypadki[] = {
        {true, "OCENATABLICASTAN.rtf", "OCENATABLICAHS.rtf", "OCENATABLICAHW.rtf", "OCENATABLICAENDSTAN.rtf"},
        {false, "OCENATABST.rtf", "OCENATABWYH.rtf", "OCENATABWYHW.rtf", "OCENATABEND.rtf"},
        {QVariant(), "OCENATABST.rtf", "OCENATABWYH.rtf", "OCENATABWYHW.rtf", "OCENATABEND.rtf"},
    };
    for (const auto& p : przypadki) {
        ustaw("RaportCialo", {"Dane1L"}, p.tablicowa);
        auto d = dane();
        report::ProgressRows postep;
        ReportBuilder b(f.dm().Database1, *d, postep);
        // Two 8-hour workplaces, the weekly one, the third 8-hour one.
        const QStringList hs = {p.naglowek, p.wierszHS, p.koniec};
        const QStringList oczekiwane =
            QStringList{"STARTD.rtf 0", "OCENAWYNIKOW.rtf 1"} + hs + hs + QStringList{p.naglowek, p.wierszHW, p.koniec} + hs;
        const QStringList dokument = b.Utworz();
        EXPECT_EQ(przebieg(dokument), oczekiwane) << p.tablicowa.toString().toStdString();
    }
}

TEST_F(ReportRun, LinesRewrittenByTheProcessor)
{
    ustaw("RaportOgolne", {"MarginesPionowaLewy"}, 2.5);
    ustaw("RaportOgolne", {"MarginesPionowaPrawy"}, 1.5);
    ustaw("RaportOgolne", {"MarginesPionowaDol"}, 2.0);
    ustaw("RaportOgolne", {"CzcionkaTyp"}, QStringLiteral("Calibri"));
    ustaw("RaportOgolne", {"OpisNagLogo"}, QStringLiteral("Logo laboratorium"));
    ustaw("RaportOgolne", {"OpisNagStrony"}, true);
    {
        kit::db::Table lab(f.dm().Database1, QStringLiteral("LABORATORIUM"));
        lab.open();
        lab.edit();
        lab.setValue(QStringLiteral("LogoK"), QStringLiteral("C:\\Lab\\logo.jpg"));
        lab.post();
    }
    const QString x300 = QString(239, QLatin1Char('x')) + QStringLiteral("{") + QString(60, QLatin1Char('y'));
    const struct {
        QString linia;
        QStringList wynik;
    } przypadki[] = {
        {"\\margl1417\\margr1417", {"\\margl1417\\margr850"}},
        {"\\margl1417 \\margr1417", {"\\margl1417\\margr850"}},
        {"x\\margb1417", {"x\\margb1134"}},
        {"\\marglsxn1417\\pgwsxn16838", {"\\margl1417\\pgwsxn16838"}},
        {"{\\f1 Arial}", {"{\\f1 Calibri}"}},
        {"<NRK>-<NRK> <nrk>", {"7-7 <nrk>"}},
        {"{<NAGLOWEK1>\\cell }",
         {"{\\field{\\*\\fldinst {\\f16  INCLUDEPICTURE \"C:\\\\\\\\Lab\\\\\\\\logo.jpg\" \\\\* MERGEFORMAT \\\\d }}"
          "{\\fldrslt {\\f16\\lang1024 }}}{\\f16 \\cell }"}},
        {"{<NAGLOWEK3>}",
         {"{\\field{\\*\\fldinst {\\cs17  PAGE }}{\\fldrslt {\\cs17\\lang1024 2}}}{\\cs17 /}{\\field{\\*\\fldinst "
          "{\\cs17  NUMPAGES }}{\\fldrslt {\\cs17\\lang1024 1}}}{\\cell }"}},
        {x300, {QString(239, QLatin1Char('x')), QStringLiteral("{") + QString(60, QLatin1Char('y'))}},
        {QString(300, QLatin1Char('z')), {QString(300, QLatin1Char('z'))}},
    };
    auto d = dane();
    report::ProgressRows postep;
    ReportBuilder b(f.dm().Database1, *d, postep);
    for (const auto& p : przypadki) {
        b.Wyjscie().clear();
        fragment(QStringLiteral("T.rtf"), {p.linia});
        b.Wczytaj(QStringLiteral("T.rtf"));
        b.PrzetworzOpis(7, 0, 0);
        EXPECT_EQ(b.Wyjscie(), p.wynik) << p.linia.toStdString();
    }
    EXPECT_EQ(przypadki[7].wynik[0].size(), 149);

    // No "{" before a group placeholder: the message, and the line as it was.
    b.Wyjscie().clear();
    fragment(QStringLiteral("T.rtf"), {"<NAGLOWEK3>}"});
    b.Wczytaj(QStringLiteral("T.rtf"));
    b.PrzetworzOpis(0, 0, 0);
    EXPECT_EQ(b.Wyjscie(), QStringList{QStringLiteral("<NAGLOWEK3>}")});
    EXPECT_EQ(dialogs.texts().value(0), ReportBuilder::BladGrupy(QStringLiteral("nagłówek")));
}

TEST_F(ReportRun, ValuesOfTheDescriptivePoints)
{
    kit::db::Table k(f.dm().Database1, QStringLiteral("KLIENT"));
    k.open();
    ASSERT_TRUE(k.locate(QStringLiteral("NumerRec"), f.klient));
    k.edit();
    k.setValue(QStringLiteral("NazwaPelna"), QStringLiteral("Zażółć {<NRK>} \\par Arial \\margl"));
    k.post();
    TrybWordFont = 1;
    auto d = dane();
    report::ProgressRows postep;
    ReportBuilder b(f.dm().Database1, *d, postep);
    const struct {
        QString linia;
        QString wynik;
    } przypadki[] = {
        // Escaped before the Polish letters, and never searched again.
        {"<KLIENTNAZWA>|<NRK>",
         "Za{\\f16 \\'bf}{\\f16 \\'f3}{\\f16 \\'b3}{\\f16 \\'e6} \\{<NRK>\\} \\\\par Arial \\\\margl|3"},
        {"<DATABADAN>", "od 05.06.2024 do 10.06.2024"},
        {"<DATASPRAWOZDANIA>", "07.06.2024 - 12.06.2024"},
        {"<BADANIAWYKONAL>", "Anna {\\f16 \\'8f}r{\\f16 \\'f3}d{\\f16 \\'b3}owska{\\f16\\fs22 \\par }J{\\f16 \\'f3}zef "
                             "{\\f16 \\'a3}{\\f16 \\'ea}cki"},
        {"<ZAKRESBADAN>", "- Ha{\\f16 \\'b3}as;\\par - Ha{\\f16 \\'b3}as"},
        {"<TABEL>", "0"},
    };
    for (const auto& p : przypadki) {
        b.Wyjscie().clear();
        fragment(QStringLiteral("T.rtf"), {p.linia});
        b.Wczytaj(QStringLiteral("T.rtf"));
        b.PrzetworzOpis(3, 0, 0);
        EXPECT_EQ(b.Wyjscie(), QStringList{p.wynik}) << p.linia.toStdString();
    }
    d->ZawezDoZakresu(n.zakresHS);
    b.Wyjscie().clear();
    fragment(QStringLiteral("T.rtf"), {"<DATABADAN>"});
    b.Wczytaj(QStringLiteral("T.rtf"));
    b.PrzetworzOpis(3, 0, 0);
    EXPECT_EQ(b.Wyjscie(), QStringList{QStringLiteral("05.06.2024")});
}

TEST_F(ReportRun, WindowWritesTheWholeFileOrNothing)
{
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& w = static_cast<report::ReportWindow&>(d);
        EXPECT_EQ(w.objectName(), QStringLiteral("TForm132"));
        EXPECT_TRUE(w.Edit1()->text().endsWith(QStringLiteral(".rtf")));
        const QString cel = f.folder.file(QStringLiteral("TEMP/raport"));
        dialogs.push(kit::forms::Answer::file(cel));
        w.SpeedButton1()->click();
        EXPECT_EQ(w.Edit1()->text(), cel + QStringLiteral(".rtf"));

        // A missing fragment: nothing written, the window stays, a next press writes it whole.
        EXPECT_THROW(w.UtworzSprawozdanie(), kit::Error);
        EXPECT_FALSE(QFile::exists(cel + QStringLiteral(".rtf")));
        EXPECT_TRUE(w.isVisible());
        fragment(QStringLiteral("WYNIKIPOM.rtf"), {"#WYNIKIPOM.rtf <NRP>"});
        dialogs.push(kit::forms::Answer::no());
        w.UtworzSprawozdanie();
        EXPECT_FALSE(w.isVisible());
        QFile plik(cel + QStringLiteral(".rtf"));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
        EXPECT_EQ(plik.readAll(), QByteArray("#STARTD.rtf 0\r\n#WYNIKIPOM.rtf 1\r\n}\r\n"));
    });
    ustaw("RaportCialo", {"WynikiBadan"}, true);
    QFile::remove(f.folder.file(QStringLiteral("SZABLONY/WYNIKIPOM.rtf")));
    ZainstalujModuly();
    ASSERT_TRUE(MaAkcje(QStringLiteral("SpeedButton24")));
    EXPECT_TRUE(UruchomAkcje(QStringLiteral("SpeedButton24")));
    EXPECT_EQ(report::Form132, nullptr);
    EXPECT_EQ(report::DMSprawozdanie, nullptr);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Przygotowano sprawozdanie z badań: ") +
                                          f.folder.file(QStringLiteral("TEMP/raport.rtf")) +
                                          QStringLiteral("\nCzy chcesz otworzyć sprawozdanie."));
}

TEST_F(ReportRun, ScopeLineReportIsNarrowedAndNamedSafely)
{
    kit::db::Table k(f.dm().Database1, QStringLiteral("KLIENT"));
    k.open();
    ASSERT_TRUE(k.locate(QStringLiteral("NumerRec"), f.klient));
    k.edit();
    k.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("..\\Huta/Łabędy:1"));
    k.post();
    int zakres = -1;
    QString sciezka;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto& w = static_cast<report::ReportWindow&>(d);
        zakres = w.Dane().Zakres();
        sciezka = w.Edit1()->text();
        EXPECT_EQ(column(w.Dane().QFizyczne), QStringList{QStringLiteral("HS")});
        w.BitBtn1()->click();
    });
    ZainstalujModuly();
    EXPECT_TRUE(UruchomAkcje(QStringLiteral("SprawozdanieZakresu")));
    EXPECT_EQ(zakres, n.zakresHS);
    EXPECT_TRUE(sciezka.endsWith(QStringLiteral("_Huta_Łabędy_1.rtf"))) << sciezka.toStdString();
    EXPECT_FALSE(QFileInfo(sciezka).fileName().contains(QLatin1Char('/')));
    EXPECT_EQ(report::Form132, nullptr);
}
