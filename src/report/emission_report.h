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
    void PrzetworzOpis(int sectionNo, int index);
    void PrzetworzPierwszaStrone();
    // The equipment of the scope line: header, a row an instrument, end; nothing without any.
    void TabelaAparatury();
    // The results table: per point its day and then its night records, a block a record and a row
    // a further reading.
    void TabelaWynikow();

    // The number items of a list of readings: runs of digits, "," and "/" between blanks and ";",
    // every other character dropped.
    static QStringList RozbijListeLiczb(const QString& text);
    // The table of readings rebuilt from a record's list: per item its level (before the first
    // "/") and its duration (after it), each cut to 32 characters.
    void WczytajTabliceLiczb(const QString& text);
    // Row 0 (levels) or 1 (durations) of the table, one entry an item.
    const std::array<QStringList, 2>& TablicaLiczb() const { return matrix_; }

protected:
    kit::db::Dataset& laboratory() override;
    kit::db::Dataset& client() override;
    kit::db::Dataset& order() override;
    QString staff() override;
    QString testDates() override;
    QString reportDate() override;
    void processUnnumbered() override { PrzetworzOpis(0, 0); }

private:
    void description(const QString& fragment, int sectionNo = 0, int index = 0);
    // The fragment once a record of `d`, from its first record on.
    void eachRecord(kit::db::Dataset& d, const QString& fragment);
    // A day or night result record: its opening fragment, then a row a further reading.
    void block(kit::db::Dataset& results, const QString& opening, const QString& row);
    void emissionPlaceholders();
    // A whole number of the scope line's method (the decimals, the uncertainty mode); 0 without one.
    int method(const char* field) const;
    QString numberText(kit::db::Dataset& d, const char* field) const;
    QString uncertainty(const char* field) const;
    QString data(const char* field);

    DataModule& dm_;
    kit::db::Table& description_;
    kit::db::Table& sources_;
    kit::db::Table& points_;
    kit::db::Table& day_;
    kit::db::Table& night_;
    Placeholders placeholders_;
    Placeholders pagePlaceholders_;
    int number_ = 0;
    int index_ = 0;
    QStringList numbers_;
    std::array<QStringList, 2> matrix_;
};

}  // namespace report
