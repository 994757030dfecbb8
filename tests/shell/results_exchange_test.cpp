// Results exchange files on both engines: the round trip of every domain keeps every field but keys
// and links; a file cannot choose where its records go nor forge sections; an import is all or
// nothing; and the export and import windows as the user drives them.
#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/results_exchange.h"
#include "kit/db/database.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/dialogs.h"
#include "shell/database_items.h"
#include "shell/results_export_window.h"
#include "shell/results_import_window.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kit::db::Engine;
using kit::db::FieldType;
using kit::forms::Answer;
using kit::forms::ScriptedDialogs;
using testsupport::DataModuleFixture;

namespace {

// Runs each test once per engine. The usual path is to find a scope line that has records, export
// it to bytes, split these into sections, import them under an empty scope line and compare the
// outcome through SQL or a second export. Because the fixture's own records stay in place, the
// tests can also prove that an import leaves other orders alone.
class ResultsExchange : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        // The fixture is built here and not as a plain member, so that the engine requirement is
        // looked at before a data module is made for that engine.
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f = std::make_unique<DataModuleFixture>(true, GetParam());
    }
    kit::db::Database& db() { return f->dm().Database1; }

    // Finds the line through the domain of its method, so the answer is definite only while the
    // order has a single line of that domain. The round trip insists on a result above 0 before
    // using it.
    int scopeLine(int order, const QString& code)
    {
        return db().scalar("SELECT Z.NumerRec FROM ZAKRESZLECENIA Z JOIN METODYBADLAB M ON M.NumerRec = Z.NrMetody "
                           "WHERE Z.NrZlecenia = :o AND M.Dziedzina = :d",
                           {{"o", order}, {"d", code}})
            .toInt();
    }
    // A scope line of the code in an order of its own, with nothing below it.
    int freshScopeLine(const QString& code)
    {
        // The order is inserted at the first call and shared by later ones, so the round trip
        // gathers the lines of all domains under one order. 0 means not yet inserted; googletest
        // makes a new object for each test, so it starts at 0 again.
        if (!order_)
            order_ = db().scalar("INSERT INTO ZLECENIE (NrKlienta, NumerEwidencyjnyZlecania) VALUES (:k, :n) RETURNING NumerRec",
                                 {{"k", f->secondClientNo}, {"n", "9/2024"}})
                         .toInt();
        // RETURNING hands back the new key from the inserting statement itself, which spares a
        // separate search for the line.
        return db().scalar("INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:o, :m) RETURNING NumerRec",
                           {{"o", order_}, {"m", f->methodByDomain.value(code)}})
            .toInt();
    }
    // Every field but key and link of every table the file carries, set to a value of its type.
    void fillEveryField()
    {
        // All tables are filled in one transaction. A failing ASSERT below leaves this function
        // before the commit, but does not end the calling test.
        kit::db::Transaction t(db());
        for (const exchange::DomainMap& map : exchange::domainMaps())
            for (const exchange::ExchangeTable& t : map.tables) {
                const kit::db::TableDef* def = db().schema().table(t.table);
                ASSERT_TRUE(def) << t.table.toStdString();
                // The first two fields are the key and the link to the parent. Overwriting them
                // would cut the records off from the scope line that the export starts from.
                for (int i = 2; i < def->fields.size(); ++i) {
                    const kit::db::FieldDef& fd = def->fields[i];
                    QVariant v;
                    switch (fd.type) {
                    // The position makes the values differ, so a text that lands in a neighbouring
                    // field is noticed. The text is cut to the field size, or to 255 where no size
                    // is given: at position 2 it has 11 characters, so a field of 10 loses the
                    // number.
                    case FieldType::Text: v = QStringLiteral("Łąka żółć %1").arg(i).left(fd.size > 0 ? fd.size : 255); break;
                    case FieldType::Memo: v = QStringLiteral("Opis „ŻUBR” %1").arg(i); break;
                    // Negative values also test the sign: position 2 gives -5.
                    case FieldType::Integer: v = -3 - i; break;
                    // Three decimals show whether the file shortens fractions: position 2 gives
                    // 12.502.
                    case FieldType::Float: v = 12.5 + i / 1000.0; break;
                    case FieldType::Logical: v = i % 2 == 0; break;
                    case FieldType::Date: v = QDate(2024, 3, 5).addDays(i); break;
                    case FieldType::Time: v = QTime(8, 5); break;
                    case FieldType::DateTime: v = QDateTime(QDate(2024, 3, 5), QTime(8, 5)); break;
                    // Types without a case keep their values. The continue belongs to the field
                    // loop; a break would merely leave the switch and run the update with an empty
                    // value.
                    default: continue;
                    }
                    // There is no WHERE, so every record of the table gets the same values,
                    // whichever order it belongs to.
                    db().execute(QStringLiteral("UPDATE %1 SET %2 = :v").arg(db().quoteName(def->name), db().quoteName(fd.name)),
                                 {{"v", v}});
                }
            }
        // Out here t is the transaction again; inside the loops the same name stands for the
        // exchange table.
        t.commit();
    }
    // The file without the first two keys of each record section: what must survive the trip.
    static QStringList withoutKeysAndLinks(const QByteArray& file)
    {
        QStringList out;
        for (const exchange::Section& s : exchange::readSections(file)) {
            out << s.name;
            // METODA is the header and has neither key nor link, so all its entries count. In the
            // other sections the first two entries are dropped by place, whatever their names.
            for (int i = s.name == "METODA" ? 0 : 2; i < s.keys.size(); ++i)
                out << s.keys[i].first + "=" + s.keys[i].second;
        }
        return out;
    }
    int countBelow(const QString& table, const QString& link, int parent) { return f->count(table, link, parent); }

    std::unique_ptr<DataModuleFixture> f;
    ScriptedDialogs script;
    int order_ = 0;
};

TEST_P(ResultsExchange, ARoundTripOfEveryDomainKeepsEveryFieldButKeysAndLinks)
{
    // Filled before the first export, so that no field is lost unnoticed just because it was empty
    // on both sides.
    fillEveryField();
    for (const exchange::DomainMap& map : exchange::domainMaps()) {
        SCOPED_TRACE(map.code.toStdString());
        const int from = scopeLine(f->orderNo, map.code);
        ASSERT_GT(from, 0);
        const QByteArray file = exchange::exportScopeLine(db(), map.code, "Benzen", from);
        // The sections are the METODA header plus one for each table, so a domain of three tables
        // must give four.
        const auto sections = exchange::readSections(file);
        // One record at every level below the fixture's scope line.
        EXPECT_EQ(int(sections.size()), 1 + int(map.tables.size()));
        const int to = freshScopeLine(map.code);
        // The import counts records and not the header, hence one fewer than the number of
        // sections.
        EXPECT_EQ(exchange::importIntoScopeLine(db(), map.code, sections, to), int(map.tables.size()));
        const QByteArray back = exchange::exportScopeLine(db(), map.code, "Benzen", to);
        EXPECT_EQ(withoutKeysAndLinks(back), withoutKeysAndLinks(file));
        // An import that took over the old keys and links would reproduce the file byte for byte.
        EXPECT_NE(back, file);  // new keys, new links
        const QString workplace = map.table(exchange::Kind::Workplace)->table;
        // The source line keeps its workplace: the import copies and does not move.
        EXPECT_EQ(countBelow(workplace, "NrZleceniaZakr", from), 1);
        EXPECT_EQ(countBelow(workplace, "NrZleceniaZakr", to), 1);
    }
}

TEST_P(ResultsExchange, ACraftedFileNamingKeysAndLinksLandsUnderTheChosenScopeLineOnly)
{
    const int from = scopeLine(f->orderNo, "HS");
    const int other = scopeLine(f->secondOrderNo, "HS");
    // The workplace of the second order is the one that the crafted file points at. Its results
    // are counted before and after the import.
    const int theirWorkplace = db().scalar("SELECT NumerRec FROM HALZLEC WHERE NrZleceniaZakr = :z", {{"z", other}}).toInt();
    QByteArray file = exchange::exportScopeLine(db(), "HS", "", from);
    // The first two keys are passed over by place; the key and link named after them by name.
    const QByteArray their = QByteArray::number(theirWorkplace);
    // The section now begins A, B, NumerRec, NrZleceniaZakr, followed by its original key and link
    // in fifth and sixth place. Skipping by place removes A and B alone, so the other four have to
    // be recognised by name.
    file.replace("[STANOWISKO1]\r\n", "[STANOWISKO1]\r\nA=1\r\nB=2\r\nNumerRec=" + their + "\r\nNrZleceniaZakr=" +
                                         QByteArray::number(other) + "\r\n");
    file.replace("[WYNIKI1/1]\r\n", "[WYNIKI1/1]\r\nX=1\r\nY=2\r\nNumerRec=1\r\nNrHalZlec=" + their + "\r\n");
    const int beforeOther = countBelow("HALWYNIKI", "NrHalZlec", theirWorkplace);
    const int to = freshScopeLine("HS");
    exchange::importIntoScopeLine(db(), "HS", exchange::readSections(file), to);
    EXPECT_EQ(countBelow("HALZLEC", "NrZleceniaZakr", other), 1);
    EXPECT_EQ(countBelow("HALWYNIKI", "NrHalZlec", theirWorkplace), beforeOther);
    const int mine = db().scalar("SELECT NumerRec FROM HALZLEC WHERE NrZleceniaZakr = :z", {{"z", to}}).toInt();
    // A new record gets a key above the existing ones, so a larger number shows that the planted
    // one was not used.
    ASSERT_GT(mine, theirWorkplace);
    EXPECT_EQ(countBelow("HALWYNIKI", "NrHalZlec", mine), 1);
    const int result = db().scalar("SELECT NumerRec FROM HALWYNIKI WHERE NrHalZlec = :w", {{"w", mine}}).toInt();
    // The crafted result claimed key 1; a higher one must have been assigned by the database.
    EXPECT_GT(result, 1);
}

TEST_P(ResultsExchange, ATextHoldingLineBreaksAndASectionMarkerCannotForgeASection)
{
    const int from = scopeLine(f->orderNo, "HS");
    // The text goes straight into the table because the stored value is what carries the breaks.
    // If the export wrote them out unchanged, its second line would read as the heading of another
    // workplace.
    db().execute("UPDATE HALZLEC SET Stanowisko = :s WHERE NrZleceniaZakr = :z",
                 {{"s", "tokarz\r\n[STANOWISKO2]\r\nMiejscePomiarow=obce"}, {"z", from}});
    const QByteArray file = exchange::exportScopeLine(db(), "HS", "", from);
    int workplaces = 0;
    for (const auto& s : exchange::readSections(file))
        workplaces += s.name.startsWith("STANOWISKO") ? 1 : 0;
    EXPECT_EQ(workplaces, 1);
    const int to = freshScopeLine("HS");
    exchange::importIntoScopeLine(db(), "HS", exchange::readSections(file), to);
    EXPECT_EQ(countBelow("HALZLEC", "NrZleceniaZakr", to), 1);
    // Each pair of carriage return and line feed has become one space. The words survive, the
    // marker included, but as part of a single value.
    EXPECT_EQ(db().scalar("SELECT Stanowisko FROM HALZLEC WHERE NrZleceniaZakr = :z", {{"z", to}}).toString(),
              "tokarz [STANOWISKO2] MiejscePomiarow=obce");
}

TEST_P(ResultsExchange, AnImportThatFailsPartWayLeavesNothingBehind)
{
    const int from = scopeLine(f->orderNo, "CS");
    QByteArray file = exchange::exportScopeLine(db(), "CS", "Benzen", from);
    // A second workplace group whose result names a field the table lacks.
    QByteArray group = file.mid(file.indexOf("[STANOWISKO1]"));
    // The copy runs from the first workplace heading to the end of the file and is renumbered as a
    // second group. A and B again fill the two places that are skipped, so NieMaTakiego is reached
    // as a field name, behind a complete and valid first group.
    group.replace("[STANOWISKO1]", "[STANOWISKO2]").replace("[WYNIKI1/1]\r\n", "[WYNIKI1/2]\r\nA=1\r\nB=2\r\nNieMaTakiego=1\r\n");
    file += group;
    const int to = freshScopeLine("CS");
    // Totals of the whole tables are compared as well, since a record left behind under some other
    // parent would not show in a count below the new line.
    const int workplaces = f->count("CHEMSTZLEC"), samples = f->count("CHEMSTMAS");
    EXPECT_THROW(exchange::importIntoScopeLine(db(), "CS", exchange::readSections(file), to), kit::Error);
    EXPECT_EQ(countBelow("CHEMSTZLEC", "NrZleceniaZakr", to), 0);
    EXPECT_EQ(f->count("CHEMSTZLEC"), workplaces);
    EXPECT_EQ(f->count("CHEMSTMAS"), samples);
    // The failed import must also have ended its own transaction, or later work on this connection
    // would fall into it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ResultsExchange, TheWindowsExportAndImportTheCurrentScopeLine)
{
    QTemporaryDir dir;
    DataModule& dm = f->dm();
    // The windows are not told which line to use: they work on the records the datasets stand on.
    // Client, order and scope line are therefore located, parent first, before a window is built.
    dm.TKlient.locate("NumerRec", f->clientNo);
    dm.TZlecenie.locate("NumerRec", f->orderNo);
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NumerRec", scopeLine(f->orderNo, "HS")));
    {
        // The inner block destroys the export window and closes the file handle before the import
        // reads the same file.
        ResultsExportWindow w;
        EXPECT_EQ(w.objectName(), "TForm158");
        EXPECT_EQ(w.Klient()->text(), "ZAKŁAD ŚLĄSKI ŻUBR");
        w.Eksportuj();
        EXPECT_EQ(script.texts(), QStringList{"Określ nazwę pliku, do którego chcesz eksportować wyniki wybierając przycisk "
                                              "\"...\"."});
        // The ending is added unless the path already contains .vsk in lower case, wherever that
        // stands: "wyniki" gains it, "WYNIKI.VSK" gains a second one, and "a.vsk/plik" stays as it
        // is because the folder name contains it.
        for (const auto& [chosen, taken] : std::vector<std::pair<QString, QString>>{
                 {dir.filePath("wyniki"), dir.filePath("wyniki.vsk")},
                 {dir.filePath("WYNIKI.VSK"), dir.filePath("WYNIKI.VSK.vsk")},
                 {dir.filePath("a.vsk/plik"), dir.filePath("a.vsk/plik")}}) {
            script.push(Answer::file(chosen));
            QTest::mouseClick(w.PickFile(), Qt::LeftButton);
            EXPECT_EQ(w.File()->text(), taken);
        }
        QTest::mouseClick(w.PickFile(), Qt::LeftButton);  // cancelled: the path stays
        EXPECT_EQ(w.File()->text(), dir.filePath("a.vsk/plik"));
        w.File()->setText(dir.filePath("hs.vsk"));
        w.Eksportuj();
        EXPECT_EQ(w.Status()->text(), "Zakończono eksport");
        // The bar goes back to 0 at the end instead of staying full.
        EXPECT_EQ(w.ProgressSink()->value(), 0);
        QFile fileHandle(dir.filePath("hs.vsk"));
        ASSERT_TRUE(fileHandle.open(QIODevice::ReadOnly));
        // Pins the layout that the import depends on: CRLF line ends, the METODA header in front,
        // then the first workplace with its key as first entry.
        EXPECT_TRUE(
            fileHandle.readAll().startsWith("[METODA]\r\nDZIEDZINA=HS\r\nZWIOZEK=\r\n[STANOWISKO1]\r\nNumerRec="));
    }
    // Drops the texts collected during the export, so that the import is judged by its own
    // prompts.
    script.clear();
    const int before = f->count("HALZLEC");
    ResultsImportWindow w;
    EXPECT_EQ(w.objectName(), "TForm159");
    script.push(Answer::file(dir.filePath("hs.vsk")));
    // The file is picked once and serves all three imports below; what changes between them is the
    // current scope line and the answer.
    QTest::mouseClick(w.PickFile(), Qt::LeftButton);
    // Into a scope line of another domain: refused.
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NumerRec", scopeLine(f->orderNo, "CS")));
    script.clear();
    w.Importuj();
    ASSERT_EQ(script.texts().size(), 1);
    EXPECT_TRUE(script.texts()[0].startsWith("Niezgodność typów. Błędnie wybrany plik \"importuj z\""));
    EXPECT_EQ(f->count("HALZLEC"), before);
    // Into a noise line whose method names an agent: asked, and No imports nothing.
    db().execute("UPDATE METODYBADLAB SET CechaKrotko = 'Inny' WHERE NumerRec = :m",
                 {{"m", f->methodByDomain.value("HS")}});
    // The method was changed by SQL behind the dataset's back, so TMetody must read again before
    // the window can see "Inny".
    dm.TMetody.refresh();
    ASSERT_TRUE(dm.TZlecenie.locate("NumerRec", f->secondOrderNo));
    ASSERT_TRUE(dm.TZakresZlecenia.locate("NumerRec", scopeLine(f->secondOrderNo, "HS")));
    script.clear();
    script.push(Answer::no());
    w.Importuj();
    ASSERT_EQ(script.prompts().size(), 1u);
    EXPECT_EQ(script.prompts()[0].kind, kit::forms::PromptKind::WarningYesNo);
    // The first quotes are empty because the file was exported with an empty ZWIOZEK; the second
    // name comes from the method of the current line.
    EXPECT_EQ(script.prompts()[0].text,
              "Importujesz wyniki badań \"\" do metody badawczej \"Inny\".\n\nCzy kontynuować?\n\nWciśnij „Tak\" jeśli "
              "tak, „Nie\" jeśli nie.");
    EXPECT_EQ(f->count("HALZLEC"), before);
    // Refusing left the window usable and the file chosen, so the same call asks again and this
    // time goes through.
    script.push(Answer::yes());
    w.Importuj();
    EXPECT_EQ(w.Status()->text(), "Zakończono import");
    EXPECT_EQ(w.ProgressSink()->value(), 0);
    EXPECT_EQ(f->count("HALZLEC"), before + 1);
    // This line already had one workplace of its own. An import adds to what is there and does not
    // replace it.
    EXPECT_EQ(countBelow("HALZLEC", "NrZleceniaZakr", scopeLine(f->secondOrderNo, "HS")), 2);
}

TEST_P(ResultsExchange, TheDatabaseItemsOpenTheirWindows)
{
    InstallDatabaseWindows();
    QStringList opened;
    // One driver serves all seven windows. Each is modal, so RunAction returns only after the
    // lambda has noted and rejected the window, and the names arrive in the order of the items.
    testsupport::ModalDriver driver([&opened](QDialog& d) {
        opened << d.objectName();
        d.reject();
    });
    for (const char* item : {"UstawieniaOgolne", "BazaArchiwizuj", "BazaPrzywroc", "BazaNapraw", "BazaSpakuj",
                             "BazaEksportuj", "BazaImportuj"})
        EXPECT_TRUE(RunAction(QString::fromLatin1(item))) << item;
    EXPECT_EQ(opened, (QStringList{"TForm128", "TForm3", "TForm119", "TForm121", "TForm123", "TForm158", "TForm159"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, ResultsExchange, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
