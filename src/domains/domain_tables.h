// What the tables of the measurement domains share: the workplace record's head and description
// fields, and the shape of a first-level table (linked to the scope line) and of a lower level.
#pragma once

#include "kit/db/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace domains {

// NumerRec, NrZleceniaZakr, DataBadan and DataObliczen with their messages; the dates shown
// dd.mm.yyyy, and typed through the dotted mask where the domain has one.
QList<kit::db::FieldDef> workplaceHead(bool dateMask = false);

// One descriptive field of a workplace record by its name (ProcesyPracy, Narzedzia,
// OpisPomieszczenia, OchronyOsobiste, OchronyZbiorowe, OpisOdziezy, SystemPracy,
// CzasTrwaniaDniaRob, LiczebnoscSkladGrupy, WarunkiBadan), with the size every domain gives it.
kit::db::FieldDef descriptionField(const QString& name);
QList<kit::db::FieldDef> descriptionFields(const QStringList& names);

// The required place of the measurements; its caption differs between domains.
kit::db::FieldDef measurementPlaceField(const QString& caption = QStringLiteral("Miejsce pomiarów"));
kit::db::FieldDef workplaceField();

// The head, place, workplace and the usual description, OpisOdziezy after OchronyZbiorowe for the
// thermal domains.
QList<kit::db::FieldDef> workplaceRecord(bool withClothing = false, bool dateMask = false);

// Floating-point fields, all without a display format of their own.
QList<kit::db::FieldDef> numbers(const QStringList& names);

// A first-level table: the fields as given (head first), with the index ZlecenieZakres.
kit::db::TableDef firstLevel(const QString& name, const QList<kit::db::FieldDef>& fields);

// A lower level: NumerRec, the link to its parent, then its own fields; the link's index.
kit::db::TableDef lowerLevel(const QString& name, const QString& linkField, const QString& indexName,
                             const QList<kit::db::FieldDef>& own);

}  // namespace domains
