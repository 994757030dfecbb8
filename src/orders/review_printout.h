// `TRaport33` — the printout "Przegląd zapytań, ofert i umów" (ReviewPrintout): the review of the current order's request, its
// scope by domain and method with one norm each, and the boxes for the handwritten acceptance.
#pragma once

#include "core/print_preview.h"
#include "kit/db/dataset.h"
#include "kit/print/dataset_source.h"

#include <QString>

// The printout's text of a domain code ("" for a code it does not know).
QString ReviewPrintoutDomain(const QString& code);

class ReviewPrintout : public PrintFrame {
    Q_OBJECT
public:
    // Opens the printout's datasets over the current order and lays the report out.
    explicit ReviewPrintout(QObject* owner);
    ~ReviewPrintout() override;

    kit::db::Table Table1;  // the current order
    kit::db::Query Query1;  // one row per domain and short name of its scope
    kit::db::Table Table2;  // the row's norm
    kit::db::Table LaboratoryTable;
    kit::db::DataSource DSTable1;
    kit::db::DataSource DSQuery1;

private:
    kit::print::DatasetSource order_;
    kit::print::DatasetSource scope_;
    kit::print::DatasetSource standard_;
    kit::print::DatasetSource client_;
    kit::print::DatasetSource laboratory_;
};

inline ReviewPrintout* Raport33 = nullptr;

// "Przygotuj wydruk" of the review menu: the printout through the print path.
void PrintReview();
