// The client search on both engines: matches one at a time in the order of the clients' keys,
// the end of the search, and a new search after the text changes.
#include "core/action_registry.h"
#include "core/data_module.h"
#include "kit/forms/dialogs.h"
#include "orders/client_window.h"
#include "orders/order_chain_operations.h"
#include "support/db_fixture.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test runs once per database engine, on a fresh set of clients. The search window moves the
// current record of TKlient, so the tests judge a search by that record's key and by the messages
// collected in script.
class ClientSearchTest : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f = std::make_unique<testsupport::DataModuleFixture>(false, GetParam());
        orders::InstallOperations();
        // Three clients whose full names hold "kowal" in any case or with a Polish letter folded,
        // among others that do not, and one with no full name at all.
        for (const auto& [shortName, fullName] : std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("A"), QStringLiteral("Kowalski i Syn")},
                 {QStringLiteral("B"), QStringLiteral("Nowak")},
                 {QStringLiteral("C"), QString()},
                 {QStringLiteral("D"), QStringLiteral("Zakład KOWALSTWA")},
                 {QStringLiteral("E"), QStringLiteral("Ślusarnia")},
                 {QStringLiteral("F"), QStringLiteral("Pracownia kowalska Łęcki")}}) {
            // The order of insertion matters: the search goes by key, so the expected hits follow
            // the order A to F.
            auto& k = f->dm().TKlient;
            k.append();
            k.setValue(QStringLiteral("NazwaSkrocona"), shortName);
            k.setValue(QStringLiteral("NazwaPelna"), fullName);
            k.setValue(QStringLiteral("Adres"), QStringLiteral("ul. Długa 1"));
            k.post();
            // After the post the new record is still the current one, so its generated key can be
            // read here and kept under the short name.
            keys[shortName] = k.fieldByName(QStringLiteral("NumerRec")).asInteger();
        }
    }

    int current() { return f->dm().TKlient.fieldByName(QStringLiteral("NumerRec")).asInteger(); }
    static void find(ClientSearch& s) { QTest::mouseClick(s.Find(), Qt::LeftButton); }
    // Selecting the old text first makes the typed text replace it; without that, a second search
    // would look for both texts joined.
    static void type(ClientSearch& s, const QString& text)
    {
        s.Sought()->setFocus();
        s.Sought()->selectAll();
        testsupport::typeText(s.Sought(), text);
    }

    std::unique_ptr<testsupport::DataModuleFixture> f;
    kit::forms::ScriptedDialogs script;
    QHash<QString, int> keys;
};

TEST_P(ClientSearchTest, WalksTheMatchesInOrderThenSaysTheSearchIsOver)
{
    std::vector<int> found;
    int afterEnd = 0;
    // The search window is modal and RunAction returns after it closes. The driver must therefore
    // be in place beforehand, and what it sees is kept in locals outside the lambda.
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto* s = dynamic_cast<ClientSearch*>(&d);
        ASSERT_NE(s, nullptr);
        QTest::mouseClick(s->Pozycja(1), Qt::LeftButton);  // "Nazwa pełna"
        type(*s, QStringLiteral("KOWAL"));
        // Each click moves on by one match: A "Kowalski", D "KOWALSTWA", F "kowalska".
        for (int i = 0; i < 3; ++i) {
            find(*s);
            found.push_back(current());
        }
        find(*s);  // no fourth: the message, and the client stays
        find(*s);  // and again while the text stays
        afterEnd = current();
        // A changed text starts from the first match again; "ł" folds to match "Ł".
        type(*s, QStringLiteral("ł"));
        find(*s);
        found.push_back(current());
        QTest::mouseClick(s->CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunAction(QStringLiteral("SpeedButton8")));
    // The last hit is D through "Zakład". A comes earlier but has a plain "l" in "Kowalski", which
    // "ł" does not match: upper and lower case are treated alike, the letters are not.
    EXPECT_EQ(found, (std::vector<int>{keys["A"], keys["D"], keys["F"], keys["D"]}));
    EXPECT_EQ(afterEnd, keys["F"]);
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("Zakończono przeszukiwanie."), QStringLiteral("Zakończono przeszukiwanie.")}));
}

TEST_P(ClientSearchTest, ATextFoundNowhereSaysSoAndMovesNothing)
{
    // Taken before the window opens, as a failed search must leave the current client where it
    // was.
    const int before = current();
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto* s = dynamic_cast<ClientSearch*>(&d);
        ASSERT_NE(s, nullptr);
        // Holds both SQL LIKE wildcards, and the message has to quote the text just as it was
        // typed.
        type(*s, QStringLiteral("100%_x"));
        find(*s);
        QTest::mouseClick(s->CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunAction(QStringLiteral("SpeedButton8")));
    EXPECT_EQ(current(), before);
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("Nie znaleziono rekordu zawierającego: 100%_x")}));
}

TEST_P(ClientSearchTest, PercentAndUnderscoreAreSearchedAsTheyAre)
{
    // The pairs hold the short name first and then the letter the key is kept under, the reverse
    // of SetUp. No full name is set, so these two can be found by the short name only.
    for (const auto& [shortName, key] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("Rabat 10%"), QStringLiteral("G")}, {QStringLiteral("Biuro_Łódź"), QStringLiteral("H")}}) {
        auto& k = f->dm().TKlient;
        k.append();
        k.setValue(QStringLiteral("NazwaSkrocona"), shortName);
        k.setValue(QStringLiteral("Adres"), QStringLiteral("ul. Długa 1"));
        k.post();
        keys[key] = k.fieldByName(QStringLiteral("NumerRec")).asInteger();
    }
    std::vector<int> found;
    testsupport::ModalDriver driver([&](QDialog& d) {
        auto* s = dynamic_cast<ClientSearch*>(&d);
        ASSERT_NE(s, nullptr);
        QTest::mouseClick(s->Pozycja(0), Qt::LeftButton);  // "Nazwa skrócona"
        // Read as wildcards, "%" and "_" would stop at client A, whose short name is one letter.
        // Taken literally they reach G and H. "0%" then returns to G, which lies before H, because
        // a changed text starts again from the first client.
        for (const QString& text : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("0%")}) {
            type(*s, text);
            find(*s);
            found.push_back(current());
        }
        QTest::mouseClick(s->CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunAction(QStringLiteral("SpeedButton8")));
    EXPECT_EQ(found, (std::vector<int>{keys["G"], keys["H"], keys["G"]}));
    // Every search above has a hit, so neither the end message nor the not-found message may
    // appear.
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, ClientSearchTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
