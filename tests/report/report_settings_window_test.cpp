// The report settings window driven through its controls on the fixture laboratory's database:
// the margin arrows, the layouts and orientation of the domain pages, the row of the page PW, the
// posting of the four tables together, the escaping mode and the settings file, the close guard,
// and the next report made after a change.
#include "report/report_settings_window.h"

#include "core/action_registry.h"
#include "core/record_conflict.h"
#include "core/settings_file.h"
#include "kit/db/errors.h"
#include "kit/error.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "kit/os/documents.h"
#include "kit/text/ini_file.h"
#include "report/report_tables.h"
#include "report/report_window.h"
#include "report/whole_report.h"
#include "shell/program_modules.h"
#include "shell/schema.h"
#include "support/db_fixture.h"
#include "support/fixture_lab.h"
#include "support/fixture_noise.h"
#include "support/modal_driver.h"
#include "support/qstring_printer.h"
#include "support/typing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using kit::db::DatasetState;
using kit::forms::Answer;
using kit::forms::DbCheckBox;
using kit::forms::DbComboBox;
using kit::forms::DbEdit;
using kit::forms::DbMemo;
using kit::forms::DbRadioGroup;
using report::ReportSettingsWindow;

namespace {

// Tab indices in PageControl2. A case passes the same number to setCurrentIndex and to
// DomainField, so a page inserted before one of these moves it. kPW = 16 is the last of the 17
// pages.
const int kDO = 7, kHS = 5, kHW = 6, kPW = 16, kCD = 0;

// The fixture laboratory and the window's helpers, on the engine a case chooses.
class SettingsFixture {
protected:
    // The settings globals outlive a case, so they are emptied before the fixture is built: a
    // folder or escaping mode left by an earlier test cannot reach the window.
    void start(kit::db::Engine engine)
    {
        KatalogRaportow.clear();
        TrybWordFont = 0;
        FrazaWordFont.clear();
        fixture_ = std::make_unique<testsupport::DataModuleFixture>(true, engine);
    }
    // The opener a case installs captures its local list by reference, so it is taken out here,
    // together with the error reporter. The globals are cleared once more after the fixture is
    // gone, which leaves mode 0 for whatever runs next.
    void finish()
    {
        kit::os::Documents::setOpenerForTests({});
        kit::forms::setErrorReporter({});
        fixture_.reset();
        TrybWordFont = 0;
        FrazaWordFont.clear();
        KatalogRaportow.clear();
    }
    testsupport::DataModuleFixture& f() { return *fixture_; }
    kit::db::Database& db() { return f().dm().Database1; }
    // Asks the database itself and not the window's tables, so an edit still pending does not show
    // here. The table and field names are spliced into the text because SQL cannot bind
    // identifiers; the domain code is bound. RaportMetody holds a row per domain, so a case that
    // reads it passes the code.
    QVariant stored(const char* table, const char* field, const QString& code = {})
    {
        const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(field), QLatin1String(table));
        if (code.isEmpty())
            return db().scalar(sql);
        return db().scalar(sql + QStringLiteral(" WHERE Dziedzina = :d"), {{QStringLiteral("d"), code}});
    }
    // Drives the window the main window's settings entry opens.
    void open(const std::function<void(ReportSettingsWindow&)>& act)
    {
        // The driver has to exist before the action runs, because the window is modal and the
        // action does not return until it closes. `act` must therefore close the window itself, as
        // the cases do with BitBtn1.
        testsupport::ModalDriver driver([&](QDialog& d) { act(static_cast<ReportSettingsWindow&>(d)); });
        InstallModules();
        // A failed ASSERT leaves this helper and not the case that called it, so the case goes on
        // to its own checks.
        ASSERT_TRUE(RunAction(QStringLiteral("Panel39")));
        // Once the window is closed its global pointer must be null again.
        EXPECT_EQ(report::Form131, nullptr);
    }
    static void click(ReportSettingsWindow& w, const char* name) { w.ButtonNamed(QLatin1String(name))->click(); }
    // The text goes in as key presses, as a user's would, and the selection makes it replace the
    // old text instead of joining it. The bound table goes into Edit by this, with no call to
    // edit().
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        testsupport::typeText(edit, text);
    }

    // Answers are pushed before the click that needs them. texts() lists what was shown, in order,
    // so an empty list proves that nothing was asked and no error reported.
    kit::forms::ScriptedDialogs dialogs;

private:
    // Held by pointer so that start() can choose the engine, and finish() can destroy the fixture
    // at a known point, between detaching the handlers and clearing the globals.
    std::unique_ptr<testsupport::DataModuleFixture> fixture_;
};

// The cases about a single computer, run on SQLite.
class ReportSettings : public ::testing::Test, protected SettingsFixture {
protected:
    void SetUp() override { start(kit::db::Engine::SQLite); }
    void TearDown() override { finish(); }
};

// Two computers on one database, on both engines.
class ReportSettingsShared : public ::testing::TestWithParam<kit::db::Engine>, protected SettingsFixture {
protected:
    void SetUp() override
    {
        // Checked before the fixture is built. If SetUp ends here GoogleTest still calls TearDown,
        // where finish() resets an empty pointer, which does nothing.
        VESKARIN_REQUIRE_ENGINE(GetParam());
        start(GetParam());
    }
    void TearDown() override { finish(); }
};

}  // namespace

TEST(MarginStep, StepsByATenthWithinTheFieldsLimits)
{
    // An empty `to` means that no step is made. 1.05 up would be 1.15 and lands on the tenth 1.2,
    // while 2.95 up stops at 3.0. Downwards a value must be above 1.1 to move: 1.12 gives 1.0, but
    // 1.1 and 1.05 give nothing. A null field does not step either.
    const struct {
        QVariant from;
        bool up;
        std::optional<double> to;
    } cases[] = {
        {3.0, true, std::nullopt},  {1.1, false, std::nullopt}, {2.0, true, 2.1},
        {2.0, false, 1.9},          {1.0, true, 1.1},           {1.05, false, std::nullopt},
        {1.05, true, 1.2},          {2.95, true, 3.0},          {1.12, false, 1.0},
        {QVariant(), true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString() + (c.up ? " up" : " down"));
        // Compared without tolerance. In doubles 1.1 + 0.1 is 1.2000000000000002, so a step that
        // merely added a tenth would drift away from the values expected here.
        EXPECT_EQ(report::marginStep(c.from, c.up), c.to);
    }
}

// The arrows change the pending row of Table1, and the database sees the result when BitBtn2 posts
// it. The values read back at the end are thus the last ones stepped to inside the window.
TEST_F(ReportSettings, TheMarginArrowsStepEveryMarginAndEndExactlyOnTheirLimits)
{
    // All eight start from 2.0, in the middle of the range, so that one step up and two down are
    // possible: 2.0, 2.1, 2.0, 1.9.
    testsupport::setAll(db(), "RaportOgolne",
                        {"MarginesPionowaPrawy", "MarginesPionowaLewy", "MarginesPionowaGora", "MarginesPionowaDol",
                         "MarginesPoziomaPrawy", "MarginesPoziomaLewy", "MarginesPoziomaGora", "MarginesPoziomaDol"},
                        2.0);
    const QStringList margins{"MarginesPionowaPrawy", "MarginesPionowaLewy", "MarginesPionowaGora",
                              "MarginesPionowaDol",   "MarginesPoziomaPrawy", "MarginesPoziomaLewy",
                              "MarginesPoziomaGora",  "MarginesPoziomaDol"};
    open([&](ReportSettingsWindow& w) {
        EXPECT_EQ(w.windowTitle(), "Ustawienia - sprawozdanie z badań.");
        EXPECT_EQ(w.objectName(), "TForm131");
        for (const QString& m : margins) {
            SCOPED_TRACE(m.toStdString());
            // The bottom portrait margin steps as the other seven do.
            w.ButtonNamed(m + "WGore")->click();
            // The arrow puts the table into Edit by itself.
            EXPECT_EQ(w.Table1.state(), DatasetState::Edit);
            EXPECT_EQ(w.Table1.value(m).toDouble(), 2.1);
            w.ButtonNamed(m + "WDol")->click();
            w.ButtonNamed(m + "WDol")->click();
            EXPECT_EQ(w.Table1.value(m).toDouble(), 1.9);
        }
        // From 1.0 twenty steps up reach 3.0 exactly, and a further one does not pass it.
        w.Table1.setValue("MarginesPionowaLewy", 1.0);
        // Twenty of the 21 clicks move the margin from 1.0 to 3.0. The last must be refused.
        for (int i = 0; i < 21; ++i)
            w.ButtonNamed("MarginesPionowaLewyWGore")->click();
        EXPECT_EQ(w.Table1.value("MarginesPionowaLewy").toDouble(), 3.0);
        // Ten down from 3.0 give 2.0, not a hair below it.
        for (int i = 0; i < 10; ++i)
            w.ButtonNamed("MarginesPionowaLewyWDol")->click();
        EXPECT_EQ(w.Table1.value("MarginesPionowaLewy").toDouble(), 2.0);
        w.Table1.setValue("MarginesPionowaPrawy", 1.1);
        w.ButtonNamed("MarginesPionowaPrawyWDol")->click();
        // 1.1 is the lowest value the down arrow refuses to leave, so the margin stands unchanged.
        EXPECT_EQ(w.Table1.value("MarginesPionowaPrawy").toDouble(), 1.1);
        // The field holds a number; the control shows it with a decimal comma.
        EXPECT_EQ(w.Field<DbEdit>("MarginesPionowaPrawy")->text(), "1,1");
        // BitBtn2 saves and keeps the window open. With nothing pending afterwards, BitBtn1 closes
        // without a question, which the empty list of dialogs below confirms.
        click(w, "BitBtn2");
        EXPECT_EQ(w.Table1.state(), DatasetState::Browse);
        click(w, "BitBtn1");
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(stored("RaportOgolne", "MarginesPionowaLewy").toDouble(), 2.0);
    EXPECT_EQ(stored("RaportOgolne", "MarginesPionowaDol").toDouble(), 1.9);
    EXPECT_EQ(stored("RaportOgolne", "MarginesPoziomaGora").toDouble(), 1.9);
}

// The limits that stop the arrows hold for typed values too, but there the refusal comes at
// saving: 3,5 stays in the edit until BitBtn2 tries to post it.
TEST_F(ReportSettings, AMarginTypedOutsideItsLimitsIsRefusedWithTheFieldsMessage)
{
    open([&](ReportSettingsWindow& w) {
        typeInto(w.Field<DbEdit>("MarginesPionowaGora"), "3,5");
        click(w, "BitBtn2");
        // The refused post keeps the edit, so the user can correct the number.
        EXPECT_EQ(w.Table1.state(), DatasetState::Edit);
        // The edit is still pending, so closing asks. Button 2 is "Nie": it drops the edit and
        // closes, and the stored 2.0 survives.
        dialogs.push(Answer::button(2));
        click(w, "BitBtn1");
        EXPECT_FALSE(w.isVisible());
    });
    // value(0) gives an empty string when no dialog was shown, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs.texts().value(0), "Margines nie może być mniejszy niż 1,0cm i większy niż 3,0cm.");
    EXPECT_EQ(stored("RaportOgolne", "MarginesPionowaGora").toDouble(), 2.0);
}

// Choosing a layout writes two fields: Dane1A with the layout's code and StrPionowa with the
// orientation that goes with it. The code is not the button's index: on DO the second button
// stores "3".
TEST_F(ReportSettings, ALayoutSetsTheOrientationOfItsDomainsPages)
{
    open([&](ReportSettingsWindow& w) {
        w.PageControl1()->setCurrentIndex(6);
        w.PageControl2()->setCurrentIndex(kDO);
        auto* layout = w.DomainField<DbRadioGroup>(kDO, "Dane1A");
        auto* portrait = w.DomainField<DbCheckBox>(kDO, "StrPionowa");
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->title(), "Tabela z wynikami:");
        EXPECT_EQ(layout->button(1)->text(), "Ciągła");
        // setValue needs a table in Edit. Portrait is set first so that the change to the
        // continuous layout has something to undo.
        w.Table3.edit();
        w.Table3.setValue("StrPionowa", true);
        layout->button(1)->click();
        EXPECT_EQ(w.Table3.value("Dane1A").toString(), "3");
        EXPECT_FALSE(portrait->isChecked());
        layout->button(0)->click();
        EXPECT_TRUE(portrait->isChecked());
        // The noise pages offer the detailed layout too, which is portrait.
        EXPECT_EQ(w.DomainField<DbRadioGroup>(kHS, "Dane1A")->button(1)->text(), "Szczegółowa");
        // A page without a choice of layouts has no such control, and DomainField then returns
        // null.
        EXPECT_EQ(w.DomainField<DbRadioGroup>(12, "Dane1A"), nullptr) << "OS has the standard layout only";
        // On a chemical page the order of the tables sets it from the layout shown.
        w.PageControl2()->setCurrentIndex(kCD);
        // Read from the database while the window is still open: changing the page was enough to
        // write the row, with no click on BitBtn2.
        EXPECT_EQ(stored("RaportMetody", "Dane1A", "DO").toString(), "1") << "leaving DO posted its row";
        EXPECT_TRUE(stored("RaportMetody", "StrPionowa", "DO").toBool()) << "Standardowa chosen last";
        // The continuous layout clears StrPionowa, so the click that follows ticks it by hand.
        // Choosing the other table order then stores false in Dane1L and works the orientation out
        // again from layout "3", which overrides the hand-made tick.
        w.DomainField<DbRadioGroup>(kCD, "Dane1A")->button(1)->click();
        w.DomainField<DbCheckBox>(kCD, "StrPionowa")->click();
        EXPECT_TRUE(w.Table3.value("StrPionowa").toBool()) << "ticked by hand";
        w.DomainField<DbRadioGroup>(kCD, "Dane1L")->button(1)->click();
        EXPECT_FALSE(w.Table3.value("Dane1L").toBool());
        EXPECT_FALSE(w.Table3.value("StrPionowa").toBool());
        click(w, "BitBtn2");
        click(w, "BitBtn1");
    });
    EXPECT_EQ(stored("RaportMetody", "Dane1A", "CD").toString(), "3");
    EXPECT_FALSE(stored("RaportMetody", "Dane1L", "CD").toBool());
    EXPECT_FALSE(stored("RaportMetody", "StrPionowa", "CD").toBool());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

// The domain pages share Table3, whose current row follows the page shown. A page change therefore
// has to post the old row before it moves, or the edit would be lost or carried over.
TEST_F(ReportSettings, LeavingADomainPagePostsItsRowAndShowsTheNextOne)
{
    open([&](ReportSettingsWindow& w) {
        EXPECT_EQ(w.PageControl2()->count(), 17);
        EXPECT_EQ(w.PageControl2()->tabText(kPW), "Pyły i włókna respirabilne");
        EXPECT_EQ(w.Table3.value("Dziedzina").toString(), "CD") << "the first domain page at opening";
        w.PageControl2()->setCurrentIndex(kHS);
        EXPECT_EQ(w.Table3.value("Dziedzina").toString(), "HS");
        // The fixture's row has this ticked, so the click stores false.
        w.DomainField<DbCheckBox>(kHS, "Warunki")->click();
        auto* memo = w.DomainField<DbMemo>(kHS, "WarunkiText");
        memo->setFocus();
        memo->selectAll();
        testsupport::typeText(memo, "Hala nr 2");
        EXPECT_EQ(w.Table3.state(), DatasetState::Edit);
        w.PageControl2()->setCurrentIndex(kHW);
        // Browse shows that the HS edit was posted on the way and that the move to HW began no new
        // one.
        EXPECT_EQ(w.Table3.state(), DatasetState::Browse);
        EXPECT_EQ(w.Table3.value("Dziedzina").toString(), "HW");
        // HW keeps its own tick: the control reads the new row and not the value just cleared on
        // HS.
        EXPECT_TRUE(w.DomainField<DbCheckBox>(kHW, "Warunki")->isChecked());
        click(w, "BitBtn1");
    });
    EXPECT_FALSE(stored("RaportMetody", "Warunki", "HS").toBool());
    EXPECT_EQ(stored("RaportMetody", "WarunkiText", "HS").toString(), "Hala nr 2");
    EXPECT_TRUE(stored("RaportMetody", "Warunki", "HW").toBool());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

// The row of PW is made when its page is first shown. The first pass of the loop starts without
// the row and must create it; the second finds it and must not add another.
TEST_F(ReportSettings, ThePagePwCreatesItsRowOnceWithItsTexts)
{
    db().execute("DELETE FROM RaportMetody WHERE Dziedzina = 'PW'");
    // Counts by SQL, past Table3, so a row that is inserted but not yet posted is not counted.
    auto pwRows = [&] { return db().scalar("SELECT COUNT(*) FROM RaportMetody WHERE Dziedzina = 'PW'").toInt(); };
    for (int opening = 0; opening < 2; ++opening) {
        open([&](ReportSettingsWindow& w) {
            w.PageControl2()->setCurrentIndex(kPW);
            // Showing the page is enough: the row is already in the database before anything is
            // edited or saved.
            EXPECT_EQ(pwRows(), 1);
            EXPECT_EQ(w.Table3.state(), DatasetState::Browse);
            EXPECT_EQ(w.DomainField<DbMemo>(kPW, "WarunkiText")->toPlainText(),
                      "Podczas badań warunki pracy nie odbiegały od normalnych, pracownicy wykonywali typowe czynności "
                      "zawodowe.");
            EXPECT_TRUE(w.DomainField<DbCheckBox>(kPW, "StrPionowa")->isChecked());
            EXPECT_TRUE(w.DomainField<DbRadioGroup>(kPW, "Dane1A")->button(0)->isChecked());
            // Leaving the page posts nothing more.
            int posts = 0;
            // The handler refers to a local counter, so it is removed again before the window
            // closes and the counter goes out of scope.
            w.Table3.afterPost = [&](kit::db::Dataset&) { ++posts; };
            // Away from PW and back. Both changes must find nothing pending, so the new row was
            // not left in Edit by the filling of its controls.
            w.PageControl2()->setCurrentIndex(kCD);
            w.PageControl2()->setCurrentIndex(kPW);
            EXPECT_EQ(posts, 0);
            w.Table3.afterPost = {};
            click(w, "BitBtn1");
        });
    }
    EXPECT_EQ(pwRows(), 1);
    EXPECT_TRUE(stored("RaportMetody", "OpisMetodyText", "PW").toString().contains("PN-Z-04008/07:2002"));
    EXPECT_TRUE(stored("RaportMetody", "PodwykonastwoText", "PW").toString().endsWith("nr sprawozdania XXX."));
    EXPECT_TRUE(stored("RaportMetody", "AparaturaPomiarowaText", "PW").toString().startsWith("Próbki powietrza pobrano"));
    EXPECT_EQ(stored("RaportMetody", "Dane1A", "PW").toString(), "1");
    // Every switch of the new row starts on, so a user who has never opened the page before gets
    // its sections and portrait pages.
    for (const char* field : {"OpisMetody", "AparaturaPomiarowa", "Podwykonastwo", "Warunki", "StrPionowa", "Dane1L",
                              "Dane2L", "Dane3L", "Dane4L", "Dane5L"})
        EXPECT_TRUE(stored("RaportMetody", field, "PW").toBool()) << field;
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

// A page change is answered by a post that can fail. The page must then go back to the row that
// still holds the edit, since Table3 cannot stand on another row with that edit unsaved.
TEST_F(ReportSettings, AFailedPostOnLeavingAPageKeepsThePageAndItsEdit)
{
    // Without its row, opening PW later in this case has to insert one, and that post fails too.
    db().execute("DELETE FROM RaportMetody WHERE Dziedzina = 'PW'");
    open([&](ReportSettingsWindow& w) {
        w.PageControl2()->setCurrentIndex(kHS);
        w.DomainField<DbCheckBox>(kHS, "OpisMetody")->click();
        // Stands in for a failing write. It throws before the row reaches the database and stays
        // in force until it is cleared below.
        w.Table3.beforePost = [](kit::db::Dataset&) { throw kit::Error(QStringLiteral("Dysk jest pełny.")); };
        w.PageControl2()->setCurrentIndex(kHW);
        // The tab control had been told to go to HW, so the window must have set it back.
        EXPECT_EQ(w.PageControl2()->currentIndex(), kHS);
        EXPECT_EQ(w.Table3.state(), DatasetState::Edit);
        EXPECT_EQ(w.Table3.value("Dziedzina").toString(), "HS");
        EXPECT_FALSE(w.DomainField<DbCheckBox>(kHS, "OpisMetody")->isChecked());
        // Drops the edit so that the next page change has nothing to post and the failure comes
        // from the insert on PW.
        w.Table3.cancel();
        // The row of PW that cannot be posted is not left half made.
        w.PageControl2()->setCurrentIndex(kPW);
        // The failed insert is cancelled: no row is pending and none is shown. A row left in
        // Insert would be posted again at the next page change.
        EXPECT_EQ(w.Table3.state(), DatasetState::Browse);
        EXPECT_TRUE(w.Table3.isEmpty());
        w.Table3.beforePost = {};
        w.PageControl2()->setCurrentIndex(kHS);
        // cancel() brought the tick back, so this click clears it a second time, and now the post
        // succeeds.
        w.DomainField<DbCheckBox>(kHS, "OpisMetody")->click();
        w.PageControl2()->setCurrentIndex(kHW);
        EXPECT_EQ(w.PageControl2()->currentIndex(), kHW);
        click(w, "BitBtn1");
    });
    // One message for the failed edit and one for the failed insert. The window puts its own
    // wording in place of the thrown "Dysk jest pełny."; the comparison is exact, double space
    // included.
    EXPECT_EQ(dialogs.texts(),
              (QStringList{"Wystąpił błąd zapisu do tabeli wypełnij wymagane pola.",
                           "Wystąpił błąd  zapisu danych metody \"Pyły i włókna respirabilne\". Zamknij formularz i po "
                           "otwarciu spróbuj ponownie."}));
    EXPECT_FALSE(stored("RaportMetody", "OpisMetody", "HS").toBool());
    // The failed insert left nothing behind in the database.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM RaportMetody WHERE Dziedzina = 'PW'").toInt(), 0);
}

// Table1 edits RaportOgolne, Table2 RaportCialo, Table3 RaportMetody and Table4 RaportCialoB. The
// case gives each a pending change, makes the save fail once and then lets it pass.
TEST_F(ReportSettings, ZastosujSavesTheFourTablesTogetherOrNoneOfThem)
{
    open([&](ReportSettingsWindow& w) {
        auto* font = w.Field<DbComboBox>("CzcionkaTyp");
        const int i = font->findText("Times New Roman");
        font->setCurrentIndex(i);
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the case emits it
        // to act as the user.
        emit font->activated(i);
        w.Field<DbCheckBox>("Klient")->click();
        w.DomainField<DbCheckBox>(kCD, "Warunki")->click();
        typeInto(w.Field<DbEdit>("Str1TytulSprText"), "SPRAWOZDANIE");
        w.Field<DbCheckBox>("PodstawaBadan")->click();
        // The last of the four fails: the three before it are not kept written.
        w.Table4.beforePost = [](kit::db::Dataset&) { throw kit::Error(QStringLiteral("Dysk jest pełny.")); };
        click(w, "BitBtn2");
        // The tables posted before the failure are back in Edit with their new values, so the user
        // loses nothing and can press the button again.
        for (kit::db::Table* t : {&w.Table1, &w.Table2, &w.Table3, &w.Table4})
            EXPECT_EQ(t->state(), DatasetState::Edit) << t->name().toStdString();
        EXPECT_EQ(w.Table1.value("CzcionkaTyp").toString(), "Times New Roman");
        EXPECT_EQ(w.Field<DbEdit>("Str1TytulSprText")->text(), "SPRAWOZDANIE");
        EXPECT_FALSE(w.Table2.value("Klient").toBool());
        EXPECT_FALSE(w.Table3.value("Warunki").toBool());
        // The database holds the old values, although the first three tables had been posted:
        // their writes were rolled back together.
        EXPECT_EQ(stored("RaportOgolne", "CzcionkaTyp").toString(), "Arial");
        EXPECT_TRUE(stored("RaportCialo", "Klient").toBool());
        EXPECT_TRUE(stored("RaportMetody", "Warunki", "CD").toBool());
        w.Table4.beforePost = {};
        // The same edits are saved now without being made again, which proves that the failure
        // kept them whole.
        click(w, "BitBtn2");
        for (kit::db::Table* t : {&w.Table1, &w.Table2, &w.Table3, &w.Table4})
            EXPECT_EQ(t->state(), DatasetState::Browse) << t->name().toStdString();
        click(w, "BitBtn1");
    });
    // The failure is reported once, in the thrown text itself, and neither the second save nor the
    // closing adds a dialog.
    EXPECT_EQ(dialogs.texts(), QStringList{"Dysk jest pełny."});
    EXPECT_EQ(stored("RaportOgolne", "CzcionkaTyp").toString(), "Times New Roman");
    EXPECT_EQ(stored("RaportOgolne", "Str1TytulSprText").toString(), "SPRAWOZDANIE");
    EXPECT_FALSE(stored("RaportCialo", "Klient").toBool());
    EXPECT_FALSE(stored("RaportMetody", "Warunki", "CD").toBool());
    EXPECT_FALSE(stored("RaportCialoB", "PodstawaBadan").toBool());
}

// BitBtn3 cancels the edits and leaves the window open. Table4 has none here and must take the
// cancel as well as the three that do.
TEST_F(ReportSettings, CofnijDropsThePendingEditsOfEveryTable)
{
    open([&](ReportSettingsWindow& w) {
        w.Field<DbCheckBox>("Proste")->click();
        w.Field<DbCheckBox>("Klient")->click();
        w.DomainField<DbCheckBox>(kCD, "Warunki")->click();
        click(w, "BitBtn3");
        for (kit::db::Table* t : {&w.Table1, &w.Table2, &w.Table3, &w.Table4})
            EXPECT_EQ(t->state(), DatasetState::Browse) << t->name().toStdString();
        // The control has gone back to the stored value, not just the table.
        EXPECT_FALSE(w.Field<DbCheckBox>("Proste")->isChecked());
        click(w, "BitBtn1");
    });
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "nothing left to ask about";
    EXPECT_FALSE(stored("RaportOgolne", "Proste").toBool());
}

namespace {

// Loads the file anew at each call, so it sees what is on disk and not the globals. The fallback
// "<brak>" tells a key that is absent from one that is present but empty.
QString iniValue(const char* section, const char* key)
{
    return kit::text::IniFile(SettingsPath()).load().readString(QLatin1String(section), QLatin1String(key),
                                                                      QStringLiteral("<brak>"));
}

}  // namespace

TEST_F(ReportSettings, TheEscapingModeSelectsItsItemAndClosingWritesWhatIsSelected)
{
    // Items 0, 1 and 2 stand for modes 0, 1 and 10. The file holds the prefix {\f99 in every row:
    // mode 1 replaces it with {\f16, mode 0 empties it, and mode 10 keeps it open to typing. Mode
    // 5 matches no item, so nothing is selected and closing must write back 5 and {\f99 untouched.
    const struct {
        int mode;
        int item;
        QString shown;
        bool typed;
        QString word;
        qint32 global;
    } cases[] = {
        {1, 1, "{\\f16", false, "1", 1},
        {0, 0, "", false, "0", 0},
        {10, 2, "{\\f99", true, "10", 10},
        {5, -1, "{\\f99", true, "5", 5},  // no item: the key and the mode stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        f().folder.writeSettings(QStringLiteral("[WORDFONT]\r\nWord=%1\r\nFraza={\\f99\r\n").arg(c.mode).toLatin1());
        // The window takes the mode from the globals, so the file just written has to be read into
        // them before it opens.
        ASSERT_TRUE(CzytajUstawieniaIni());
        open([&](ReportSettingsWindow& w) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(w.EscapingItem(i)->isChecked(), i == c.item) << i;
            EXPECT_EQ(w.Edit17()->text(), c.shown);
            EXPECT_EQ(w.Edit17()->isEnabled(), c.typed);
            click(w, "BitBtn1");
        });
        // Both the file and the globals are checked, because closing has to update the two
        // together.
        EXPECT_EQ(iniValue("WORDFONT", "Word"), c.word);
        EXPECT_EQ(iniValue("WORDFONT", "Fraza"), c.shown);
        EXPECT_EQ(TrybWordFont, c.global);
        EXPECT_EQ(FrazaWordFont, c.shown);
    }
    // The advanced mode takes a typed prefix; the oldest Word empties it again.
    open([&](ReportSettingsWindow& w) {
        // Choosing item 0 empties the prefix and locks the field, so going back to item 2 needs it
        // typed again. That second {\f20 is what closing writes.
        w.EscapingItem(2)->click();
        EXPECT_TRUE(w.Edit17()->isEnabled());
        w.Edit17()->setText("{\\f20");
        w.EscapingItem(0)->click();
        EXPECT_TRUE(w.Edit17()->text().isEmpty());
        EXPECT_FALSE(w.Edit17()->isEnabled());
        w.EscapingItem(2)->click();
        w.Edit17()->setText("{\\f20");
        click(w, "BitBtn1");
    });
    EXPECT_EQ(iniValue("WORDFONT", "Word"), "10");
    EXPECT_EQ(FrazaWordFont, "{\\f20");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join("\n").toStdString();
}

// Two saving steps are kept apart: BitBtn2 writes the tables and the report folder, while the
// escaping mode and prefix are written at closing.
TEST_F(ReportSettings, ZastosujWritesTheFolderOnlyAndClosingAfterItAsksNothingAndWritesTheThreeKeys)
{
    const QString folder = QDir::toNativeSeparators(f().folder.file("Raporty"));
    open([&](ReportSettingsWindow& w) {
        EXPECT_TRUE(w.Edit1()->isReadOnly());
        // The dialog's answer ends in a separator, which the window must strip before it shows and
        // stores the folder.
        dialogs.push(Answer::file(folder + QDir::separator()));
        click(w, "SpeedButton4");
        EXPECT_EQ(w.Edit1()->text(), folder) << "without a trailing separator";
        w.Field<DbCheckBox>("Proste")->click();
        click(w, "BitBtn2");
        EXPECT_EQ(w.Table1.state(), DatasetState::Browse);
        EXPECT_EQ(KatalogRaportow, folder);
        EXPECT_EQ(iniValue("RAPORT", "Katalog"), folder);
        // The fallback text shows that the key is still absent, not merely empty.
        EXPECT_EQ(iniValue("WORDFONT", "Word"), "<brak>") << "Zastosuj leaves the escaping keys alone";
        click(w, "BitBtn1");
    });
    // One prompt, the folder dialog: closing after BitBtn2 asked nothing. The size is asserted
    // first because the next line reads element 0.
    ASSERT_EQ(dialogs.prompts().size(), 1u) << dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(dialogs.prompts()[0].kind, kit::forms::PromptKind::Folder);
    EXPECT_EQ(iniValue("RAPORT", "Katalog"), folder);
    EXPECT_EQ(iniValue("WORDFONT", "Word"), "0");
    EXPECT_EQ(iniValue("WORDFONT", "Fraza"), "");
    EXPECT_TRUE(stored("RaportOgolne", "Proste").toBool());
}

// Answer 1 is "Tak", 2 "Nie" and 3 "Anuluj". Answer 4 must act like "Nie": the window closes and
// the edit is dropped.
TEST_F(ReportSettings, TheCloseGuardsAnswers)
{
    // The comment line and the prefix x let the cancelled close prove, byte for byte, that the
    // file was not rewritten.
    const QByteArray original("[RAPORT]\r\nKatalog=D:\\Raporty\r\n; uwaga\r\n[WORDFONT]\r\nWord=1\r\nFraza=x\r\n");
    const struct {
        int answer;
        bool saved;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The row answered with 1 leaves the flag true, so it is put back before each pass.
        // Otherwise the click would clear it instead of setting it.
        testsupport::setAll(db(), "RaportOgolne", {"Proste"}, false);
        f().folder.writeSettings(original);
        ASSERT_TRUE(CzytajUstawieniaIni());
        // Empties the list so that texts()[0] below is this pass's question.
        dialogs.clear();
        open([&](ReportSettingsWindow& w) {
            w.Field<DbCheckBox>("Proste")->click();
            dialogs.push(Answer::button(c.answer));
            click(w, "BitBtn1");
            if (c.answer == 3) {
                // "Anuluj": the window stays with its edit and nothing is written.
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(w.Table1.state(), DatasetState::Edit);
                EXPECT_EQ(f().folder.settingsBytes(), original);
                // The window is still open after "Anuluj", and the case has to close it with a
                // second answer, or the modal call would not return.
                dialogs.push(Answer::button(2));
                click(w, "BitBtn1");
            }
            EXPECT_FALSE(w.isVisible());
        });
        ASSERT_FALSE(dialogs.texts().isEmpty());
        EXPECT_EQ(dialogs.texts()[0],
                  "W ustawieniach wprowadzono zmiany.\nWciśnij \"Tak\" jeśli chcesz zapisać zmiany, lub \"Nie\" jeśli "
                  "chcesz zamknąć formularz bez wprowadzania zmian. Powrót do formularza wciśnij \"Anuluj\"");
        EXPECT_EQ(stored("RaportOgolne", "Proste").toBool(), c.saved);
        // The answer covers the tables alone. Mode 1 has turned the prefix x into {\f16, and this
        // is written even when the edit was refused.
        EXPECT_EQ(iniValue("WORDFONT", "Fraza"), "{\\f16") << "a closed window writes its keys";
    }
}

namespace {

// The program folder made unwritable: root ignores permission bits, so the folder is made immutable.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : path_(path)
    {
        // QProcess::execute returns a negative number when the program cannot be started, so a
        // missing chattr gives false just as a refusal does.
        ok_ = geteuid() == 0 ? QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0
                             : QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // Gives the rights back even when an ASSERT leaves the block early. Otherwise the folder would
    // stay locked for the rest of the run and could not be removed.
    ~ReadOnlyFolder()
    {
        if (geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        else
            QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Must be checked before relying on the lock: without it the writes would succeed and the case
    // would test nothing.
    bool ok() const { return ok_; }

private:
    QString path_;
    bool ok_ = false;
};

}  // namespace

// The globals may change only after the file is written. If they changed first, the program would
// run on settings that are gone at the next start.
TEST_F(ReportSettings, ASettingsFileThatCannotBeWrittenIsNamedAndChangesNoGlobal)
{
    f().folder.writeSettings("[WORDFONT]\r\nWord=0\r\n");
    ASSERT_TRUE(CzytajUstawieniaIni());
    const QByteArray before = f().folder.settingsBytes();
    {
        // Lives in its own block, so the folder is writable again before the checks below and
        // before the fixture is torn down.
        ReadOnlyFolder locked(f().folder.path());
        ASSERT_TRUE(locked.ok()) << "cannot make the folder read-only here";
        open([&](ReportSettingsWindow& w) {
            dialogs.push(Answer::file(f().folder.file("Raporty")));
            click(w, "SpeedButton4");
            w.EscapingItem(1)->click();
            // Called directly and not through BitBtn2, because the click would not hand back the
            // result.
            EXPECT_FALSE(w.Apply());
            EXPECT_TRUE(KatalogRaportow.isEmpty());
            // Closing tries the write once more and fails again, but the window must still close,
            // or the user could not leave it.
            click(w, "BitBtn1");
            EXPECT_FALSE(w.isVisible());
        });
    }
    // The folder dialog is in the list too, so the messages are filtered out. There are two, one
    // from Apply and one from closing.
    const QStringList shown = dialogs.texts().filter("Nie można zapisać pliku");
    ASSERT_EQ(shown.size(), 2) << dialogs.texts().join("\n").toStdString();
    for (const QString& s : shown)
        EXPECT_TRUE(s.contains(SettingsPath())) << s.toStdString();
    EXPECT_TRUE(KatalogRaportow.isEmpty());
    EXPECT_EQ(TrybWordFont, 0);
    EXPECT_TRUE(FrazaWordFont.isEmpty());
    EXPECT_EQ(f().folder.settingsBytes(), before);
}

// Two conflicts on one database: the first is answered by keeping the edit, the second by
// reloading the record.
TEST_P(ReportSettingsShared, AnotherComputersChangeIsToldAndTheEditKeptToBeSavedAgain)
{
    // A second Database object plays the other computer. Its writes bypass the window's tables,
    // which go on holding the values they read earlier.
    kit::db::Database other(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
    other.open(db().connection());
    // As the main window's handler does: the user chooses to keep editing.
    kit::forms::setErrorReporter([](const std::exception& e) {
        // A changed record goes to the handler that asks the user what to do; any other exception
        // is just shown.
        if (const auto* changed = dynamic_cast<const kit::db::RecordChangedError*>(&e))
            ResolveRecordChange(*changed);
        else
            kit::forms::Dialogs::error(kit::messageOf(e));
    });
    open([&](ReportSettingsWindow& w) {
        auto* font = w.Field<DbComboBox>("CzcionkaTyp");
        const int i = font->findText("Times New Roman");
        font->setCurrentIndex(i);
        emit font->activated(i);
        // Comes after the edit has begun and before it is posted, so the row no longer matches
        // what Table1 read.
        other.execute("UPDATE RaportOgolne SET CzcionkaTyp = 'Calibri'");
        dialogs.push(Answer::no());  // keep editing
        click(w, "BitBtn2");
        EXPECT_EQ(w.Table1.state(), DatasetState::Edit);
        // The refused post wrote nothing: the other computer's font still stands while the user's
        // choice waits in the edit.
        EXPECT_EQ(stored("RaportOgolne", "CzcionkaTyp").toString(), "Calibri");
        // Having been told of the change and kept the edit, the user saves again. This post is
        // accepted and replaces Calibri with Times New Roman.
        click(w, "BitBtn2");
        EXPECT_EQ(w.Table1.state(), DatasetState::Browse);
        // Leaving a domain page whose row another computer changed: told, and the page stays.
        w.PageControl2()->setCurrentIndex(kHS);
        w.DomainField<DbCheckBox>(kHS, "Warunki")->click();
        other.execute("UPDATE RaportMetody SET Warunki = :n, WarunkiText = 'Inny' WHERE Dziedzina = 'HS'",
                      {{"n", false}});
        // "Tak" drops the edit and loads the row as stored. The page still stays on HS, so the
        // user sees the other computer's text before moving on.
        dialogs.push(Answer::yes());  // reload the record as stored
        w.PageControl2()->setCurrentIndex(kHW);
        EXPECT_EQ(w.PageControl2()->currentIndex(), kHS);
        EXPECT_EQ(w.DomainField<DbMemo>(kHS, "WarunkiText")->toPlainText(), "Inny");
        click(w, "BitBtn1");
    });
    const QStringList told = dialogs.texts().filter("Rekord został zmieniony przez innego użytkownika.");
    // One notice for each conflict. A third would mean that the repeated save had been refused
    // again.
    EXPECT_EQ(told.size(), 2) << dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(stored("RaportOgolne", "CzcionkaTyp").toString(), "Times New Roman");
    EXPECT_EQ(stored("RaportMetody", "WarunkiText", "HS").toString(), "Inny");
}

// Runs the shared case once for each engine and names the run after it.
INSTANTIATE_TEST_SUITE_P(Engines, ReportSettingsShared, testsupport::bothEngines(), testsupport::engineName);

// The button beside a layout builds a file name from the domain and the stored layout code, and
// opens the file from the Help folder if it exists.
TEST_F(ReportSettings, HelpAndExampleDocumentsOpenWhenTheyArePresent)
{
    QStringList opened;
    // Takes the place of the system's viewer: it notes the name without the path and reports
    // success, so no program is started.
    kit::os::Documents::setOpenerForTests([&](const QString& path) {
        opened << QFileInfo(path).fileName();
        return true;
    });
    db().execute("UPDATE RaportMetody SET Dane1A = '2' WHERE Dziedzina = 'HS'");
    db().execute("UPDATE RaportMetody SET Dane1A = '3' WHERE Dziedzina = 'DO'");
    // A null layout counts as the standard one, so HW must open HALASW_STANDARD.pdf.
    db().execute("UPDATE RaportMetody SET Dane1A = NULL WHERE Dziedzina = 'HW'");
    db().execute("UPDATE RaportMetody SET Dane1A = '2' WHERE Dziedzina = 'DM'");
    // Not a number at all: its page must report the value and open nothing.
    db().execute("UPDATE RaportMetody SET Dane1A = 'x' WHERE Dziedzina = 'CS'");
    auto pressAll = [](ReportSettingsWindow& w) {
        click(w, "SpeedButton5");
        click(w, "SpeedButton21");
        // Page 8 is DM, whose stored layout '2' its page does not offer.
        for (const int page : {kHS, kDO, kHW, 8}) {
            w.PageControl2()->setCurrentIndex(page);
            w.DomainField<QToolButton>(page, "Pokaz")->click();
        }
    };
    open([&](ReportSettingsWindow& w) {
        EXPECT_EQ(w.ButtonNamed("SpeedButton5")->toolTip(), "Pomoc");
        EXPECT_EQ(w.DomainField<QToolButton>(kHS, "Pokaz")->toolTip(), "Pokaż przykład tabeli.");
        // In the first pass the files are absent, and the buttons do nothing, with no message.
        pressAll(w);
        EXPECT_TRUE(opened.isEmpty()) << "none of them is there";
        // Empty files are enough, since only their presence counts. The one for DM is made too, so
        // its absence from the list of opened files is due to the layout and not to a missing
        // file.
        for (const char* name : {"Sprawozdanie.pdf", "Czcionki.pdf", "HALAS8_SZCZEGOLY.pdf", "DRGANIAO_CIOGLA.pdf",
                                 "HALASW_STANDARD.pdf", "DRGANIAM_SZCZEGOLY.pdf"}) {
            QFile file(f().folder.file(QStringLiteral("Help/") + QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        pressAll(w);
        w.PageControl2()->setCurrentIndex(1);
        w.DomainField<QToolButton>(1, "Pokaz")->click();
        click(w, "BitBtn1");
    });
    // A detailed layout on a page that has none opens nothing.
    EXPECT_EQ(opened, (QStringList{"Sprawozdanie.pdf", "Czcionki.pdf", "HALAS8_SZCZEGOLY.pdf", "DRGANIAO_CIOGLA.pdf",
                                   "HALASW_STANDARD.pdf"}));
    // The one dialog of the case comes from CS; the absent files and the unavailable layout were
    // passed over in silence.
    EXPECT_EQ(dialogs.texts(), QStringList{"'x' nie jest poprawną liczbą całkowitą."});
}

TEST_F(ReportSettings, TheFontChosenIsTheFontOfTheNextReport)
{
    ASSERT_EQ(stored("RaportOgolne", "CzcionkaTyp").toString(), "Arial");
    open([&](ReportSettingsWindow& w) {
        auto* font = w.Field<DbComboBox>("CzcionkaTyp");
        EXPECT_EQ(font->count(), 6);
        const int i = font->findText("Times New Roman");
        font->setCurrentIndex(i);
        emit font->activated(i);
        // Closing with the edit pending asks, and button 1, "Tak", saves it, so the report below
        // reads the new font from the database.
        dialogs.push(Answer::button(1));
        click(w, "BitBtn1");
    });
    // The fragments' font table names all six fonts: each becomes the one chosen.
    QString table;
    // Looks for the line with the RTF font table; the assertion after the loop catches a report
    // that has none.
    for (const QString& line : testsupport::wholeReport(f()))
        if (line.contains("\\fonttbl"))
            table = line;
    ASSERT_FALSE(table.isEmpty());
    EXPECT_TRUE(table.contains("Times New Roman")) << table.toStdString();
    for (const char* other : {"Arial", "Calibri", "Bookman Old Style", "MS Sans Serif", "Zurich BlkEx BT"})
        EXPECT_FALSE(table.contains(QLatin1String(other))) << other << ": " << table.toStdString();
}

// Makes a report from the main window before and after the switch. The first one matters as a
// control: it shows that the descriptive text is there to disappear.
TEST_F(ReportSettings, TheSimpleFormSwitchedOnMakesTheNextReportOfTheMainWindowTheSimpleOne)
{
    // The report is put together from these fragments, so they must be in the program folder
    // before the first one is made.
    ASSERT_TRUE(testsupport::copyShippedFragments(f().folder));
    testsupport::switchOnWholeReport(db());
    const auto n = testsupport::addNoiseWorkplaces(f());
    testsupport::selectScopeLine(f().dm(), n.orderNo, n.zakresHS);
    InstallModules();
    // The variable shares its name with a namespace. `report::ReportWindow` still works inside,
    // because the lookup of a name before :: passes over variables.
    auto report = [&](const QString& name) {
        const QString path = f().folder.file(QStringLiteral("TEMP/") + name);
        {
            // The inner block ends the driver before the file is read, and so before open() sets
            // up its own for the settings window.
            testsupport::ModalDriver driver([&](QDialog& d) {
                auto& w = static_cast<report::ReportWindow&>(d);
                dialogs.push(Answer::file(path));
                w.SpeedButton1()->click();
                // Answers the question whether to open the finished report; the file answer above
                // was for the button that chooses the path.
                dialogs.push(Answer::no());
                w.SpeedButton3()->click();
            });
            EXPECT_TRUE(RunAction(QStringLiteral("SpeedButton24")));
        }
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // string.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromLatin1(file.readAll());
    };
    const QString descriptive = report("opisowe.rtf");
    // The phrase stops before the letter ń, which may be written as an escape, so the search does
    // not depend on the escaping mode.
    EXPECT_TRUE(descriptive.contains("Celem bada"));
    open([&](ReportSettingsWindow& w) {
        w.Field<DbCheckBox>("Proste")->click();
        dialogs.push(Answer::button(1));
        click(w, "BitBtn1");
    });
    const QString simple = report("proste.rtf");
    EXPECT_FALSE(simple.contains("Celem bada")) << "no descriptive point";
    EXPECT_TRUE(simple.contains("Zakres bada\\'f1 i metody bada\\'f1"));
}
