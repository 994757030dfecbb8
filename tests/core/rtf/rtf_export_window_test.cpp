/*
 * Drives the RTF export window as a user would and checks its path field, file picker, export
 * button and behaviour on failure. A test takes a descriptor from description() and passes it to
 * opener(), which opens the window modally and runs the test's checks while it is shown. Answers
 * for the dialogs are queued in ScriptedDialogs before the click that needs them, and the prompts
 * are read back afterwards. The tests share the globals ExportWindow and KatalogRaportow, so the
 * fixture sets them up and restores what it changed. The last test covers the file names that are
 * built from data.
 */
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
        // The report folder is a global that decides where documents go. It is cleared so that the
        // default path falls back to TEMP in the program folder, and saved so that later tests get
        // it back.
        katalogRaportow_ = KatalogRaportow;
        KatalogRaportow.clear();
        // A "Yes" after an export must not start a real program, so the path is only recorded. The
        // lambda holds `this`, so TearDown has to replace it before the fixture is destroyed.
        kit::os::Documents::setOpenerForTests([this](const QString& p) {
            opened.append(p);
            return true;
        });
    }
    void TearDown() override
    {
        KatalogRaportow = katalogRaportow_;
        kit::os::Documents::setOpenerForTests({});
    }

    RtfExportDescriptor description()
    {
        return {QStringLiteral("Eksportuj \"Rejestr\"."), QStringLiteral("Rejestr kontroli.rtf"),
                QStringLiteral("Przygotowano rejestr kontroli: "), QStringLiteral("Czy chcesz otworzyć rejestr."),
                {}, [this] {
                    // Counted before the throw, so a failed attempt to build the document counts
                    // too.
                    ++zbudowane;
                    // The flag is read when the builder runs, not when the descriptor is made, so
                    // a test can switch the failure on and off while the window is already open.
                    if (error)
                        throw kit::Error(QStringLiteral("Nie można otworzyć pliku RejestrWzorcowaniaA.rtf"));
                    RtfDocument d;
                    d.AddFragment({QStringLiteral("{\\rtf1 Łódź}")});
                    return d;
                }};
    }

    // Opens the window by the opener's rule and runs `act` on it while it is shown.
    void opener(RtfExportDescriptor o, const std::function<void(RtfExportWindow&)>& act)
    {
        // Shows that `act` really ran. Without it a window that never appeared would skip every
        // check inside and the test would still pass.
        bool wykonane = false;
        // The driver is created before openModal, because its callback has to be in place when the
        // dialog appears.
        ModalDriver driver([&](QDialog& d) {
            act(static_cast<RtfExportWindow&>(d));
            wykonane = true;
        });
        kit::forms::openModal(ExportWindow, std::move(o));
        EXPECT_TRUE(wykonane);
        // The opener has to leave the pointer null once the window is gone, or the next use would
        // reach a closed window.
        EXPECT_EQ(ExportWindow, nullptr);
    }

    testsupport::ProgramFolder folder_;
    QStringList opened;
    int zbudowane = 0;
    bool error = false;

private:
    QString katalogRaportow_;
};

// Returns the same empty array for a missing file and for an empty one, so it only proves
// something when compared with content that is not empty.
QByteArray zawartosc(const QString& filePath)
{
    QFile f(filePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(RtfExportWindowTest, ShowsTheExportsCaptionTheReadOnlyPathAndTheButtons)
{
    opener(description(), [](RtfExportWindow& window) {
        EXPECT_EQ(window.windowTitle(), "Eksportuj \"Rejestr\".");
        bool label = false;
        for (const auto* l : window.findChildren<QLabel*>())
            label = label || l->text() == "Zapisz w:";
        EXPECT_TRUE(label);
        EXPECT_TRUE(window.Path()->isReadOnly());
        EXPECT_EQ(window.Wybierz()->text(), "...");
        EXPECT_EQ(window.Wybierz()->toolTip(), "Wybierz katalog i nazwę.");
        EXPECT_EQ(window.ExportButton()->text(), "Eksportuj");
        EXPECT_EQ(window.ExportButton()->toolTip(), "Eksportuj");
        EXPECT_EQ(window.Zamknij()->text(), "Zamknij");
        window.Zamknij()->click();
        EXPECT_FALSE(window.isVisible());
    });
}

TEST_F(RtfExportWindowTest, TheDefaultPathIsTheReportFolderOrTheProgramsTempFolder)
{
    const QString name = QStringLiteral("Rejestr kontroli.rtf");
    // SetUp has cleared KatalogRaportow, so this is the fallback to TEMP.
    EXPECT_EQ(DefaultDocumentPath(name), QDir::toNativeSeparators(folder_.file("TEMP/" + name)));
    QTemporaryDir raporty;
    // The folder is given with and without a closing slash. Both forms must produce the same path,
    // with exactly one separator before the file name.
    for (const QString& folderPath : {raporty.path(), raporty.path() + "/"}) {
        KatalogRaportow = folderPath;
        EXPECT_EQ(DefaultDocumentPath(name), QDir::toNativeSeparators(raporty.path() + "/" + name));
    }
    // KatalogRaportow still holds the last value of the loop, the one ending in a slash, so the
    // window has to show the same joined path.
    opener(description(), [&](RtfExportWindow& window) {
        EXPECT_EQ(window.Path()->text(), QDir::toNativeSeparators(raporty.path() + "/" + name));
        window.close();
    });
}

TEST_F(RtfExportWindowTest, TheChosenNameGetsRtfUnlessItHoldsRtfAnywhere)
{
    struct Case {
        QString chosen, result;
    };
    // The test for ".rtf" respects letter case and looks at the whole path. ".RTF" therefore gets
    // a second extension, while "/tmp/a.rtfx/raport" gets none because its folder name already
    // contains ".rtf".
    const Case cases[] = {
        {"/tmp/raport", "/tmp/raport.rtf"},
        {"/tmp/raport.rtf", "/tmp/raport.rtf"},
        {"/tmp/raport.RTF", "/tmp/raport.RTF.rtf"},
        {"/tmp/raport.rtf.bak", "/tmp/raport.rtf.bak"},
        {"/tmp/a.rtfx/raport", "/tmp/a.rtfx/raport"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameWithRtfExtension(c.chosen), c.result) << c.chosen.toStdString();

    ScriptedDialogs script;
    opener(description(), [&](RtfExportWindow& window) {
        const QString domyslna = window.Path()->text();
        script.push(Answer::file(QStringLiteral("/tmp/wybrany.RTF")));
        window.Wybierz()->click();
        EXPECT_EQ(window.Path()->text(), "/tmp/wybrany.RTF.rtf");
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, PromptKind::SaveFile);
        // The picker is offered the path the window shows at that moment, here still the default
        // one.
        EXPECT_EQ(script.prompts()[0].text, domyslna);
        EXPECT_EQ(script.prompts()[0].buttons, QStringList{"Dokument (*.rtf)"});
        script.push(Answer{});  // cancelled
        window.Wybierz()->click();
        // Cancelling keeps the earlier choice and does not go back to the default path.
        EXPECT_EQ(window.Path()->text(), "/tmp/wybrany.RTF.rtf");
        window.close();
    });
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(RtfExportWindowTest, ExportSavesTheDocumentAsksAndOpensItOnYes)
{
    ScriptedDialogs script;
    opener(description(), [&](RtfExportWindow& window) {
        const QString filePath = window.Path()->text();
        script.push(Answer::no());
        window.ExportButton()->click();
        // The document is written in Windows-1250, where Ł, ó and ź are the bytes A3, F3 and 9F,
        // and its line ends with CR LF. The literal is split before "d" because d is a hex digit
        // and would otherwise be read as part of \xf3.
        EXPECT_EQ(zawartosc(filePath), QByteArray("{\\rtf1 \xa3\xf3" "d\x9f}\r\n"));
        ASSERT_EQ(script.prompts().size(), 1u);
        EXPECT_EQ(script.prompts()[0].kind, PromptKind::WarningYesNo);
        EXPECT_EQ(script.prompts()[0].text,
                  "Przygotowano rejestr kontroli: " + filePath + "\nCzy chcesz otworzyć rejestr.");
        EXPECT_TRUE(opened.isEmpty());

        // Exporting again replaces the document; "Yes" opens it. The window stays open.
        script.push(Answer::yes());
        window.ExportButton()->click();
        EXPECT_EQ(opened, QStringList{filePath});
        EXPECT_TRUE(window.isVisible());
        window.close();
    });
    // Each click builds the document anew; the result of the first export is not reused.
    EXPECT_EQ(zbudowane, 2);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(RtfExportWindowTest, ADocumentNoProgramCanOpenIsSaidWithItsPath)
{
    // Takes the place of the recording opener from SetUp and reports that nothing could open the
    // file. TearDown removes it.
    kit::os::Documents::setOpenerForTests([](const QString&) { return false; });
    ScriptedDialogs script;
    opener(description(), [&](RtfExportWindow& window) {
        const QString filePath = window.Path()->text();
        script.push(Answer::yes());
        window.ExportButton()->click();
        // The first prompt is the question whether to open the document, the second is the message
        // that it could not be opened.
        ASSERT_EQ(script.prompts().size(), 2u);
        EXPECT_TRUE(
            script.prompts()[1].text.startsWith("Nie można otworzyć dokumentu " + QDir::toNativeSeparators(filePath)))
            << script.prompts()[1].text.toStdString();
        window.close();
    });
}

TEST_F(RtfExportWindowTest, AFailureSavesNothingAsksNothingAndKeepsTheWindowOpen)
{
    ScriptedDialogs script;
    opener(description(), [&](RtfExportWindow& window) {
        const QString filePath = window.Path()->text();
        error = true;  // a missing fragment
        // Eksportuj is called directly and not through the button, since Qt does not support
        // exceptions that leave a slot during signal delivery.
        EXPECT_THROW(window.Eksportuj(), kit::Error);
        EXPECT_FALSE(QFile::exists(filePath));

        error = false;  // the TEMP folder is not created
        // With the target folder gone the save itself has to fail. The check after it shows that
        // an export does not create the folder again.
        ASSERT_TRUE(QDir(folder_.file("TEMP")).removeRecursively());
        EXPECT_THROW(window.Eksportuj(), kit::Error);
        EXPECT_FALSE(QDir(folder_.file("TEMP")).exists());

        EXPECT_TRUE(script.prompts().empty());
        EXPECT_TRUE(window.isVisible());
        window.close();
    });
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RtfExportWindowTest, AFailedPreconditionStopsBeforeTheDocumentIsBuilt)
{
    ScriptedDialogs script;
    auto o = description();
    // The precondition is asked on the click, before the builder. Its false ends the export, and
    // the only text shown is the one it displays itself.
    o.Precondition = [] {
        kit::forms::Dialogs::message(QStringLiteral("Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\"."));
        return false;
    };
    opener(std::move(o), [&](RtfExportWindow& window) {
        window.ExportButton()->click();
        EXPECT_FALSE(QFile::exists(window.Path()->text()));
        window.close();
    });
    EXPECT_EQ(zbudowane, 0);
    EXPECT_EQ(script.texts(), QStringList{"Aby utworzyć rejestr musisz nacisnąć przycisk \"Pokaż rejestr\"."});
}

TEST(SafeName, ANameFromTheDataCannotLeaveItsFolder)
{
    struct Case {
        QString name, result;
    };
    // Separators, colons, quotes, wildcards and control characters each become one underscore.
    // Dots stay when other characters stand beside them, as in "...x", but "." and ".." become
    // underscores because alone they name a folder.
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
        EXPECT_EQ(SafeFileName(c.name), c.result) << c.name.toStdString();

    testsupport::ProgramFolder folder;
    // This test does not use the fixture, so it saves, clears and restores the global report
    // folder itself.
    const QString katalogRaportow = KatalogRaportow;
    KatalogRaportow.clear();
    for (const QString skrot : {"../../poza", "/etc/passwd", "..", "a/../../b"}) {
        // For "../../poza" the file name becomes "Przeglod_.._.._poza.rtf". The dots remain, but
        // without a slash they are just part of one name.
        const QString filePath =
            DefaultDocumentPath(QStringLiteral("Przeglod_") + SafeFileName(skrot) + QStringLiteral(".rtf"));
        const QFileInfo info(filePath);
        // absolutePath() gives the folder part only, so a separator that survived in the name
        // would show up here as a different folder.
        EXPECT_EQ(info.absolutePath(), QFileInfo(folder.file("TEMP")).absoluteFilePath()) << skrot.toStdString();
        EXPECT_TRUE(info.fileName().startsWith("Przeglod_")) << skrot.toStdString();
    }
    KatalogRaportow = katalogRaportow;
}
