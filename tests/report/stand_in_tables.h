// Stand-in table fragments that record their name, table number and row number, so that a test
// reads the results tables as the sequence of fragments written: the frame around them, the
// settings a domain's tables follow and the run of the dispatcher.
#pragma once

#include "support/fixture_lab.h"

#include <QStringList>
#include <QVariant>

namespace testsupport {

// The fragment of these lines (CR LF) in the folder's SZABLONY.
void writeFragment(const ProgramFolder& folder, const QString& name, const QStringList& lines);

// The page breaks, the opening and the last page (it shows "<TABEL>") as stand-ins, and every
// optional part of the report switched off.
void writeReportFrame(DataModuleFixture& f);

// A field of a domain's row of the report settings (its layout code, its orientation).
void setDomainSetting(kit::db::Database& db, const QString& kod, const QString& pole, const QVariant& wartosc);

// The stand-ins a document holds (its lines beginning with "#"), in order, without the "#".
QStringList standIns(const QStringList& document);

}  // namespace testsupport
