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

    kit::db::Database& baza() { return f.dm().Database1; }
    // Runs an INSERT and gives the key of the row it added to `tabela`.
    int wstaw(const QString& tabela, const QString& sql, const kit::db::Params& p = {})
    {
        baza().execute(sql, p);
        return baza().scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ") + tabela).toInt();
    }
    int klient(const QString& nazwa)
    {
        return wstaw("KLIENT", "INSERT INTO KLIENT (NazwaSkrocona, Adres) VALUES (:n, 'Bytom')", {{"n", nazwa}});
    }
    int zlecenie(int klient, const QString& numer, const QDate& data)
    {
        return wstaw("ZLECENIE",
                     "INSERT INTO ZLECENIE (NrKlienta, SposobZgloszenia, NumerEwidencyjnyZlecania, DataPrzyjecia) "
                     "VALUES (:k, 'pismo', :n, :d)",
                     {{"k", klient}, {"n", numer}, {"d", data}});
    }
    int metoda(const QString& dziedzina, const QString& cecha = {}, const QString& pobieranie = {})
    {
        return wstaw("METODYBADLAB",
                     "INSERT INTO METODYBADLAB (Dziedzina, CechaKrotko, MetodaPobProbekPow, Opis, Wlasna, Akredytowana, "
                     "OblNiepRozsz, KrotnoscMiejsc, WynikMiejsc) VALUES (:d, :c, :p, 'Metoda', 1, 1, 2, 2, 1)",
                     {{"d", dziedzina},
                      {"c", cecha.isEmpty() ? QVariant() : QVariant(cecha)},
                      {"p", pobieranie.isEmpty() ? QVariant() : QVariant(pobieranie)}});
    }
    int zakres(int zlecenie, int metoda)
    {
        return wstaw("ZAKRESZLECENIA", "INSERT INTO ZAKRESZLECENIA (NrZlecenia, NrMetody) VALUES (:z, :m)",
                     {{"z", zlecenie}, {"m", metoda}});
    }
    // A workplace record of a scope line, with a multiple of the limit value when one is named.
    int stanowisko(const QString& tabela, int zakres, const QDate& badane, const QString& krotnosc = {},
                   const QVariant& wartosc = {})
    {
        const bool opis = tabela != QLatin1String("OSWZLEC") && tabela != QLatin1String("OSWEWZLEC") &&
                          tabela != QLatin1String("HALSRZLEC");
        QString kolumny = QStringLiteral("NrZleceniaZakr, DataBadan, DataObliczen");
        QString wartosci = QStringLiteral(":z, :d, :d");
        if (opis) {
            kolumny += QStringLiteral(", Stanowisko, MiejscePomiarow");
            wartosci += QStringLiteral(", 'Spawacz', 'Hala'");
        }
        if (!krotnosc.isEmpty()) {
            kolumny += QStringLiteral(", ") + krotnosc;
            wartosci += QStringLiteral(", :k");
        }
        return wstaw(tabela, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, kolumny, wartosci),
                     {{"z", zakres}, {"d", badane}, {"k", wartosc}});
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

// What the main window's bar shows while `dzialanie` runs under a window's wait, the bar showing
// after `opoznienie` ms: "show", each move with the cursor then shown ("10 wait"), "release".
inline QStringList pasekCzekania(int opoznienie, const std::function<void()>& dzialanie)
{
    QStringList pasek;
    const auto kursor = [] {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c && c->shape() == Qt::WaitCursor ? QStringLiteral("wait") : QStringLiteral("normal");
    };
    MainProgressBar = {[&] { pasek << "show"; }, [&](int v) { pasek << QString::number(v) + " " + kursor(); },
                       [&] { pasek << "release"; }};
    WaitFeedback::barDelayMs = opoznienie;
    dzialanie();
    MainProgressBar = {};
    WaitFeedback::barDelayMs = 1000;
    return pasek;
}

// The display texts of a column over every record of a dataset, leaving it on its first record.
inline QStringList kolumna(kit::db::Dataset& d, const QString& pole)
{
    QStringList teksty;
    for (d.first(); !d.eof(); d.next())
        teksty.append(d.fieldByName(pole).displayText());
    d.first();
    return teksty;
}

}  // namespace registertest
