#include "core/settings_file.h"
#include "equipment_fixture.h"
#include "lab/control_register_export.h"
#include "lab/equipment_list_export.h"
#include "lab/equipment_list_window.h"
#include "lab/schedule_export.h"
#include "lab/schedule_window.h"
#include "support/modal_driver.h"
#include "support/word_processor.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using equipmenttest::Pozycja;
using kit::forms::Answer;

namespace {

QString wartosc(const RtfPlaceholders& z, const QString& znacznik)
{
    for (const auto& p : z)
        if (p.Placeholder == znacznik)
            return p.Wartosc;
    return QStringLiteral("<brak>");
}

class Exports : public equipmenttest::Wyposazenie {
protected:
    void SetUp() override
    {
        equipmenttest::Wyposazenie::SetUp();
        f.dm().TWyposazenie.open();
    }
    void TearDown() override
    {
        TrybWordFont = 0;
        FrazaWordFont.clear();
        equipmenttest::Wyposazenie::TearDown();
    }
};

}  // namespace

TEST_F(Exports, TheListWritesDashesForAnIntervalThatDoesNotApplyAndZeroForAnEmptyOne)
{
    dodaj({"Bez okresu", "A-1", false, true, true, {}});
    dodaj({"Nie wzorcowany", "A-2", false, true, false, 24, false, {}, true, 3});
    EquipmentListWindow okno;
    Form118 = &okno;
    auto& q = okno.Query1;
    ASSERT_TRUE(q.locate("NrEwidencyjny", QStringLiteral("A-1")));
    RtfPlaceholders z = EquipmentListPlaceholders(q, 1);
    EXPECT_EQ(wartosc(z, "<CZWZO>"), "0");
    EXPECT_EQ(wartosc(z, "<PW>"), "X");
    EXPECT_EQ(wartosc(z, "<CZSPR>"), "--");
    ASSERT_TRUE(q.locate("NrEwidencyjny", QStringLiteral("A-2")));
    z = EquipmentListPlaceholders(q, 2);
    EXPECT_EQ(wartosc(z, "<LP>"), "2");
    EXPECT_EQ(wartosc(z, "<CZWZO>"), "--");
    EXPECT_EQ(wartosc(z, "<PW>"), "");
    EXPECT_EQ(wartosc(z, "<PSO>"), "X");
    EXPECT_EQ(wartosc(z, "<CZSPR>"), "3");
    EXPECT_EQ(wartosc(z, "<LOKALIZACJA>"), "Hala 1");

    // The export follows the list's filter: only the working standards here, none of them.
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Rodzaj, 1)->click();
    okno.Panel()->Wykonaj()->click();
    {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& e = static_cast<RtfExportWindow&>(d);
            EXPECT_EQ(e.windowTitle(), "Eksportuj \"Rejestr\".");
            EXPECT_TRUE(e.Path()->text().endsWith("Rejestr wyposazenia.rtf"));
            dialogs.push(Answer::no());
            e.ExportButton()->click();
            e.Zamknij()->click();
        });
        okno.PrintMenu()->actions().value(1)->trigger();
    }
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("Przygotowano rejestr wyposażenia: "));
    EXPECT_TRUE(dialogs.texts()[0].endsWith("\nCzy chcesz otworzyć rejestr."));
    const QStringList linie = LoadRtfLines(f.folder.file("TEMP/Rejestr wyposazenia.rtf"));
    EXPECT_EQ(linie, LoadFragment("SpisWyposazeniaA.rtf") + LoadFragment("SpisWyposazeniaC.rtf"))
        << "an empty list exports the header and the footer";
    Form118 = nullptr;
}

TEST_F(Exports, TheRegistersHeaderEscapesTheNameButNotTheInventoryNumber)
{
    const int w = dodaj({"Źródło światła", "Ł-1", false, true, true, 12});
    wzorcowanie(w, {2024, 1, 15}, QDate(2025, 1, 15), "Laboratorium Łódź");
    konserwacja(w, {2024, 1, 15}, QDate(2024, 7, 15));
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    for (const qint32 tryb : {1, 10}) {
        TrybWordFont = tryb;
        FrazaWordFont = QStringLiteral("{\\f16");
        ControlRegisterExport okno;
        const QString tekst = okno.RegisterDocument().Lines().join(QLatin1Char('\n'));
        EXPECT_TRUE(tekst.contains("{\\f16 \\'8f}r{\\f16 \\'f3}d{\\f16 \\'b3}o")) << tryb;
        EXPECT_TRUE(tekst.contains(QStringLiteral("Ł-1"))) << "the inventory number is written as it is";
        EXPECT_TRUE(tekst.contains("Konserwacja         ")) << "both controls of the same day";
        EXPECT_TRUE(tekst.contains(QStringLiteral(" ---").leftJustified(64)));
        EXPECT_TRUE(tekst.contains("15.07.2024"));
        EXPECT_TRUE(tekst.contains("{\\f16 \\'a3}{\\f16 \\'f3}d{\\f16 \\'9f}")) << "the laboratory escaped";
    }
}

TEST_F(Exports, TheScheduleWritesDashesForAControlTheItemIsNotSubjectToAndPicksItsFamily)
{
    const int w = dodaj({"Tylko wzorcowany", "S-1", false, true, true, 12});
    wzorcowanie(w, {2024, 3, 3}, QDate(2025, 3, 3));
    ScheduleWindow okno;
    Form120 = &okno;
    ASSERT_TRUE(okno.Query1.locate("NrEwidencyjny", QStringLiteral("S-1")));
    const RtfPlaceholders z = SchedulePlaceholders(okno.Query1, 4);
    for (const char* k : {"<PK>", "<CZKO>", "<DATAKOO>", "<DATAKON>"})
        EXPECT_EQ(wartosc(z, k), "--") << k;
    EXPECT_EQ(wartosc(z, "<PW>"), "X");
    EXPECT_EQ(wartosc(z, "<CZWZO>"), "12");
    EXPECT_EQ(wartosc(z, "<DATAWZO>"), "03.03.2024");
    EXPECT_EQ(wartosc(z, "<DATAWZN>"), "03.03.2025");
    EXPECT_EQ(wartosc(z, "<LP>"), "4");
    EXPECT_EQ(ScheduleFamily(okno.Kontrola()), "HarmonogramWziKo");
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 1)->click();
    EXPECT_EQ(ScheduleFamily(okno.Kontrola()), "HarmonogramWz");
    okno.Panel()->ButtonNamed(EquipmentFilterPanel::Kontrola, 2)->click();
    EXPECT_EQ(ScheduleFamily(okno.Kontrola()), "HarmonogramKo");
    Form120 = nullptr;
}

TEST_F(Exports, TheWordProcessorOpensTheThreeExportsWithPolishLettersIntact)
{
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const int w = dodaj({"Źródło światła", "Ł-1", false, true, true, 12, true, 6});
    wzorcowanie(w, {2024, 1, 15}, QDate(2025, 1, 15), "Laboratorium Łódź");
    konserwacja(w, {2024, 1, 15}, QDate(2024, 7, 15));
    ASSERT_TRUE(f.dm().TWyposazenie.locate("NumerRec", w));
    TrybWordFont = 1;

    QStringList pliki;
    auto eksportuj = [&](const QString& nazwa, const std::function<void()>& otworz) {
        testsupport::ModalDriver driver([&](QDialog& d) {
            auto& okno = static_cast<RtfExportWindow&>(d);
            dialogs.push(Answer::no());
            okno.ExportButton()->click();
            const QString plik = f.folder.file("TEMP/" + nazwa + ".rtf");
            EXPECT_TRUE(QFile::rename(okno.Path()->text(), plik));
            pliki.append(plik);
            okno.Zamknij()->click();
        });
        otworz();
    };
    EquipmentListWindow spis;
    Form118 = &spis;
    eksportuj("spis", [] { kit::forms::openModal(Form145); });
    eksportuj("rejestr", [] { kit::forms::openModal(Form144); });
    ScheduleWindow harmonogram;
    Form120 = &harmonogram;
    eksportuj("harmonogram", [] { kit::forms::openModal(Form147); });
    Form118 = nullptr;
    Form120 = nullptr;
    ASSERT_EQ(pliki.size(), 3);

    QString blad;
    const QStringList teksty = testsupport::wordProcessorTexts(pliki, f.folder.path(), &blad);
    ASSERT_EQ(teksty.size(), pliki.size()) << blad.toStdString();
    for (qsizetype i = 0; i < pliki.size(); ++i) {
        const QString& wynik = teksty[i];
        const std::string nazwa = QFileInfo(pliki[i]).fileName().toStdString();
        EXPECT_TRUE(wynik.contains(QStringLiteral("Źródło światła"))) << nazwa << "\n" << wynik.toStdString();
        EXPECT_TRUE(wynik.contains(QStringLiteral("Ł-1"))) << nazwa;
    }
}
