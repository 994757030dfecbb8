// Stand-in table fragments that record their name, table number and row number, so that a test
// reads the results tables as the sequence of fragments written: the frame around them, the
// settings a domain's tables follow and the run of the dispatcher.
#pragma once

#include "kit/forms/dialogs.h"
#include "report/report_builder.h"
#include "support/fixture_lab.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace testsupport {

// The fragment of these lines (CR LF) in the folder's SZABLONY.
void writeFragment(const ProgramFolder& folder, const QString& name, const QStringList& lines);

// The page breaks, the opening and the last page (it shows "<TABEL>") as stand-ins, and every
// optional part of the report switched off.
void writeReportFrame(DataModuleFixture& f);

// A field of a domain's row of the report settings (its layout code, its orientation).
void setDomainSetting(kit::db::Database& db, const QString& code, const QString& fieldName, const QVariant& val);

// The stand-ins a document holds (its lines beginning with "#"), in order, without the "#".
QStringList standIns(const QStringList& document);

// What the domain table tests share: the fixture laboratory, answered dialogs and the run of the
// dispatcher over stand-in fragments. A test adds its order and its stand-ins in SetUp.
class StandInTablesTest : public ::testing::Test {
protected:
    void TearDown() override;
    void setting(const char* code, const char* fieldName, const QVariant& val);
    // The results tables run once: the stand-ins written, the table count into `liczbaTabel`.
    QStringList tables();
    // `fragment` made of the one line "#V " + `line`: the lines it writes, without their mark.
    QStringList wypelnione(const QString& fragment, const QString& line);

    DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    report::ProgressRows progressAt;
    int liczbaTabel = -1;
};

}  // namespace testsupport
