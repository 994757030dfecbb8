#include "core/settings_file.h"
#include "kit/error.h"
#include "kit/forms/dialogs.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "core/rtf_export_window.h"
#include "core/safe_file_name.h"
#include "support/qstring_printer.h"
#include "support/modal_driver.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using kit::forms::Answer;
using kit::forms::PromptKind;
using kit::forms::ScriptedDialogs;
using testsupport::ModalDriver;

RtfExportWindow* ExportWindow = nullptr;

class RtfExportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        katalogRaportow_ = KatalogRaportow;
        KatalogRaportow.clear();
        kit::os::Documents::setOpenerForTests([this](const QString& p) {
            otwarte.append(p);
            return true;
        });
    }
    void TearDown() override
    {
        KatalogRaportow = katalogRaportow_;
        kit::os::Documents::setOpenerForTests({});
    }

    RtfExportDescriptor opis()
    {
        return {QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr kontroli.rtf"),
                QStringLiteral("Przygotowano rejestr kontroli: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                {}, [this] {
                    ++zbudowane;
                    if (blad)
                        throw kit::Error(QStringLiteral("Nie można otworzyć pliku RejestrWzorcowaniaA.rtf"));
                    RtfDocument d;
                    d.AddFragment({QStringLiteral("{\\rtf1 Łódź}")});
                    return d;
                }};
    }

    // Opens the window by the opener's rule and runs `act` on it while it is shown.
    void otworz(RtfExportDescriptor o, const std::function<void(RtfExportWindow&)>& act)
    {
        bool wykonane = false;
        ModalDriver driver([&](QDialog& d) {
            act(static_cast<RtfExportWindow&>(d));
            wykonane = true;
        });
        kit::forms::openModal(ExportWindow, std::move(o));
        EXPECT_TRUE(wykonane);
        EXPECT_EQ(ExportWindow, nullptr);
    }

    testsupport::ProgramFolder folder_;
    QStringList otwarte;
    int zbudowane = 0;
    bool blad = false;

private:
    QString katalogRaportow_;
};

QByteArray zawartosc(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(RtfExportWindowTest, ShowsTheExportsCaptionTheReadOnlyPathAndTheButtons)
{
    otworz(opis(), [](RtfExportWindow& okno) {
        EXPECT_EQ(okno.windowTitle(), "Eksportuj \"Rejestr\".");
        bool etykieta = false;
        for (const auto* l : okno.findChildren<QLabel*>())
            etykieta = etykieta || l->text() == "Zapisz w:";
        EXPECT_TRUE(etykieta);
        EXPECT_TRUE(okno.Path()->isReadOnly());
        EXPECT_EQ(okno.Wybierz()->text(), "...");
        EXPECT_EQ(okno.Wybierz()->toolTip(), "Wybierz katalog i nazwę.");
        EXPECT_EQ(okno.ExportButton()->text(), "Eksportuj");
        EXPECT_EQ(okno.ExportButton()->toolTip(), "Eksportuj");
        EXPECT_EQ(okno.Zamknij()->text(), "Zamknij");
        okno.Zamknij()->click();
        EXPECT_FALSE(okno.isVisible());
    });
}

TEST_F(RtfExportWindowTest, TheDefaultPathIsTheReportFolderOrTheProgramsTempFolder)
{
    const QString nazwa = QStringLiteral("Rejestr kontroli.rtf");
    EXPECT_EQ(DefaultDocumentPath(nazwa), QDir::toNativeSeparators(folder_.file("TEMP/" + nazwa)));
    QTemporaryDir raporty;
    for (const QString& katalog : {raporty.path(), raporty.path() + "/"}) {
        KatalogRaportow = katalog;
        EXPECT_EQ(DefaultDocumentPath(nazwa), QDir::toNativeSeparators(raporty.path() + "/" + nazwa));
    }
    otworz(opis(), [&](RtfExportWindow& okno) {
        EXPECT_EQ(okno.Path()->text(), QDir::toNativeSeparators(raporty.path() + "/" + nazwa));
        okno.close();
    });
}

TEST_F(RtfExportWindowTest, TheChosenNameGetsRtfUnlessItHoldsRtfAnywhere)
{
    struct Case {
        QString wybrana, wynik;
    };
    const Case cases[] = {
        {"/tmp/raport", "/tmp/raport.rtf"},
        {"/tmp/raport.rtf", "/tmp/raport.rtf"},
        {"/tmp/raport.RTF", "/tmp/raport.RTF.rtf"},
        {"/tmp/raport.rtf.bak", "/tmp/raport.rtf.bak"},
        {"/tmp/a.rtfx/raport", "/tmp/a.rtfx/raport"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWithRtfExtension(c.wybrana), c.wynik) << c.wybrana.toStdString();

    ScriptedDialogs script;
    otworz(opis(), [&](RtfExportWindow& okno) {
        const QString domyslna = okno.Path()->text();
        script.push(Answer::file(QStringLiteral("/tmp/wybrany.RTF")));
        okno.Wybierz()->click();
        EXPECT_EQ(okno.Path()->text(), "/tmp/wybrany.RTF.rtf");
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, PromptKind::SaveFile);
        EXPECT_EQ(script.prompts()[0].text, domyslna);
        EXPECT_EQ(script.prompts()[0].buttons, QStringList{"Dokument (*.rtf)"});
        script.push(Answer{});  // cancelled
        okno.Wybierz()->click();
        EXPECT_EQ(okno.Path()->text(), "/tmp/wybrany.RTF.rtf");
        okno.close();
    });
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(RtfExportWindowTest, ExportSavesTheDocumentAsksAndOpensItOnYes)
{
    ScriptedDialogs script;
    otworz(opis(), [&](RtfExportWindow& okno) {
        const QString sciezka = okno.Path()->text();
        script.push(Answer::no());
        okno.ExportButton()->click();
        EXPECT_EQ(zawartosc(sciezka), QByteArray("{\\rtf1 \xa3\xf3" "d\x9f}\r\n"));
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, PromptKind::WarningYesNo);
        EXPECT_EQ(script.prompts()[0].text,
                  "Przygotowano rejestr kontroli: " + sciezka + "\nCzy chcesz otworzyć rejestr.");
        EXPECT_TRUE(otwarte.isEmpty());

        // Exporting again replaces the document; "Yes" opens it. The window stays open.
        script.push(Answer::yes());
        okno.ExportButton()->click();
        EXPECT_EQ(otwarte, QStringList{sciezka});
        EXPECT_TRUE(okno.isVisible());
        okno.close();
    });
    EXPECT_EQ(zbudowane, 2);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(RtfExportWindowTest, ADocumentNoProgramCanOpenIsSaidWithItsPath)
{
    kit::os::Documents::setOpenerForTests([](const QString&) { return false; });
    ScriptedDialogs script;
    otworz(opis(), [&](RtfExportWindow& okno) {
        const QString sciezka = okno.Path()->text();
        script.push(Answer::yes());
        okno.ExportButton()->click();
        ASSERT_EQ(script.prompts().size(), 2u);
        EXPECT_TRUE(script.prompts()[1].text.startsWith("Nie można otworzyć dokumentu " +
                                                        QDir::toNativeSeparators(sciezka)))
            << script.prompts()[1].text.toStdString();
        okno.close();
    });
}

TEST_F(RtfExportWindowTest, AFailureSavesNothingAsksNothingAndKeepsTheWindowOpen)
{
    ScriptedDialogs script;
    otworz(opis(), [&](RtfExportWindow& okno) {
        const QString sciezka = okno.Path()->text();
        blad = true;  // a missing fragment
        EXPECT_THROW(okno.Eksportuj(), kit::Error);
        EXPECT_FALSE(QFile::exists(sciezka));

        blad = false;  // the TEMP folder is not created
        ASSERT_TRUE(QDir(folder_.file("TEMP")).removeRecursively());
        EXPECT_THROW(okno.Eksportuj(), kit::Error);
        EXPECT_FALSE(QDir(folder_.file("TEMP")).exists());

        EXPECT_TRUE(script.prompts().empty());
        EXPECT_TRUE(okno.isVisible());
        okno.close();
    });
    EXPECT_TRUE(otwarte.isEmpty());
}

TEST_F(RtfExportWindowTest, AFailedPreconditionStopsBeforeTheDocumentIsBuilt)
{
    ScriptedDialogs script;
    auto o = opis();
    o.Precondition = [] {
        kit::forms::Dialogs::message(QStringLiteral("Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\"."));
        return false;
    };
    otworz(std::move(o), [&](RtfExportWindow& okno) {
        okno.ExportButton()->click();
        EXPECT_FALSE(QFile::exists(okno.Path()->text()));
        okno.close();
    });
    EXPECT_EQ(zbudowane, 0);
    EXPECT_EQ(script.texts(), QStringList{"Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\"."});
}

TEST(SafeName, ANameFromTheDataCannotLeaveItsFolder)
{
    struct Case {
        QString nazwa, wynik;
    };
    const Case cases[] = {
        {"Łódź Sp. z o.o.", "Łódź Sp. z o.o."},
        {"A/B", "A_B"},
        {"..\\..\\Windows", ".._.._Windows"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"..", "__"},
        {".", "_"},
        {"...x", "...x"},
        {"C:plik", "C_plik"},
        {"PHU \"Kowalski\"", "PHU _Kowalski_"},
        {"a*b?c<d>e|f", "a_b_c_d_e_f"},
        {QStringLiteral("a\tb\nc\x7f"), "a_b_c_"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.nazwa), c.wynik) << c.nazwa.toStdString();

    testsupport::ProgramFolder folder;
    const QString katalogRaportow = KatalogRaportow;
    KatalogRaportow.clear();
    for (const QString skrot : {"../../poza", "/etc/passwd", "..", "a/../../b"}) {
        const QString sciezka =
            DefaultDocumentPath(QStringLiteral("Przeglod_") + SafeFileName(skrot) + QStringLiteral(".rtf"));
        const QFileInfo info(sciezka);
        EXPECT_EQ(info.absolutePath(), QFileInfo(folder.file("TEMP")).absoluteFilePath()) << skrot.toStdString();
        EXPECT_TRUE(info.fileName().startsWith("Przeglod_")) << skrot.toStdString();
    }
    KatalogRaportow = katalogRaportow;
}
