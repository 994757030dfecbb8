/*
 * Assembles the field lists and table shapes that the domains' tables have in common.
 * workplaceRecord joins the head, the place, the workplace and the description fields in that
 * order. firstLevel and lowerLevel then wrap a field list into a table indexed by its link to the
 * parent.
 */
#include "domains/domain_tables.h"

#include "core/table_builders.h"

#include <stdexcept>

namespace domains {

using namespace kit::db;
using namespace core::tabledef;

QList<FieldDef> workplaceHead(bool dateMask)
{
    return {
        key(),
        link(QStringLiteral("NrZleceniaZakr")),
        notNull(shownDate(QStringLiteral("DataBadan"), dateMask), QStringLiteral("Data badań")),
        notNull(shownDate(QStringLiteral("DataObliczen"), dateMask), QStringLiteral("Data obliczeń")),
    };
}

FieldDef descriptionField(const QString& name)
{
    static const QList<std::pair<QString, int>> sizes{
        {QStringLiteral("ProcesyPracy"), 255},        {QStringLiteral("Narzedzia"), 255},
        {QStringLiteral("OpisPomieszczenia"), 255},   {QStringLiteral("OchronyOsobiste"), 64},
        {QStringLiteral("OchronyZbiorowe"), 255},     {QStringLiteral("OpisOdziezy"), 255},
        {QStringLiteral("SystemPracy"), 64},          {QStringLiteral("LiczebnoscSkladGrupy"), 255},
        {QStringLiteral("WarunkiBadan"), 128},
    };
    // Working time is a whole number and has no text size, so it is answered before the search
    // through the sizes.
    if (name == QLatin1String("CzasTrwaniaDniaRob"))
        return integer(name);
    for (const auto& [field, size] : sizes)
        if (field == name)
            return text(name, size);
    // A misspelt name stops the table's definition here instead of yielding a field of arbitrary
    // size.
    throw std::invalid_argument("unknown workplace description field: " + name.toStdString());
}

QList<FieldDef> descriptionFields(const QStringList& names) { return fieldsOf(names, descriptionField); }

FieldDef measurementPlaceField(const QString& caption)
{
    return notNull(text(QStringLiteral("MiejscePomiarow"), 64), caption);
}

FieldDef workplaceField() { return notNull(text(QStringLiteral("Stanowisko"), 64), QStringLiteral("Stanowisko")); }

QList<FieldDef> workplaceRecord(bool withClothing, bool dateMask)
{
    QStringList names{QStringLiteral("ProcesyPracy"),    QStringLiteral("Narzedzia"),
                      QStringLiteral("OpisPomieszczenia"), QStringLiteral("OchronyOsobiste"),
                      QStringLiteral("OchronyZbiorowe")};
    // The names are gathered in steps so that OpisOdziezy falls between OchronyZbiorowe and
    // SystemPracy: nine names without it, ten with it.
    if (withClothing)
        names << QStringLiteral("OpisOdziezy");
    names << QStringLiteral("SystemPracy") << QStringLiteral("CzasTrwaniaDniaRob")
          << QStringLiteral("LiczebnoscSkladGrupy") << QStringLiteral("WarunkiBadan");
    QList<FieldDef> fields = workplaceHead(dateMask);
    fields << measurementPlaceField() << workplaceField();
    fields += descriptionFields(names);
    return fields;
}

QList<FieldDef> numbers(const QStringList& names) { return fieldsOf(names, kit::db::number); }

TableDef firstLevel(const QString& name, const QList<FieldDef>& fields)
{
    // No key or link is added here: `fields` must already hold NrZleceniaZakr, which the index
    // refers to, as a list begun with workplaceHead does.
    return {name, fields, {index(QStringLiteral("ZlecenieZakres"), {QStringLiteral("NrZleceniaZakr")})}};
}

TableDef lowerLevel(const QString& name, const QString& linkField, const QString& indexName, const QList<FieldDef>& own)
{
    // The key and the link are put in front here, so `own` must not repeat them. The same link
    // field carries the index.
    QList<FieldDef> fields{key(), link(linkField)};
    fields += own;
    return {name, fields, {index(indexName, {linkField})}};
}

}  // namespace domains
