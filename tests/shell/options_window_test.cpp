// The options window driven through its controls: the close sequence with its guard, the settings
// file keys, the password change sequence, the day counts and the connection test.
#include "core/data_module.h"
#include "core/glob.h"
#include "core/password_hash.h"
#include "core/settings_file.h"
#include "kit/db/database.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "kit/text/ini_file.h"
#include "shell/options_window.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;

namespace {

// Gives each test a fresh data module fixture and a scripted dialog source, but opens the window
// only on request. Whatever the window has to show, the settings row, the settings file or globals
// such as BazaSieciowa, is therefore prepared first and open() called afterwards.
class OptionsWindowTest : public ::testing::Test {
protected:
    OptionsWindowTest() : f(false) {}
    // The new window is built before the old one is destroyed, so a second call in one test has
    // two windows alive for a moment.
    void open() { window = std::make_unique<OptionsWindow>(); }
    // Reads the file again at each call, so a check sees what is on disk and not what the program
    // still holds in its globals.
    kit::text::IniDocument settings() const { return kit::text::IniFile(SettingsPath()).load(); }
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Key clicks add to the present text, hence the clear first. Typing goes through key events,
    // so the field's length limit applies as it does for a user.
    void type(QLineEdit* e, const QString& text)
    {
        e->clear();
        QTest::keyClicks(e, text);
    }
    // The field name becomes part of the SQL text because a column name cannot be bound as a
    // parameter. A null value comes back as 0.
    int settingsValue(const char* field)
    {
        return f.dm().Database1.scalar(QStringLiteral("SELECT %1 FROM USTAWIENIA").arg(QLatin1String(field))).toInt();
    }

    // Members are destroyed in reverse order: the window goes first, while the dialog script and
    // the database it may still use exist.
    DataModuleFixture f;
    ScriptedDialogs script;
    std::unique_ptr<OptionsWindow> window;
};

TEST_F(OptionsWindowTest, OpensOnTheGeneralTabWithTheSettingsOfTheFileAndOfTheSettingsRow)
{
    f.dm().Database1.execute("UPDATE USTAWIENIA SET ArchiwizujCo = 14, Archiwizuj = :t", {{"t", true}});
    // The globals are set directly, without a settings file, to show that the network controls are
    // filled from them and not from the disk.
    BazaSieciowa = true;
    KatalogBazy = QStringLiteral("Z:\\Veskarin\\DANE");
    open();
    EXPECT_EQ(window->objectName(), "TForm128");
    EXPECT_EQ(window->windowTitle(), "Opcje");
    ASSERT_EQ(window->Tabs()->count(), 3);
    EXPECT_EQ(window->Tabs()->tabText(0), "Baza danych");
    EXPECT_EQ(window->Tabs()->tabText(2), "Hasło");
    // Index 1 is the middle one of the three tabs, so the window does not start on its first tab.
    EXPECT_EQ(window->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(window->Sieciowa()->isChecked());
    EXPECT_EQ(window->NetworkFolder()->text(), "Z:\\Veskarin\\DANE");
    EXPECT_TRUE(window->NetworkFolder()->isEnabled());
    EXPECT_EQ(window->ArchiwizujCo()->text(), "14");
    EXPECT_TRUE(window->Archiwizuj()->isChecked());
    click(window->Lokalna());
    EXPECT_FALSE(BazaSieciowa);  // at once, before anything is saved
    EXPECT_FALSE(window->NetworkFolder()->isEnabled());
    EXPECT_FALSE(window->PickDirectory()->isEnabled());
}

TEST_F(OptionsWindowTest, ClosingWithoutChangesWritesTheDatabaseKeysAndLeavesThePassword)
{
    testsupport::ProgramFolder& folder = f.folder;
    // OpenP and SPLITTERA are planted as keys that the closing has to carry over. A save that
    // built the file anew from the database keys alone would lose both.
    folder.writeSettings("[USTAWIENIA]\r\nOpenP=stare\r\n[EKRAN]\r\nSPLITTERA=333\r\n");
    ASSERT_TRUE(CzytajUstawieniaIni());
    open();
    EXPECT_TRUE(window->SaveAndClose());
    // Opening the window must not count as an edit; a prompt here would mean that filling the
    // controls had already marked the settings row as changed.
    EXPECT_TRUE(script.prompts().empty());
    const auto ini = settings();
    EXPECT_EQ(ini.readString("BAZA", "Sieciowa"), "0");
    EXPECT_EQ(ini.readString("BAZA", "Alias"), "0");
    EXPECT_EQ(ini.readString("BAZA", "Katalog"), KatalogBazy);
    EXPECT_EQ(ini.readString("USTAWIENIA", "OpenP"), "stare");
    EXPECT_EQ(ini.readString("EKRAN", "SPLITTERA"), "333");
}

// One row is one run of the closing sequence: what the file holds, what is typed into the three
// fields and what must remain. An empty message sends the test into its accepted branch, where a
// null admitted means that the stored value has to end up empty.
struct PasswordCase {
    const char* name;
    const char* stored;   // as the settings file holds it; "#x" stands for the hash of x
    const char* current;
    const char* fresh;
    const char* repeated;
    const char* message;  // empty when the change is accepted
    const char* admitted;  // a password the stored form admits afterwards (nullptr: no password asked)
    // False means the refusal empties the current password field too, as after a wrong current
    // password. When the repeats differ, the current one was right and stays.
    bool currentKept;      // after a refusal
};

// "Tajne" against the hash of "tajne" and "abc" against the plain "Abc" show that letter case
// counts in both stored forms. Typed passwords must stay within six characters, the limit of the
// field, or the typing would cut them and the row would test something else.
const PasswordCase kPasswordCases[] = {
    {"SetWhenThereWasNone", "", "", "abc", "abc", "", "abc", true},
    {"AnythingTypedAsCurrentWhileThereIsNoneIsWrong", "", "x", "abc", "abc", "Aktualne hasło jest niewłaściwe.", nullptr, false},
    {"RemovedWithTheCurrentOneAndEmptyNewOnes", "#tajne", "tajne", "", "", "", nullptr, true},
    {"ChangedFromAHash", "#tajne", "tajne", "nowe", "nowe", "", "nowe", true},
    {"WrongCurrentOneChangesNothing", "#tajne", "Tajne", "nowe", "nowe", "Aktualne hasło jest niewłaściwe.", "tajne", false},
    {"ValueStoredAsTypedComparesExactly", "Abc", "abc", "nowe", "nowe", "Aktualne hasło jest niewłaściwe.", "Abc", false},
    {"ValueStoredAsTypedIsRewrittenAsAHash", "Abc", "Abc", "nowe", "nowe", "", "nowe", true},
    {"DifferentRepeatsChangeNothing", "#tajne", "tajne", "ab", "ac",
     "Nowe hasło i hasło powtórzone są różne. Wprowadź ponownie nowe hasło.", "tajne", true},
};

// Deriving from both bases keeps open(), click() and type() at hand while each row of the table
// becomes a test of its own.
class PasswordSequence : public OptionsWindowTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordSequence, OnClosing)
{
    const PasswordCase& c = GetParam();
    // c.stored + 1 skips the marker, so "#tajne" puts HashPassword("tajne") into the file while
    // "Abc" goes in as it stands.
    const QString stored = QString::fromUtf8(c.stored).startsWith('#') ? HashPassword(QString::fromUtf8(c.stored + 1))
                                                                          : QString::fromUtf8(c.stored);
    // toLatin1 cannot carry letters outside Latin-1, so a plain stored value in the table has to
    // do without them.
    f.folder.writeSettings(QByteArray("[USTAWIENIA]\r\nOpenP=") + stored.toLatin1() + "\r\n");
    ASSERT_TRUE(CzytajUstawieniaIni());
    open();
    // The planted file has no BAZA section, so the 1 read back below can only come from this
    // close.
    click(window->Sieciowa());
    type(window->CurrentPassword(), QString::fromUtf8(c.current));
    type(window->NewPassword(), QString::fromUtf8(c.fresh));
    type(window->RepeatedPassword(), QString::fromUtf8(c.repeated));
    const bool closed = window->SaveAndClose();
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(closed, message.isEmpty());
    // The database keys are written before the password is checked.
    EXPECT_EQ(settings().readString("BAZA", "Sieciowa"), "1");
    const QString after = settings().readString("USTAWIENIA", "OpenP");
    // File and global have to agree after a refusal as well as after an accepted change.
    EXPECT_EQ(after, HasloStartowe);
    if (message.isEmpty()) {
        EXPECT_TRUE(script.prompts().empty());
        if (c.admitted) {
            // The stored form must be a hash, and it is tested by matching the password against
            // it, so the check does not rely on two hashings of one password giving the same text.
            EXPECT_TRUE(IsPasswordHash(after));
            EXPECT_TRUE(PasswordMatches(after, QString::fromUtf8(c.admitted)));
        } else {
            EXPECT_EQ(after, "");
        }
        return;
    }
    EXPECT_EQ(after, stored);  // nothing changed
    EXPECT_EQ(script.texts(), QStringList{message});
    EXPECT_EQ(window->NewPassword()->text(), "");
    EXPECT_EQ(window->RepeatedPassword()->text(), "");
    // The field may be empty for two reasons: the refusal cleared it, or nothing was typed. For
    // DifferentRepeatsChangeNothing both terms are false, so "tajne" must still be there.
    EXPECT_EQ(window->CurrentPassword()->text().isEmpty(), !c.currentKept || QString::fromUtf8(c.current).isEmpty());
}

// The names become test names, so they have to be unique and consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Options, PasswordSequence, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsWindowTest, CheckingThePasswordSaysSoAndStoresNothing)
{
    open();
    type(window->NewPassword(), "abc");
    type(window->RepeatedPassword(), "abc");
    // No password is stored, so the empty current field counts as correct and the two equal new
    // ones are accepted.
    click(window->CheckPassword());
    EXPECT_EQ(script.texts(), QStringList{"Haslo poprawne"});
    EXPECT_EQ(window->NewPassword()->text(), "abc");
    EXPECT_EQ(HasloStartowe, "");
    // The test writes no settings file itself, so one found here would have been written by the
    // check button.
    EXPECT_FALSE(f.folder.settingsExist());
    EXPECT_EQ(window->NewPassword()->maxLength(), 6);
    EXPECT_EQ(window->NewPassword()->echoMode(), QLineEdit::Password);
}

TEST_F(OptionsWindowTest, DayCountsNeverGoBelowOneAndTheGuardDecidesWhatIsSaved)
{
    // 1 puts ArchiwizujCo at its lower limit; 7 leaves KontrolujWPBCo room to move.
    f.dm().Database1.execute("UPDATE USTAWIENIA SET ArchiwizujCo = 1, KontrolujWPBCo = 7");
    open();
    click(window->Down("ArchiwizujCo"));
    EXPECT_EQ(window->ArchiwizujCo()->text(), "1");
    // This step from 7 to 8 is the one real change, and it is enough to make the guard ask at
    // closing.
    click(window->Up("KontrolujWPBCo"));
    EXPECT_EQ(window->KontrolujWPBCo()->text(), "8");
    // "Anuluj" of the guard keeps the window open and writes nothing.
    script.push(Answer::button(3));
    EXPECT_FALSE(window->SaveAndClose());
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_TRUE(script.prompts()[0].text.startsWith("W ustawieniach opcji wprowadzono zmiany.\nWciśnij \"Tak\""));
    EXPECT_FALSE(f.folder.settingsExist());
    // The cancelled close kept the edit, so the guard asks again. The answer is queued beforehand
    // because the prompt is answered inside SaveAndClose().
    script.push(Answer::button(1));
    EXPECT_TRUE(window->SaveAndClose());
    EXPECT_EQ(settingsValue("KontrolujWPBCo"), 8);
    EXPECT_EQ(settingsValue("ArchiwizujCo"), 1);
}

TEST_F(OptionsWindowTest, TheGuardsNoDiscardsTheEditAndCancelLeavesTheFileUnwritten)
{
    f.dm().Database1.execute("UPDATE USTAWIENIA SET ArchiwizujCo = 5");
    open();
    click(window->Up("ArchiwizujCo"));
    // Button 2 lets the window close but drops the step from 5 to 6, so the row must still hold 5.
    script.push(Answer::button(2));
    EXPECT_TRUE(window->SaveAndClose());
    EXPECT_EQ(settingsValue("ArchiwizujCo"), 5);

    // A completed close writes the settings file. It is removed here so that a file found after
    // the cancel can only come from the cancel.
    QFile::remove(SettingsPath());
    open();
    click(window->Sieciowa());
    click(window->Anuluj());
    EXPECT_FALSE(f.folder.settingsExist());
    EXPECT_TRUE(BazaSieciowa);  // until the program ends
    EXPECT_FALSE(f.dm().TUstawienia.isOpen());
}

TEST_F(OptionsWindowTest, ALocalConnectionTestPutsTheLocalFolderIntoTheField)
{
    // A folder other than the local one is planted, so the local path found afterwards must have
    // been put there by the clicks.
    KatalogBazy = QStringLiteral("X:\\gdzies");
    open();
    click(window->Lokalna());
    click(window->ConnectionButton());
    EXPECT_EQ(script.texts(), QStringList{"Próba połączenia z bazą danych zakończona pomyślnie."});
    const QString local = ProgramPath(QStringLiteral("\\Dane"));
    EXPECT_EQ(KatalogBazy, local);
    EXPECT_EQ(window->NetworkFolder()->text(), local);
    EXPECT_TRUE(f.dm().TUstawienia.isOpen());
    EXPECT_TRUE(f.dm().TKlient.isOpen());
}

TEST_F(OptionsWindowTest, AFailedNetworkTestFallsBackToTheLocalFolderAndCreatesNoDatabase)
{
    // The folder exists but holds no database, so the path itself is no obstacle, and anything
    // found in it later would show that the attempt created files.
    QTemporaryDir empty;
    open();
    click(window->Sieciowa());
    window->NetworkFolder()->setText(empty.path());
    click(window->ConnectionButton());
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::Error);
    EXPECT_TRUE(script.prompts()[0].text.startsWith(
        "Próba połączenia z bazą danych nie powiodła się. Nastąpi powrót do ustawień lokalnych.\n"));
    EXPECT_TRUE(QDir(empty.path()).isEmpty());  // opening never creates
    // The fallback has to be complete: the radio button, the global, the connected folder and the
    // open client table must all speak for the local database.
    EXPECT_TRUE(window->Lokalna()->isChecked());
    EXPECT_FALSE(BazaSieciowa);
    // Both sides pass through QDir, so a relative form or a trailing separator makes no
    // difference.
    EXPECT_EQ(QDir(f.dm().Database1.connection().folder).absolutePath(),
              QDir(ProgramPath(QStringLiteral("\\Dane"))).absolutePath());
    EXPECT_TRUE(f.dm().TKlient.isOpen());
}

TEST_F(OptionsWindowTest, TheAliasSwitchOfTheAdvancedWindowLocksTheKindOfDatabase)
{
    open();
    // The driver must exist before the click, because the modal window runs inside the click and
    // control returns here only once the lambda has closed it.
    testsupport::ModalDriver driver([](QDialog& d) {
        auto* alias = d.findChild<QCheckBox*>("CheckBox1");
        ASSERT_TRUE(alias);
        EXPECT_EQ(d.objectName(), "TForm140");
        EXPECT_EQ(d.windowTitle(), "Ustawienia zaawansowane.");
        alias->setChecked(true);
        d.reject();  // the close box
    });
    click(window->Zaawansowane());
    // The window was rejected and the switch holds all the same, so it takes effect when ticked
    // and not on a confirmation.
    EXPECT_TRUE(UzyjAliasu);
    EXPECT_FALSE(window->Lokalna()->isEnabled());
    EXPECT_FALSE(window->NetworkFolder()->isEnabled());
    EXPECT_TRUE(window->SaveAndClose());
    EXPECT_EQ(settings().readString("BAZA", "Alias"), "1");
}

}  // namespace
