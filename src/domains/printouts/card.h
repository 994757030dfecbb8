// The result card of a domain, one page per workplace: a two-column table of the agent, the date
// and place, the laboratory, the method's first norm, the domain's result and interpretation
// tables, the workplace, and the six description rows that the settings' `Karta` switches turn
// on. A domain gives its texts and tables as a CardDescriptor.
#pragma once

#include "domains/printouts/printout.h"
#include "domains/printouts/printout_lines.h"

#include <QList>
#include <QMarginsF>
#include <QString>
#include <memory>

namespace domains::printouts {

struct CardDescriptor {
    QString objectName;   // "TRaport19"
    QString reportTitle;  // the preview's caption
    QString workplaces;   // the data module's workplace dataset, the report's master
    QString agentGroup = QStringLiteral("CZYNNIK FIZYCZNY");
    QString agentName;    // "HAŁAS "
    Cell agent = {};      // in place of `agentName`: a field of the workplace or of the method
    QString fontFamily = QStringLiteral("Arial");
    // Left, top, right, bottom, mm; the card's tables are laid out for 25 mm at either side.
    QMarginsF marginsMm = {25, 25, 25, 25};
    // The right-hand part of the "WYNIK POMIARU" and "INTERPRETACJA WYNIKU" rows, over the
    // workplace: their columns, heading and lines.
    Table result;
    Table interpretation;
    QString resultHeading = QStringLiteral("WYNIK POMIARU");  // beside `result`; may be empty
    // Blocks printed for each row of `rows` (a detail dataset of the data module, the result rows
    // of a workplace) after those of the workplace, each under its row heading: "WYNIK POMIARU"
    // and "INTERPRETACJA WYNIKU". The workplace's own lines follow the last row.
    QString rows = {};
    Table rowResult = {};
    Table rowInterpretation = {};
};

// The six switches of `USTAWIENIA`, in the order of their rows.
struct CardSwitches {
    bool KartaProcesy = false, KartaNarzedzia = false, KartaOsobiste = false;
    bool KartaZbiorowe = false, KartaSystem = false, KartaLiczebnosc = false;
};
// Read through TUstawienia (opened for the reading when it is closed, and closed again).
CardSwitches readCardSwitches();

class Card : public Printout {
    Q_OBJECT
public:
    // Opens its own tables, reads the reporting mode and the switches, and lays the report out.
    Card(QObject* owner, CardDescriptor descriptor);
    ~Card() override;

    const CardSwitches& switches() const { return switches_; }

private:
    CardDescriptor d_;
    CardSwitches switches_;
    kit::db::Table laboratory_;
    kit::db::Table methodNorms_;
    kit::db::Table norm_;
    kit::db::DataSource methodNormsSource_;
    kit::print::DatasetSource laboratoryRow_;
    kit::print::DatasetSource normRow_;
    std::unique_ptr<kit::print::DatasetSource> rows_;
};

}  // namespace domains::printouts
