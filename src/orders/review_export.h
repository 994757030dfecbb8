// `TForm143` — the export window "Eksportuj "Przegląd zapytań, ofert i umów"." (ReviewExport): the review of the current order
// written as an RTF document from the "PrzeglodZapytan" fragments.
#pragma once

#include "kit/db/dataset.h"
#include "core/rtf_export_window.h"

#include <QString>

// The export's text of a domain code ("" for a code it does not know).
QString ReviewExportDomain(const QString& code);
// "Przeglod_" + the client's short name + ".rtf", the short name made safe for a file name.
QString ReviewFileName(const QString& shortName);

class ReviewExport : public RtfExportWindow {
    Q_OBJECT
public:
    explicit ReviewExport(QWidget* parent = nullptr);
    ~ReviewExport() override;

    // The document of the current order: header, a block per scope line, subcontracting, closing.
    RtfDocument ReviewDocument();

    kit::db::Table Table1;  // the scope lines of the current order
    kit::db::Table Table2;  // the line's method
    kit::db::Table Table3;  // the method's norm links
    kit::db::Table Table4;  // the linked norm
    kit::db::DataSource DSTable1;
    kit::db::DataSource DSTable2;
    kit::db::DataSource DSTable3;

private:
    QString limits();
    QString subcontracting();
};

inline ReviewExport* Form143 = nullptr;

// "Eksportuj do pliku" of the review menu.
void ExportReview();
// Puts both review commands behind the main window's review menu.
void RegisterReview();
