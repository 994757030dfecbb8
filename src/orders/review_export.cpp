/*
 * Writes the review of the current order by filling RTF fragments in the order A, B for each scope
 * line, D and C. Four read-only tables form a chain below the current order: scope line, method,
 * norm link, norm. Moving one of them makes those below it follow, so the code steps through a
 * table and reads the others without searching. The document method moves these shared cursors,
 * and it rewinds the scope lines before each pass.
 */
#include "orders/review_export.h"

#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/domain_list.h"
#include "core/rtf_families.h"
#include "core/safe_file_name.h"
#include "kit/forms/opener.h"
#include "orders/review_printout.h"

#include <QHash>

QString ReviewExportDomain(const QString& code)
{
    return DomainWordingOf(code).reviewExport;
}

QString ReviewFileName(const QString& shortName)
{
    return QStringLiteral("Przeglod_") + SafeFileName(shortName) + QStringLiteral(".rtf");
}

namespace {

QString text(kit::db::Dataset& d, const char* field)
{
    return d.fieldByName(QString::fromLatin1(field)).value().toString();
}

// Called while the window is being constructed, so the suggested name is that of the client who is
// current at that moment.
QString currentClientFileName()
{
    return ReviewFileName(text(DataModule4->TKlient, "NazwaSkrocona"));
}

QString fragment(QChar role)
{
    return QueryReviewFamily + role + QStringLiteral(".rtf");
}

}  // namespace

// The base class is built before the tables, so the callback given to it must not run until this
// constructor has finished.
ReviewExport::ReviewExport(QWidget* parent)
    : RtfExportWindow({QStringLiteral("Eksportuj \"Przegląd zapytań, ofert i umów\"."), currentClientFileName(),
                        QStringLiteral("Przygotowano przegląd zapytań, ofert i umów: "),
                        QStringLiteral("Czy chcesz otworzyć przegląd."),
                        {},
                        [this] { return ReviewDocument(); }},
                       parent),
      Table1(DataModule4->Database1, QStringLiteral("ZAKRESZLECENIA")),
      Table2(DataModule4->Database1, QStringLiteral("METODYBADLAB")),
      Table3(DataModule4->Database1, QStringLiteral("NORMYMETODY")),
      Table4(DataModule4->Database1, QStringLiteral("NORMY")),
      DSTable1(&Table1),
      DSTable2(&Table2),
      DSTable3(&Table3)
{
    // In each link the index names the detail's side and the master fields name the column in the
    // master. Table2, for example, finds the method whose NumerRec equals NrMetody of the scope
    // line.
    Table1.setIndexName(QStringLiteral("Zlecenie"));
    Table1.setMasterSource(&DataModule4->DSZlecenie);
    Table1.setMasterFields(QStringLiteral("NumerRec"));
    Table2.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table2.setMasterSource(&DSTable1);
    Table2.setMasterFields(QStringLiteral("NrMetody"));
    Table3.setIndexName(QStringLiteral("Metoda"));
    Table3.setMasterSource(&DSTable2);
    Table3.setMasterFields(QStringLiteral("NumerRec"));
    Table4.setIndexFieldNames(QStringLiteral("NumerRec"));
    Table4.setMasterSource(&DSTable3);
    Table4.setMasterFields(QStringLiteral("NrNormy"));
    // Masters are opened before their details, so each detail has a current master row to follow
    // from the start.
    for (kit::db::Table* t : {&Table1, &Table2, &Table3, &Table4}) {
        t->setReadOnly(true);
        t->open();
        t->first();
    }
}

ReviewExport::~ReviewExport()
{
    // Closed from the last detail upwards. The links are cleared because the data sources are
    // declared after the tables and so are destroyed before them, which would leave the tables
    // pointing at objects already gone.
    for (kit::db::Table* t : {&Table4, &Table3, &Table2, &Table1}) {
        t->close();
        t->setMasterSource(nullptr);
    }
}

// Walks the links of the current method while Table4 follows to each norm. Links to norms X and Y
// give "X, Y", and a method without links gives an empty string. Only Table3 and Table4 move, so
// the caller's scope line and method stay current.
QString ReviewExport::limits()
{
    QStringList numbers;
    for (Table3.first(); !Table3.eof(); Table3.next())
        numbers.append(text(Table4, "NrNormy"));
    return numbers.join(QStringLiteral(", "));
}

// Goes through all the scope lines from the first and leaves Table1 at the end, so it must not be
// called inside a loop over that table.
QString ReviewExport::subcontracting()
{
    // Each part of the data is escaped on its own: the paragraph marks between them are RTF.
    QString result;
    QString last;
    for (Table1.first(); !Table1.eof(); Table1.next()) {
        const QString subcontractor = text(Table2, "Podwykonawca");
        if (subcontractor.isEmpty())
            continue;
        // Only neighbouring repeats are dropped: subcontractors X, X, Y, X give X, Y, X. Lines
        // without one are skipped and do not break a run. The domain text is that of the run's
        // first line. The placeholder has no name because only its escaped value is used.
        if (subcontractor != last)
            result += TextPlaceholder({}, ReviewExportDomain(text(Table2, "Dziedzina")) +
                                              QStringLiteral(" Podwykonawstwo oznaczeń: ") + subcontractor)
                          .Wartosc +
                      QStringLiteral("\\par ");
        last = subcontractor;
    }
    return result;
}

RtfDocument ReviewExport::ReviewDocument()
{
    DataModule& dm = *DataModule4;
    RtfDocument document;
    const QStringList header = LoadFragment(fragment(u'A'));
    document.AddFragment(
        header, {TextPlaceholder(QStringLiteral("<KLIENTNAZWA>"), text(dm.TKlient, "NazwaPelna")),
                 TextPlaceholder(QStringLiteral("<KLIENTADRES>"), text(dm.TKlient, "Adres")),
                 TextPlaceholder(QStringLiteral("<SPOSOBZGLOSZENIA>"), text(dm.TZlecenie, "SposobZgloszenia")),
                 ValuePlaceholder(QStringLiteral("<DATAPRZYJECIA>"),
                                  RtfDateText(dm.TZlecenie.value(QStringLiteral("DataPrzyjecia")))),
                 TextPlaceholder(QStringLiteral("<PRZEDSTAWICIELKLIENTA>"), text(dm.TZlecenie, "ZglaszajacyNazwisko")),
                 ValuePlaceholder(QStringLiteral("<DATAREALIZACJIPLAN>"),
                                  RtfDateText(dm.TZlecenie.value(QStringLiteral("TerminRealizacji")))),
                 TextPlaceholder(QStringLiteral("<NRZLECENIA>"), text(dm.TZlecenie, "NumerEwidencyjnyZlecania"), false),
                 TextPlaceholder(QStringLiteral("<UWAGIDOREALIZACJI>"), text(dm.TZlecenie, "Uwagi"))});

    // The number of rounds is fixed before the loop, and an order without scope lines simply gets
    // no B block. Within a round Table2 already stands on the line's method.
    Table1.first();
    const int n = Table1.recordCount();
    for (int ordinal = 1; ordinal <= n; ++ordinal) {
        const QStringList record = LoadFragment(fragment(u'B'));
        const bool accredited = Table2.value(QStringLiteral("Akredytowana")).toBool();
        document.AddFragment(
            record, {TextPlaceholder(QStringLiteral("<METODABADAN>"),
                                     ReviewExportDomain(text(Table2, "Dziedzina")) + text(Table2, "CechaKrotko")),
                     TextPlaceholder(QStringLiteral("<NORMY>"), limits()),
                     ValuePlaceholder(QStringLiteral("<AKREDYTOWANA>"),
                                      accredited ? QStringLiteral("A") : QStringLiteral("N"))});
        Table1.next();
    }

    // Comes after the loop above because it moves the same Table1.
    const QString subcontractors = subcontracting();
    // Passed as a ready value: the text has been escaped already and holds paragraph marks, which
    // a second escaping would print as plain characters.
    document.AddFragment(LoadFragment(fragment(u'D')),
                         {ValuePlaceholder(QStringLiteral("<PODWYKONASTWOM>"), subcontractors)});
    document.AddFragment(LoadFragment(fragment(u'C')));
    return document;
}

void ExportReview()
{
    kit::forms::openModal(Form143);
}

void RegisterReview()
{
    // The pointers to the window and the printout are read when a command runs, not when it is
    // registered here.
    RegisterAction(QStringLiteral("Przygotujwydruk1"), [] { PrintReview(); });
    RegisterAction(QStringLiteral("Eksportujdopliku1"), [] { ExportReview(); });
}
