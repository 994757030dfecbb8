// The fixture laboratory for the registers, with the delivered fragments beside the program and
// helpers that add clients, orders, scope lines, workplace records and samples straight in SQL,
// so that each test states the rows it reads.
#pragma once

#include "core/data_module.h"
#include "core/glob.h"
#include "core/progress_hook.h"
#include "core/wait_feedback.h"
#include "kit/db/dataset.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/qstring_printer.h"

#include <QCursor>
#include <QDate>
#include <QGuiApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace registertest {

class Rejestry : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDirIterator dostarczone(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY/DOKUMENTY"), QDir::Files);
        while (dostarczone.hasNext()) {
            dostarczone.next();
            ASSERT_TRUE(QFile::copy(dostarczone.filePath(), f.folder.file("SZABLONY/DOKUMENTY/" + dostarczone.fileName())));
        }
    }
    void TearDown() override { SetTodaysDateForTests({}); }

    kit::db::Database& database() { return f.dm().Database1; }
    // Runs an INSERT and gives the key of the row it added to `table`.
    int insert(const QString& table, const QString& sql, const kit::db::Params& p = {})
    {
        database().execute(sql, p);
        return database().scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ") + table).toInt();
    }
    int clientNo(const QString& name)
    {
        return insert("KLIENT", "INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES (:n, 'Bytom')", {{"n", name}});
    }
    int orderNo(int clientNo, const QString& orderNumber, const QDate& date)
    {
        return insert("ZLECENIE",
                     "INSERT INTO ZLECENIE (NrKlienta, SposobZgloszenia, NumerEwidencyjnyZlecania, DataPrzyjecia) "
                     "VALUES (:k, 'pismo', :n, :d)",
                     {{"k", clientNo}, {"n", orderNumber}, {"d", date}});
    }
    int method(const QString& domain, const QString& cecha = {}, const QString& pobieranie = {})
    {
        return insert("METODYBADLAB",
                     "INSERT INTO METODYBADLAB (Dziedzina, CechaKrotko, MetodaPobProbekPow, Opis, Wlasna, Akredytowana, "
                     "OblNiepRozsz, KrotnoscMiejsc, WynikMiejsc) VALUES (:d, :c, :p, 'Metoda', 1, 1, 2, 2, 1)",
                     {{"d", domain},
                      {"c", cecha.isEmpty() ? QVariant() : QVariant(cecha)},
                      {"p", pobieranie.isEmpty() ? QVariant() : QVariant(pobieranie)}});
    }
    int scope(int orderNo, int method)
    {
        return insert("ZAKRESZLECENIA", "INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:z, :m)",
                     {{"z", orderNo}, {"m", method}});
    }
    // A workplace record of a scope line, with a multiple of the limit value when one is named.
    int workplace(const QString& table, int scope, const QDate& badane, const QString& multiple = {},
                   const QVariant& value = {})
    {
        const bool description = table != QLatin1String("OSWZLEC") && table != QLatin1String("OSWEWZLEC") &&
                          table != QLatin1String("HALSRZLEC");
        QString columns = QStringLiteral("NrZleceniaZakr, DataBadan, DataObliczen");
        QString values = QStringLiteral(":z, :d, :d");
        if (description) {
            columns += QStringLiteral(", Stanowisko, MiejscePomiarow");
            values += QStringLiteral(", 'Spawacz', 'Hala'");
        }
        if (!multiple.isEmpty()) {
            columns += QStringLiteral(", ") + multiple;
            values += QStringLiteral(", :k");
        }
        return insert(table, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values),
                      {{"z", scope}, {"d", badane}, {"k", value}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

// What the main window's bar shows while `action` runs under a window's wait, the bar showing
// after `opoznienie` ms: "show", each move with the cursor then shown ("10 wait"), "release".
inline QStringList pasekCzekania(int opoznienie, const std::function<void()>& action)
{
    QStringList progress;
    const auto kursor = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor ? QStringLiteral("wait") : QStringLiteral("normal");
    };
    MainProgressBar = {[&] { progress << "show"; }, [&](int v) { progress << QString::number(v) + " " + kursor(); },
                       [&] { progress << "release"; }};
    WaitFeedback::barDelayMs = opoznienie;
    action();
    MainProgressBar = {};
    WaitFeedback::barDelayMs = 1000;
    return progress;
}

// The display texts of a column over every record of a dataset, leaving it on its first record.
inline QStringList column(kit::db::Dataset& d, const QString& field)
{
    QStringList texts;
    for (d.first(); !d.eof(); d.next())
        texts.append(d.fieldByName(field).displayText());
    d.first();
    return texts;
}

}  // namespace registertest
