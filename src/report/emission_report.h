// The test report of noise emitted to the environment (HZ) as one RTF document, built without
// widgets: the driver with its sections, the processor of its fragments and the results table of
// the day and night readings of every measurement point. It reads the description of the current
// scope line from the data module as the description window leaves it.
#pragma once

#include "report/fragment_report.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class DataModule;

namespace report {

class EmissionReport : public FragmentReport {
public:
    explicit EmissionReport(DataModule& dm);
    ~EmissionReport() override;

    // The whole run: the document's lines, the closing "}" included. The laboratory, the method
    // and the day and night results are left open or closed as the run found them, the progress
    // bar gone, however the run ends; a fragment that cannot be read throws kit::Error naming it.
    QStringList Create();

    // The processors of a run: the descriptive fragments with the number "<NR>" shows and the
    // column of the table of readings, and the fragments of the first page.
    void PrzetworzOpis(int numer, int indeks);
    void PrzetworzPierwszaStrone();
    // The equipment of the scope line: header, a row an instrument, end; nothing without any.
    void TabelaAparatury();
    // The results table: per point its day and then its night records, a block a record and a row
    // a further reading.
    void TabelaWynikow();

    // The number items of a list of readings: runs of digits, "," and "/" between blanks and ";",
    // every other character dropped.
    static QStringList RozbijListeLiczb(const QString& tekst);
    // The table of readings rebuilt from a record's list: per item its level (before the first
    // "/") and its duration (after it), each cut to 32 characters.
    void WczytajTabliceLiczb(const QString& tekst);
    // Row 0 (levels) or 1 (durations) of the table, one entry an item.
    const std::array<QStringList, 2>& TablicaLiczb() const { return tablica_; }

protected:
    kit::db::Dataset& laboratorium() override;
    kit::db::Dataset& klient() override;
    kit::db::Dataset& zlecenie() override;
    QString personel() override;
    QString dataBadanStrony() override;
    QString dataSprawozdania() override;
    void przetworzBezNumeru() override { PrzetworzOpis(0, 0); }

private:
    void opis(const QString& fragment, int numer = 0, int indeks = 0);
    // The fragment once a record of `d`, from its first record on.
    void kazdy(kit::db::Dataset& d, const QString& fragment);
    // A day or night result record: its opening fragment, then a row a further reading.
    void blok(kit::db::Dataset& wyniki, const QString& otwarcie, const QString& wiersz);
    void znacznikiEmisji();
    // A whole number of the scope line's method (the decimals, the uncertainty mode); 0 without one.
    int metoda(const char* pole) const;
    QString liczba(kit::db::Dataset& d, const char* pole) const;
    QString niepewnosc(const char* pole) const;
    QString data(const char* pole);

    DataModule& dm_;
    kit::db::Table& opis_;
    kit::db::Table& zrodla_;
    kit::db::Table& punkty_;
    kit::db::Table& dzien_;
    kit::db::Table& noc_;
    Placeholders znaczniki_;
    Placeholders znacznikiStrony_;
    int numer_ = 0;
    int indeks_ = 0;
    QStringList liczby_;
    std::array<QStringList, 2> tablica_;
};

}  // namespace report
