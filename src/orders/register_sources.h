// What the clients due for re-testing, the equipment work register and the samples register read
// of each domain, as the domain's module registers it: its workplace table with the multiples of
// a limit value and their bands, the workplace table whose dates the work of the equipment takes,
// and the tables its samples are recorded in.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orders {

struct RetestingBlock {
    QString table;            // "HALZLEC"
    QStringList multiples;    // none: due a year after the test, whatever it found
    double twoYearsFrom = 0;  // the lowest multiple due two years after the test
    // The block's place in the list's union, lowest first.
    int place = 0;
};

struct DomainRetesting {
    QString code;  // "HS"
    RetestingBlock block;
};

// A table in which samples are recorded, and the way up from a sample to its workplace record.
struct SampleSource {
    QString samples;      // the sample table
    QString number;       // its sample number
    QString time;         // its sampling time; empty: the number 0 (control samples)
    QString activities;   // the activity row between sample and workplace; empty for none
    QString toActivity;   // the sample's link to the activity row
    QString workplaces;   // the workplace table
    QString toWorkplace;  // the link (of the activity row, else of the sample) to the workplace
    bool chemical = false;
};

// A domain's samples: its tables in the order they are united, and their place among the
// domains', lowest first.
struct DomainSamples {
    QList<SampleSource> sources;
    int place = 0;
};

// A code registered twice in one of them since the last clear is an error naming it; the same
// place keeps the order of registration.
void registerRetesting(const QString& code, const RetestingBlock& block);
void registerEquipmentWorkplaces(const QString& code, const QString& table, int place);
void registerSampleSources(const QString& code, const DomainSamples& samples);
// Forgets them all, so that the start-up can run again.
void clearRegisterSources();

// The blocks of the re-testing list by their places.
QList<DomainRetesting> retestingBlocks();
// The workplace tables in the order of the equipment work register's union.
QStringList equipmentWorkplaceTables();
// The sample tables in the order of the samples register's union.
QList<SampleSource> sampleSources();

}  // namespace orders
