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
    QString obraz(const QString& nazwa, QColor kolor)
    {
        QImage i(40, 30, QImage::Format_RGB32);
        i.fill(kolor);
        const QString sciezka = f.folder.file(nazwa);
        EXPECT_TRUE(i.save(sciezka, "BMP"));
        return sciezka;
    }
    QVariant logo() { return f.dm().Database1.scalar("SELECT Logo FROM LABORATORIUM"); }
    QString sciezkaLogo() { return f.dm().Database1.scalar("SELECT LogoK FROM LABORATORIUM").toString(); }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

TEST_F(Laboratorium, TheLogoIsStoredAndShownAgainAfterReopening)
{
    const QString plik = obraz("logo.bmp", Qt::red);
    ModalDriver driver([&](QDialog& d) {
        auto& lab = dynamic_cast<LaboratoryWindow&>(d);
        EXPECT_EQ(lab.windowTitle(), "Dane laboratorium");
        EXPECT_FALSE(lab.Rysunek("Logo")->hasPicture());
        dialogs.push(Answer::file(plik));
        lab.findChild<QToolButton*>("WstawLogo")->click();
        EXPECT_TRUE(lab.Rysunek("Logo")->hasPicture());
        EXPECT_EQ(lab.Pole("LogoK")->text(), plik);
        // The required fields the fixture left empty.
        for (const char* pole : {"Adres", "NrCertyfikatu", "DataWydaniaCertyfikatu", "Telefon", "NIP"})
            DataModule4->TLaboratorium.setValue(QString::fromLatin1(pole), QStringLiteral("1"));
        dialogs.push(Answer::button(1));
        lab.CloseButton()->click();
    });
    OpenLaboratory();
    ASSERT_FALSE(dialogs.prompts().empty());
    EXPECT_TRUE(dialogs.prompts()[1].text.startsWith("W danych wprowadzono zmiany.\n"));
    EXPECT_EQ(sciezkaLogo(), plik);
    EXPECT_FALSE(DataModule4->TLaboratorium.isOpen());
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
    f.dm().Database1.execute("UPDATE LABORATORIUM SET Logo = :l, LogoK = 'stare.bmp'",
                             {{"l", QByteArray("BM-not-read")}});
    const QString tekst = f.folder.file("opis.bmp");
    QFile plik(tekst);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("to nie jest rysunek");
    plik.close();
    const QString nowy = obraz("nowy.bmp", Qt::blue);
    ModalDriver driver([&](QDialog& d) {
        auto& lab = dynamic_cast<LaboratoryWindow&>(d);
        dialogs.push(Answer::file(tekst));
        lab.findChild<QToolButton*>("WstawLogo")->click();
        EXPECT_EQ(lab.Pole("LogoK")->text(), "stare.bmp");
        dialogs.push(Answer::file(nowy));
        lab.findChild<QToolButton*>("WstawLogo")->click();
        lab.findChild<QToolButton*>("WyczyscZnakPCA")->click();
        dialogs.push(Answer::button(2));
        lab.close();
    });
    OpenLaboratory();
    ASSERT_GE(dialogs.prompts().size(), 2u);
    EXPECT_EQ(dialogs.prompts()[1].kind, kit::forms::PromptKind::Error);
    EXPECT_TRUE(dialogs.prompts()[1].text.contains("nie jest rysunkiem"));
    EXPECT_EQ(logo().toByteArray(), QByteArray("BM-not-read"));
    EXPECT_EQ(sciezkaLogo(), "stare.bmp");
}

TEST_F(Laboratorium, ClearingAPictureEmptiesItsPathToo)
{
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
    QStringList otwarte;
    kit::os::Documents::setOpenerForTests([&](const QString& p) {
        otwarte << p;
        return true;
    });
    for (const char* nazwa : {"Halas.pdf", "Pyly.pdf", "notatka.txt"}) {
        QFile plik(f.folder.file(QStringLiteral("POMOC/") + QString::fromLatin1(nazwa)));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    }
    QStringList lista;
    ModalDriver driver([&](QDialog& d) {
        auto& pomoc = dynamic_cast<MethodsHelpWindow&>(d);
        EXPECT_EQ(pomoc.windowTitle(), "Pomoc do metod badawczych.");
        for (int i = 0; i < pomoc.Lista()->count(); ++i)
            lista << pomoc.Lista()->item(i)->text();
        pomoc.Lista()->setCurrentRow(lista.indexOf("Pyly.pdf"));
        pomoc.Open()->click();
        pomoc.Zamknij()->click();
    });
    OpenMethodsHelp();
    lista.sort();
    EXPECT_EQ(lista, (QStringList{"Halas.pdf", "Pyly.pdf"}));
    ASSERT_EQ(otwarte.size(), 1);
    EXPECT_TRUE(otwarte[0].endsWith("POMOC/Pyly.pdf")) << otwarte[0].toStdString();
    kit::os::Documents::setOpenerForTests({});
}

TEST_F(Laboratorium, AnEmptyHelpFolderGivesOneEmptyRow)
{
    int wiersze = -1;
    ModalDriver driver([&](QDialog& d) {
        auto& pomoc = dynamic_cast<MethodsHelpWindow&>(d);
        wiersze = pomoc.Lista()->count();
        EXPECT_EQ(pomoc.Lista()->item(0)->text(), "");
        pomoc.close();
    });
    OpenMethodsHelp();
    EXPECT_EQ(wiersze, 1);
}

}  // namespace
