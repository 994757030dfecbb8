/*
 * Tests the laboratory data window and the methods help window against a temporary database and
 * folder. Each test queues answers for the dialogs, installs a ModalDriver and then opens the
 * window; the driver's function works the controls and closes it, after which the test looks at
 * the database or at the recorded prompts. Pictures are edited together with a path field, and
 * both are saved or dropped according to the answer given at closing.
 */
#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_navigator.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "lab/laboratory_window.h"
#include "lab/methods_help_window.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"

#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using kit::forms::Answer;
using testsupport::ModalDriver;

namespace {

class Laboratorium : public ::testing::Test {
protected:
    // Writes a small one-colour BMP into the fixture's folder and returns its path. A failed save
    // is reported with EXPECT, since ASSERT can be used only in functions that return void.
    QString picture(const QString& name, QColor colour)
    {
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(colour);
        const QString path = f.folder.file(name);
        EXPECT_TRUE(i.save(path, "BMP"));
        return path;
    }
    QVariant logo() { return f.dm().Database1.scalar("SELECT Logo FROM LABORATORIUM"); }
    QString sciezkaLogo() { return f.dm().Database1.scalar("SELECT LogoK FROM LABORATORIUM").toString(); }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

TEST_F(Laboratorium, TheLogoIsStoredAndShownAgainAfterReopening)
{
    const QString fileHandle = picture("logo.bmp", Qt::red);
    // Set up before OpenLaboratory, which blocks until the window closes; the function runs while
    // that call is waiting.
    ModalDriver driver([&](QDialog& d) {
        auto& lab = dynamic_cast<LaboratoryWindow&>(d);
        EXPECT_EQ(lab.windowTitle(), "Dane laboratorium");
        EXPECT_FALSE(lab.Rysunek("Logo")->hasPicture());
        // The file picker takes its answer from this queue, so the path must be there before the
        // button is clicked.
        dialogs.push(Answer::file(fileHandle));
        lab.findChild<QToolButton*>("WstawLogo")->click();
        EXPECT_TRUE(lab.Rysunek("Logo")->hasPicture());
        EXPECT_EQ(lab.Pole("LogoK")->text(), fileHandle);
        // The required fields the fixture left empty.
        for (const char* field : {"Adres", "NrCertyfikatu", "DataWydaniaCertyfikatu", "Telefon", "NIP"})
            DataModule4->TLaboratorium.setValue(QString::fromLatin1(field), QStringLiteral("1"));
        // Button 1 confirms saving when the window asks about the changes.
        dialogs.push(Answer::button(1));
        lab.CloseButton()->click();
    });
    OpenLaboratory();
    ASSERT_FALSE(dialogs.prompts().empty());
    // The file picker is recorded as prompt 0, so the question about saving is prompt 1.
    EXPECT_TRUE(dialogs.prompts()[1].text.startsWith("W danych wprowadzono zmiany.\n"));
    EXPECT_EQ(sciezkaLogo(), fileHandle);
    EXPECT_FALSE(DataModule4->TLaboratorium.isOpen());
    // Starts as false, so the check at the end also fails if the second window never opens.
    bool pokazane = false;
    ModalDriver ponownie([&](QDialog& d) {
        auto& lab = dynamic_cast<LaboratoryWindow&>(d);
        pokazane = lab.Rysunek("Logo")->hasPicture();
        lab.close();
    });
    OpenLaboratory();
    EXPECT_TRUE(pokazane);
}

TEST_F(Laboratorium, AFileThatIsNoPictureIsRefusedAndNieKeepsThePreviousOne)
{
    // These bytes only have to survive unchanged; they are compared with the stored value at the
    // end.
    f.dm().Database1.execute("UPDATE LABORATORIUM SET Logo = :l, LogoK = 'stare.bmp'",
                             {{"l", QByteArray("BM-not-read")}});
    // The name ends in .bmp but the content is plain text, so the refusal has to come from reading
    // the file and not from its extension.
    const QString str = f.folder.file("opis.bmp");
    QFile fileHandle(str);
    ASSERT_TRUE(fileHandle.open(QIODevice::WriteOnly));
    fileHandle.write("to nie jest rysunek");
    // Closing flushes the text to disk before the window reads the file.
    fileHandle.close();
    const QString nowy = picture("nowy.bmp", Qt::blue);
    ModalDriver driver([&](QDialog& d) {
        auto& lab = dynamic_cast<LaboratoryWindow&>(d);
        dialogs.push(Answer::file(str));
        lab.findChild<QToolButton*>("WstawLogo")->click();
        EXPECT_EQ(lab.Pole("LogoK")->text(), "stare.bmp");
        // A valid picture is then accepted and another one is cleared, so the final "Nie" has two
        // pending changes to throw away.
        dialogs.push(Answer::file(nowy));
        lab.findChild<QToolButton*>("WstawLogo")->click();
        lab.findChild<QToolButton*>("WyczyscZnakPCA")->click();
        dialogs.push(Answer::button(2));
        lab.close();
    });
    OpenLaboratory();
    ASSERT_GE(dialogs.prompts().size(), 2u);
    // Prompt 0 was the file picker and prompt 1 is the refusal that followed it.
    EXPECT_EQ(dialogs.prompts()[1].kind, kit::forms::PromptKind::Error);
    EXPECT_TRUE(dialogs.prompts()[1].text.contains("nie jest rysunkiem"));
    EXPECT_EQ(logo().toByteArray(), QByteArray("BM-not-read"));
    EXPECT_EQ(sciezkaLogo(), "stare.bmp");
}

TEST_F(Laboratorium, ClearingAPictureEmptiesItsPathToo)
{
    // The required fields are filled in beforehand so that nothing but the cleared picture matters
    // when the record is saved.
    f.dm().Database1.execute("UPDATE LABORATORIUM SET ZnakPCA = :l, ZnakPCAK = 'pca.bmp', NazwaLaboratorium = 'L', "
                             "Adres = 'A', NrCertyfikatu = 'AB 1', DataWydaniaCertyfikatu = '01.01.2020', "
                             "Telefon = '1', NIP = '1'",
                             {{"l", QByteArray("x")}});
    ModalDriver driver([&](QDialog& d) {
        auto& lab = dynamic_cast<LaboratoryWindow&>(d);
        lab.findChild<QToolButton*>("WyczyscZnakPCA")->click();
        dialogs.push(Answer::button(1));
        lab.close();
    });
    OpenLaboratory();
    EXPECT_TRUE(f.dm().Database1.scalar("SELECT ZnakPCA FROM LABORATORIUM").isNull());
    EXPECT_TRUE(f.dm().Database1.scalar("SELECT ZnakPCAK FROM LABORATORIUM").isNull());
}

TEST_F(Laboratorium, TheMethodsHelpListsThePdfFilesAndOpensTheChosenOne)
{
    QStringList opened;
    // The replacement opener records the path and reports success, so no PDF viewer is started.
    kit::os::Documents::setOpenerForTests([&](const QString& p) {
        opened << p;
        return true;
    });
    for (const char* name : {"Halas.pdf", "Pyly.pdf", "notatka.txt"}) {
        // Opening for writing is enough to create an empty file, and the QFile destructor closes
        // it at the end of each pass. The .txt file is there to be left out of the list.
        QFile fileHandle(f.folder.file(QStringLiteral("POMOC/") + QString::fromLatin1(name)));
        ASSERT_TRUE(fileHandle.open(QIODevice::WriteOnly));
    }
    QStringList list;
    ModalDriver driver([&](QDialog& d) {
        auto& help = dynamic_cast<MethodsHelpWindow&>(d);
        EXPECT_EQ(help.windowTitle(), "Pomoc do metod badawczych.");
        for (int i = 0; i < help.Lista()->count(); ++i)
            list << help.Lista()->item(i)->text();
        // The list was filled in row order, so an index in it is also a row number. That holds
        // only until it is sorted below, which is done because the order of the rows is not part
        // of the test.
        help.Lista()->setCurrentRow(list.indexOf("Pyly.pdf"));
        help.Open()->click();
        help.Zamknij()->click();
    });
    OpenMethodsHelp();
    list.sort();
    EXPECT_EQ(list, (QStringList{"Halas.pdf", "Pyly.pdf"}));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("POMOC/Pyly.pdf")) << opened[0].toStdString();
    // The opener refers to a local list, so it is removed before that list goes out of scope.
    kit::os::Documents::setOpenerForTests({});
}

TEST_F(Laboratorium, AnEmptyHelpFolderGivesOneEmptyRow)
{
    // -1 cannot be a row count, so it shows if the window was never driven.
    int rows = -1;
    ModalDriver driver([&](QDialog& d) {
        auto& help = dynamic_cast<MethodsHelpWindow&>(d);
        rows = help.Lista()->count();
        EXPECT_EQ(help.Lista()->item(0)->text(), "");
        help.close();
    });
    OpenMethodsHelp();
    EXPECT_EQ(rows, 1);
}

}  // namespace
