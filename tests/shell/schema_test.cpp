// The declarations of every table checked against what the system's tables must hold: the data
// module's tables, keys, links with their indexes, field orders that the exchange files follow,
// and well-formed sizes, formats, masks and constraints.
#include "shell/schema.h"

#include "core/domain_datasets.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using kit::db::FieldDef;
using kit::db::FieldType;
using kit::db::TableDef;

namespace {

// Throws instead of returning null, so callers can go straight on to the fields. googletest
// reports the exception as a failure of the running test and goes on with the next one.
const TableDef& mustFind(const QString& name)
{
    const TableDef* t = tableDef(name);
    if (!t)
        throw std::runtime_error("no table " + name.toStdString());
    return *t;
}

// Positions count from 0, so a key in front has position 0 and the link behind it position 1.
// Letter case is ignored; -1 means the table has no such field.
int fieldPosition(const TableDef& t, const QString& field)
{
    for (int i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Folds names before they go into a set or hash, where the look-up would otherwise tell apart
// names that differ in case alone.
QString upper(const QString& s) { return s.toUpper(); }

// The tables of the central data module, each once (METODYBADLAB serves two of its datasets).
const QStringList dataModuleTables{
    "KLIENT", "ZLECENIE", "ZAKRESZLECENIA", "O_SPOSOBZGLOSZENIA", "PERSONELZLEC", "WYPZLEC", "METODYBADLAB",
    "O_NDSNDN", "NORMY", "O_PODSTAWANDS", "PODWYKONAWCY", "O_METODAPOBPR", "LABORATORIUM", "PERSONEL",
    "WYPOSAZENIE", "USTAWIENIA", "HALZLEC", "HALWYNIKI", "HALWYNWIDMO", "HALWIKZLEC", "HALWIKWYNIKI",
    "HALWIKWYNWIDMO", "HALSRZLEC", "HALSRZRODLO", "HALSRPPOM", "HALSRDWYNIKI", "HALSRNWYNIKI", "DRGOGZLEC",
    "DRGOGWYNIKI", "DRGMIZLEC", "DRGMIWYNIKI", "OSWZLEC", "OSWWYNIKI", "OSWEWZLEC", "OPREWAK", "OSWEWWYNIKI",
    "OSWEWPUNKT", "PYLDIZLEC", "PYLDIWYNIKI", "PYLDIKON", "PYLSTZLEC", "PYLSTWYNIKI", "PYLSTCMAS", "PYLSTRMAS",
    "PYLWLZLEC", "PYLWLCWYNIKI", "PYLWLRWYNIKI", "PYLWLKON", "CHEMDIZLEC", "CHEMDIWYNIKI", "CHEMDICHWYNIKI",
    "CHEMTOKZLEC", "CHEMTOKWYNIKI", "CHEMTOKCHWYNIKI", "CHEMSTZLEC", "CHEMSTWYNIKI", "CHEMSTCHWYNIKI",
    "CHEMSTMAS", "CHEMSTCHMAS", "CLOZLEC", "CLOWYNIKI", "WYDWPZLEC", "WYDWPWYNIKI", "WYDMTZLEC", "WYDMTWYNIKI",
    "MIKGOZLEC", "MIKGOWYNIKI", "MIKUMZLEC", "MIKUMWYNIKI", "MIKZIZLEC", "MIKZIWYNIKI",
};

// Tables that the windows, queries and reports open besides those of the data module.
const QStringList otherTables{
    "NORMYMETODY", "PERSONELMETODY", "PODSTNDSMETODY", "WYPDLAMETODY", "ZAKRMETODY", "NIEPEWNOSCI_A",
    "NIEPEWNOSCI_B", "NIEPEWNOSCI_C", "WZORCOWANIA", "SPROKRESOWE", "KONSERWACJA", "USTAWIENIAEtykieta",
    "O_OSWIETLENIE_TAB", "O_OSWIETLENIE_POLE", "O_CLOW", "RaportOgolne", "RaportCialo", "RaportCialoB",
    "RaportMetody",
};

// Tables described without a key: they get the layer's hidden one and nothing links to them.
const QSet<QString> keylessTables{
    "USTAWIENIA", "NIEPEWNOSCI_A", "NIEPEWNOSCI_B", "NIEPEWNOSCI_C", "O_NDSNDN", "PODWYKONAWCY",
    "O_METODAPOBPR", "O_SPOSOBZGLOSZENIA", "O_CLOW", "O_OSWIETLENIE_POLE",
};

// Three checks work together: no name occurs twice, each expected name is present, and the totals
// agree. The last one points to a surplus table only while the first two hold. With 71 and 19
// expected names the schema must have 90 tables.
TEST(Schema, holdsEveryTableOfTheSystemExactlyOnce)
{
    // Counts occurrences instead of collecting names in a set, because a set would silently merge
    // the duplicates looked for.
    QHash<QString, int> seen;
    for (const auto& t : allTables())
        ++seen[upper(t.name)];
    for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    }

    QStringList expected = dataModuleTables + otherTables;
    // Watches the list itself: a name removed both from the list and from the schema would pass
    // all the other checks.
    EXPECT_EQ(dataModuleTables.size(), 71);
    for (const auto& name : expected) {
        EXPECT_TRUE(seen.contains(upper(name))) << "missing " << name.toStdString();
    }
    EXPECT_EQ(seen.size(), expected.size()) << "a table that no part of the system names";
    // A new version number fails here until this line is changed with it.
    EXPECT_EQ(schemaVersion(), 3);
    EXPECT_EQ(programSchema().tables.size(), allTables().size());
    // These are pointers, so equality means that both spellings lead to the same stored definition
    // and not to two equal copies.
    EXPECT_EQ(tableDef("halzlec"), tableDef("HALZLEC"));
    EXPECT_EQ(tableDef("NOSUCHTABLE"), nullptr);
}

TEST(Schema, numerRecIsTheFirstFieldAndTheOnlyAutoincrement)
{
    for (const auto& t : allTables()) {
        SCOPED_TRACE(t.name.toStdString());
        // Each comparison below adds 1 when true and 0 when false, which makes this the number of
        // autoincrement fields.
        int autoIncs = 0;
        for (const auto& f : t.fields)
            autoIncs += f.type == FieldType::AutoInc;
        // This look-up heeds letter case, so the set must spell the names exactly as declared. A
        // keyless table missing from it would fall through to the strict checks below.
        if (keylessTables.contains(t.name)) {
            EXPECT_EQ(fieldPosition(t, "NumerRec"), -1);
            EXPECT_EQ(autoIncs, 0);
            continue;
        }
        // Stops the test here, because first() must not be called on an empty list.
        ASSERT_FALSE(t.fields.isEmpty());
        EXPECT_EQ(t.fields.first().name, QStringLiteral("NumerRec"));
        EXPECT_EQ(t.fields.first().type, FieldType::AutoInc);
        EXPECT_EQ(autoIncs, 1);
    }
}

// One row states where a link stands, which index begins with it and whether it must be filled.
// These are separate claims: NrMetody in NIEPEWNOSCI_A has an index but is not in second place,
// NumerWyp in WZORCOWANIA is in second place but has no index, and NrWyposazenia in WYPZLEC has
// neither.
struct Link {
    const char* table;
    const char* field;
    const char* index;  // "" where the system names no index for it
    // False leaves the position unchecked; it does not demand a different place.
    bool second;        // the link stands right after the key
    // Compared in both directions, so a link marked false here fails as soon as the schema
    // requires it.
    bool required;
};

// Links named by the data module and the owning modules; every one holds a parent's NumerRec.
const Link links[] = {
    {"ZLECENIE", "NrKlienta", "NrKlienta", true, true},
    {"ZAKRESZLECENIA", "NrZlecenia", "Zlecenie", true, true},
    {"ZAKRESZLECENIA", "NrMetody", "", false, true},
    {"PERSONELZLEC", "NrZlecZakr", "ZlecenieZakres", true, true},
    {"WYPZLEC", "NrZlecZakr", "ZlecenieZakres", true, true},
    {"WYPZLEC", "NrWyposazenia", "", false, true},
    {"NORMYMETODY", "NrMetody", "Metoda", true, true},
    {"NORMYMETODY", "NrNormy", "", false, false},
    {"PERSONELMETODY", "NrMetody", "Metoda", true, true},
    {"PERSONELMETODY", "NrPersonelu", "", false, true},
    {"PODSTNDSMETODY", "NrMetody", "Metoda", true, true},
    {"PODSTNDSMETODY", "NrPodstawy", "", false, false},
    {"WYPDLAMETODY", "NrMetody", "Metoda", true, true},
    {"WYPDLAMETODY", "NrWyposazenia", "", false, true},
    {"ZAKRMETODY", "NrMetody", "Metoda", true, true},
    {"NIEPEWNOSCI_A", "NrMetody", "NumerMetody", false, true},
    {"NIEPEWNOSCI_B", "NrMetody", "NumerMetody", false, true},
    {"NIEPEWNOSCI_C", "NrMetody", "NumerMetody", false, true},
    {"WZORCOWANIA", "NumerWyp", "", true, false},
    {"SPROKRESOWE", "NumerWyp", "", true, false},
    {"KONSERWACJA", "NumerWyp", "", true, false},
    {"O_OSWIETLENIE_POLE", "NumerTAB", "NumerTAB", false, false},
    {"HALZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"HALWYNIKI", "NrHalZlec", "HalasZlecenie", true, true},
    {"HALWYNWIDMO", "NrHalWyniki", "HalasWyniki", true, true},
    {"HALWIKZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"HALWIKWYNIKI", "NrHalWikZlec", "HalasWikZlecenie", true, true},
    {"HALWIKWYNWIDMO", "NrHalWikWyniki", "HalasWikWyniki", true, true},
    {"HALSRZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"HALSRZRODLO", "NrHalSrZlec", "HalSrZlecenie", true, true},
    {"HALSRPPOM", "NrHalSrZlec", "HalSrZlecenie", true, true},
    {"HALSRDWYNIKI", "NrHalPPom", "NumerPunktu", true, true},
    {"HALSRNWYNIKI", "NrHalPPom", "NumerPunktu", true, true},
    {"DRGOGZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"DRGOGWYNIKI", "NrDrgOgZlec", "DrgOgZlecenie", true, true},
    {"DRGMIZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"DRGMIWYNIKI", "NrDrgMiZlec", "DrgMiZlecenie", true, true},
    {"OSWZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"OSWWYNIKI", "NrOswZlec", "OswZlecenie", true, true},
    {"OSWEWZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"OPREWAK", "NrOswZlec", "OswEwZlecenie", true, true},
    {"OSWEWWYNIKI", "NrOswZlec", "OswEwZlecenie", true, true},
    {"OSWEWPUNKT", "NrOswStrefa", "NrOswEwWyniki", true, true},
    {"PYLDIZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"PYLDIWYNIKI", "NrPylDsZlec", "PylDsZlecenie", true, true},
    {"PYLDIKON", "NrPylDsZlec", "PylDsZlec", true, true},
    {"PYLSTZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"PYLSTWYNIKI", "NrPylStZlec", "PylStZlecenie", true, true},
    {"PYLSTCMAS", "NrPylStWyniki", "PylStWyniki", true, true},
    {"PYLSTRMAS", "NrPylStWyniki", "PylStWyniki", true, true},
    {"PYLWLZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"PYLWLCWYNIKI", "NrPylDsZlec", "PylDsZlecenie", true, true},
    {"PYLWLRWYNIKI", "NrPylDsZlec", "PylDsZlecenie", true, true},
    {"PYLWLKON", "NrPylDsZlec", "PylDsZlec", true, true},
    {"CHEMDIZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"CHEMDIWYNIKI", "NrChemDiZlec", "ChemDiZlecenie", true, true},
    {"CHEMDICHWYNIKI", "NrChemDiZlec", "ChemDiZlecenie", true, true},
    {"CHEMTOKZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"CHEMTOKWYNIKI", "NrChemToZlec", "ChemToZlecenie", true, true},
    {"CHEMTOKCHWYNIKI", "NrChemToZlec", "ChemToZlecenie", true, true},
    {"CHEMSTZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"CHEMSTWYNIKI", "NrChemStZlec", "ChemStZlecenie", true, true},
    {"CHEMSTCHWYNIKI", "NrChemStZlec", "ChemStZlecenie", true, true},
    {"CHEMSTMAS", "NrChemStWyniki", "ChemStWyniki", true, true},
    {"CHEMSTCHMAS", "NrChemStChWyniki", "ChemStWyniki", true, true},
    {"CLOZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"CLOWYNIKI", "NrCloZlec", "CloZlecenie", true, true},
    {"WYDWPZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"WYDWPWYNIKI", "NrWydWPZlec", "WydWPZlecenie", true, true},
    {"WYDMTZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"WYDMTWYNIKI", "NrWydMTZlec", "WydMTZlecenie", true, true},
    {"MIKGOZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"MIKGOWYNIKI", "NrMGZlec", "MikGoZlecenie", true, true},
    {"MIKUMZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"MIKUMWYNIKI", "NrMUZlec", "MikUmZlecenie", true, true},
    {"MIKZIZLEC", "NrZleceniaZakr", "ZlecenieZakres", true, true},
    {"MIKZIWYNIKI", "NrMZZlec", "MikZiZlecenie", true, true},
};

// Holds no state of its own; it gives the links their own suite, so each row is run and reported
// as a separate test.
class LinkField : public testing::TestWithParam<Link> {};

TEST_P(LinkField, isAnIntegerWithItsIndex)
{
    const Link& l = GetParam();
    const TableDef& t = mustFind(l.table);
    // The position is used as a subscript right after the check, and -1 would reach outside the
    // list.
    const int pos = fieldPosition(t, l.field);
    ASSERT_GE(pos, 0) << l.field;
    const FieldDef& f = t.fields[pos];
    EXPECT_EQ(f.type, FieldType::Integer);
    EXPECT_EQ(f.required, l.required);
    // Place matters for tables that travel in exchange files: the import passes over the first two
    // entries of a record as key and link, so an ordinary field in second place would be lost.
    if (l.second) {
        EXPECT_EQ(pos, 1);
    }
    // Looks at the first character, which is the terminating zero for an empty name, so rows
    // without an index end here.
    if (*l.index) {
        const auto it = std::find_if(t.indexes.cbegin(), t.indexes.cend(),
                                     [&](const auto& i) { return i.name == QLatin1String(l.index); });
        // The end iterator must not be dereferenced, so the test stops when the index is missing.
        ASSERT_NE(it, t.indexes.cend()) << "index " << l.index;
        ASSERT_FALSE(it->fields.isEmpty());
        // Only the leading field is compared. An index may continue with further fields and still
        // serve a search by the link.
        EXPECT_EQ(it->fields.first(), QLatin1String(l.field));
    }
}

// The table alone would not be unique, since ZAKRESZLECENIA and others have two rows. Joined with
// the field it gives names such as ZAKRESZLECENIA_NrMetody.
INSTANTIATE_TEST_SUITE_P(Schema, LinkField, testing::ValuesIn(links), [](const auto& info) {
    return std::string(info.param.table) + "_" + info.param.field;
});

// Walks through every field and index of the schema. The nested traces add the table and the field
// or index to each failure, which the bare comparisons would not show.
TEST(Schema, namesSizesFormatsAndConstraintsAreWellFormed)
{
    // Hash signs, then zeros, then an optional decimal part in the opposite order: "#0.0##" and
    // "0.00" match, "0#" does not. As each part may be missing, a lone "." matches too, which is
    // why a placeholder is demanded separately below.
    static const QRegularExpression numberFormat(QStringLiteral("^#*0*(\\.0*#*)?$"));
    // Day, month and year groups joined by slashes, in whatever order: "dd/mm/yyyy" and "yyyy"
    // match, while "dd.mm.yyyy" and "yyy" do not.
    static const QRegularExpression dateFormat(QStringLiteral("^(dd?|mm?|yy|yyyy)(/(dd?|mm?|yy|yyyy))*$"));
    // Spaces, hyphens and Polish letters other than the small ó are refused in field names.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_()ó]+$"));
    for (const auto& t : allTables()) {
        SCOPED_TRACE(t.name.toStdString());
        QSet<QString> fieldNames;
        for (const auto& f : t.fields) {
            SCOPED_TRACE(f.name.toStdString());
            EXPECT_TRUE(name.match(f.name).hasMatch());
            // Two names that differ in case alone count as the same field, because fieldPosition()
            // would never reach the second of them.
            EXPECT_FALSE(fieldNames.contains(upper(f.name))) << "field twice";
            fieldNames.insert(upper(f.name));

            // A size belongs to text fields and lies between 1 and 255. Every other type, memo
            // included, has to leave it at 0.
            if (f.type == FieldType::Text) {
                EXPECT_TRUE(f.size >= 1 && f.size <= 255) << f.size;
            }
            else {
                EXPECT_EQ(f.size, 0);
            }

            if (!f.displayFormat.isEmpty()) {
                // Time fields belong to neither group, so a display format on one of them fails,
                // just as on text or logical fields.
                const bool numeric = f.type == FieldType::Float || f.type == FieldType::Integer;
                const bool dated = f.type == FieldType::Date || f.type == FieldType::DateTime;
                EXPECT_TRUE(numeric || dated);
                const auto& pattern = numeric ? numberFormat : dateFormat;
                EXPECT_TRUE(pattern.match(f.displayFormat).hasMatch()) << f.displayFormat.toStdString();
                // Needed because the number pattern lets "." pass, a format with no digit to show.
                EXPECT_TRUE(f.displayFormat.contains(QRegularExpression(QStringLiteral("[0#dmy]"))));
            }
            // A mask is accepted in one form only and together with one display format, so that
            // the digits typed into 99/99/9999 line up with the date shown as dd/mm/yyyy.
            if (!f.editMask.isEmpty()) {
                EXPECT_EQ(f.type, FieldType::Date);
                EXPECT_EQ(f.editMask, QStringLiteral("!99/99/9999;1;_"));
                EXPECT_EQ(f.displayFormat, QStringLiteral("dd/mm/yyyy"));
            }
            // Limits come in pairs and with a message. Both are tested for presence before they
            // are compared, so a field with a single limit fails cleanly instead of reading the
            // absent one. Equal limits are allowed.
            if (f.minValue || f.maxValue) {
                EXPECT_TRUE(f.type == FieldType::Float || f.type == FieldType::Integer);
                EXPECT_TRUE(f.minValue && f.maxValue && *f.minValue <= *f.maxValue);
                EXPECT_FALSE(f.constraintMessage.isEmpty());
            } else {
                EXPECT_TRUE(f.constraintMessage.isEmpty());
            }
            // Holds in one direction: a message needs a required field, but a required field may
            // do without a message.
            if (!f.requiredMessage.isEmpty()) {
                EXPECT_TRUE(f.required);
            }
            // The database supplies this value on insertion, so demanding it beforehand would stop
            // every new record.
            if (f.type == FieldType::AutoInc) {
                EXPECT_FALSE(f.required);
            }
        }

        // Declared inside the table loop, so index names must be unique within one table only.
        // ZlecenieZakres, for one, recurs in many tables.
        QSet<QString> indexNames;
        for (const auto& i : t.indexes) {
            SCOPED_TRACE(i.name.toStdString());
            EXPECT_FALSE(i.name.isEmpty());
            EXPECT_FALSE(indexNames.contains(upper(i.name))) << "index name twice";
            indexNames.insert(upper(i.name));
            ASSERT_FALSE(i.fields.isEmpty());
            QSet<QString> inIndex;
            for (const auto& field : i.fields) {
                // An index may name only fields of its own table, and the check after this one
                // refuses a field listed twice.
                EXPECT_GE(fieldPosition(t, field), 0) << field.toStdString();
                EXPECT_FALSE(inIndex.contains(upper(field)));
                inIndex.insert(upper(field));
            }
        }
    }
}

// Holds the complete list and not just its beginning, so inserting, dropping, renaming or moving a
// field is noticed.
struct FieldOrder {
    const char* table;
    QStringList fields;  // every field, in table order
};

// Tables kept in a stored order the exchange files write their fields in.
const FieldOrder orders[] = {
    {"HALWIKZLEC",
     {"NumerRec", "NrZleceniaZakr", "DataBadan", "DataObliczen", "MiejscePomiarow", "Stanowisko", "ProcesyPracy",
      "Narzedzia", "OpisPomieszczenia", "OchronyOsobiste", "OchronyZbiorowe", "SystemPracy", "CzasTrwaniaDniaRob",
      "LiczebnoscSkladGrupy", "WarunkiBadan", "LMaks", "LCPIK", "LEX8h", "KLMaks", "KLCPIK", "KLEX8h", "ULMaks",
      "ULCPIK", "ULEX8h", "LAEQTe", "ULAEQTe", "Te"}},
    {"DRGMIZLEC",
     {"NumerRec", "NrZleceniaZakr", "DataBadan", "DataObliczen", "MiejscePomiarow", "Stanowisko", "ProcesyPracy",
      "Narzedzia", "OpisPomieszczenia", "OchronyOsobiste", "OchronyZbiorowe", "SystemPracy", "CzasTrwaniaDniaRob",
      "LiczebnoscSkladGrupy", "WarunkiBadan", "A8hRp", "KA8hRp", "UA8hRp", "A30mRp", "KA30mRp", "UA30mRp", "TeRp",
      "A8hRl", "KA8hRl", "UA8hRl", "A30mRl", "KA30mRl", "UA30mRl", "TeRl"}},
    {"DRGMIWYNIKI",
     {"NumerRec", "NrDrgMiZlec", "OpisCzynnosci", "LoklaizacjaRp", "LokalizacjaRl", "CzasEksp", "AxRp", "AyRp",
      "AzRp", "AxSrRp", "AySrRp", "AzSrRp", "AvRp", "UdzAvRp", "AxRl", "AyRl", "AzRl", "AxSrRl", "AySrRl", "AzSrRl",
      "AvRl", "UdzAvRl"}},
    {"OSWZLEC",
     {"NumerRec", "NrZleceniaZakr", "DataBadan", "DataObliczen", "MiejscePomiarow", "OpisPomieszczenia",
      "OswietlenieOg", "WskaznikRa", "OswietlenieMi", "ProcesyPracy", "SystemPracy", "WarunkiBadan"}},
    {"OSWWYNIKI",
     {"NumerRec", "NrOswZlec", "Strefa", "RodzajOsw", "Natezenie", "NormaTyt", "Okreslenie", "NormaE", "NormaU",
      "SrednieE", "USrednie", "Rownomiernosc", "URownomiernosc"}},
    {"WYDMTZLEC",
     {"NumerRec", "NrZleceniaZakr", "DataBadan", "DataObliczen", "MiejscePomiarow", "Stanowisko", "ProcesyPracy",
      "Narzedzia", "OpisPomieszczenia", "SystemPracy", "LiczebnoscSkladGrupy", "Wiek", "Masa", "Wzrost", "Plec",
      "CzasTrwaniaDniaRob", "WarunkiBadan", "MNWm", "UMNWm", "MNJ", "UMNJ", "MNCal", "UMNCal", "MBWm", "UMBWm",
      "MBJ", "UMBJ", "MBCal", "UMBCal", "Klasa", "CzasPracy"}},
    {"PYLSTWYNIKI",
     {"NumerRec", "NrPylStZlec", "OpisCzynnosci", "CzasNarazeniaC", "XgC", "GGC", "DGC", "CzasNarazeniaR", "XgR",
      "DGR", "GGR"}},
};

// Gives each stored order its own test, so that one changed table does not hide another.
class StoredOrder : public testing::TestWithParam<FieldOrder> {};

TEST_P(StoredOrder, keepsTheFieldsInTheExchangeOrder)
{
    const TableDef& t = mustFind(GetParam().table);
    QStringList actual;
    for (const auto& f : t.fields)
        actual << f.name;
    // The comparison covers length, order and letter case, unlike the look-ups by name elsewhere,
    // which ignore case.
    EXPECT_EQ(actual, GetParam().fields);
}

// Each table occurs once in the list, so its name is enough to keep the test names apart.
INSTANTIATE_TEST_SUITE_P(Schema, StoredOrder, testing::ValuesIn(orders),
                         [](const auto& info) { return std::string(info.param.table); });

// A weaker promise than a full order: a lost or added field is noticed, a renamed or moved one is
// not.
struct FieldCount {
    const char* table;
    // Compared with the whole field list, so key and link are included: the 6 of PYLDIKON are
    // these two and four further fields.
    int count;
};

// Tables whose fields the system numbers or counts.
const FieldCount counts[] = {
    {"PYLDIZLEC", 34},   {"PYLDIWYNIKI", 13}, {"PYLDIKON", 6},     {"PYLSTZLEC", 35},    {"PYLSTCMAS", 7},
    {"PYLSTRMAS", 7},    {"PYLWLZLEC", 32},   {"PYLWLCWYNIKI", 8}, {"PYLWLRWYNIKI", 7},  {"PYLWLKON", 6},
    {"MIKGOZLEC", 27},   {"MIKGOWYNIKI", 21}, {"MIKUMZLEC", 27},   {"MIKUMWYNIKI", 30},  {"USTAWIENIAEtykieta", 62},
    {"HALZLEC", 27},     {"HALWYNWIDMO", 12}, {"METODYBADLAB", 37}, {"WYPOSAZENIE", 21}, {"WZORCOWANIA", 8},
};

TEST(Schema, numberedTablesHoldEveryField)
{
    for (const auto& c : counts) {
        // A wrong count lets the loop go on to the other tables, whereas a missing table throws
        // and ends the test at that row.
        EXPECT_EQ(mustFind(c.table).fields.size(), c.count) << c.table;
    }
}

TEST(Schema, requiredRulesCarryTheirMessages)
{
    // Spot checks where the wording differs from the usual form or the rule is easy to lose.
    struct Rule {
        const char* table;
        const char* field;
        // Compared to the letter, spaces included. The two TaB rows show why: MIKGOWYNIKI has a
        // space before the closing quote and MIKUMWYNIKI has none.
        const char* message;
    };
    const Rule rules[] = {
        {"KLIENT", "NazwaSkrocona", "Pole \"nazwa krótka \" nie może pozostać niewypełnione."},
        {"LABORATORIUM", "NazwaLaboratorium", "Pole nazwa laboratorium nie może pozostać niewypełnione."},
        {"HALSRZRODLO", "ZrudloHalasu", "Pole \"Źródło hałasu\" nie może pozostać niewypełnione "},
        {"CHEMDIWYNIKI", "MoC", "Pole \"Masa związku w próbce  [mg]\" nie może pozostać niewypełnione."},
        {"CHEMSTMAS", "CzasPob", "Pole \"Czas pobierania [min] \" nie może pozostać niewypełnione."},
        {"MIKGOZLEC", "Zaaklimatyzowana", "Pole \"Osoba zaaklimatyzowana\" nie może pozostać niewypełnione."},
        {"MIKUMWYNIKI", "TaB", "Pole \"Temperatura powietrza ta\" nie może pozostać niewypełnione."},
        {"MIKGOWYNIKI", "TaB", "Pole \"Temperatura powietrza ta \" nie może pozostać niewypełnione."},
        {"WYPOSAZENIE", "WloczonyDoEksp", "Pole \"Włączony do eksploatacji \" nie może pozostać niewypełnione."},
        {"SPROKRESOWE", "Sprawny", "Pole \"Stan\" nie może pozostać niewypełnione."},
    };
    for (const auto& r : rules) {
        const FieldDef* f = mustFind(r.table).field(r.field);
        // Stops before the two checks below, which would dereference a null pointer if the field
        // were missing.
        ASSERT_NE(f, nullptr) << r.table << "." << r.field;
        EXPECT_TRUE(f->required) << r.table << "." << r.field;
        // The expected texts contain Polish letters outside ASCII, so they are decoded as UTF-8
        // before the comparison.
        EXPECT_EQ(f->requiredMessage, QString::fromUtf8(r.message)) << r.table << "." << r.field;
    }
    // Readings of the second hand and the respirable sample may stay empty.
    EXPECT_FALSE(mustFind("DRGMIWYNIKI").field("AxRl")->required);
    // Without these two checks a schema that made every field required would still pass the table
    // of rules above.
    EXPECT_FALSE(mustFind("PYLDIWYNIKI").field("NrProbkiR")->required);
    // Logical fields stay three-valued: only the label's bold flags start as false.
    for (const auto& t : allTables())
        for (const auto& f : t.fields)
            if (f.defaultValue.isValid()) {
                // An invalid default means that none is declared and the field starts empty. Where
                // one exists, the table, the Bold ending and the value false must all fit. The
                // reverse is not tested: a Bold field without a default passes.
                EXPECT_TRUE(t.name == QLatin1String("USTAWIENIAEtykieta") && f.name.endsWith(QLatin1String("Bold")) &&
                            f.defaultValue == QVariant(false))
                    << t.name.toStdString() << "." << f.name.toStdString();
            }
}

}  // namespace

// Checks the foreign keys the program hands to the database, whereas the link table earlier
// describes fields and indexes. It compares the total, then tests each key for existing tables and
// fields of fitting types, and at last samples single links for parents and labels.
TEST(Schema, everyLinkOfTheDataModuleIsAForeignKeyOnTheParentsKey)
{
    const kit::db::Schema schema = programSchema();
    // The expected number follows the domain datasets, so a new domain level must bring its
    // foreign key with it. Two domains with three and two levels would call for 4 + 5 = 9 keys.
    int domainLevels = 0;
    for (const DomainDatasetGroup& d : DomainDatasets())
        domainLevels += int(d.Datasets.size());
    // The order chain's four links (order, scope line, its staff and equipment) and every domain level.
    EXPECT_EQ(schema.foreignKeys.size(), 4 + domainLevels);
    QSet<QString> seen;
    for (const kit::db::ForeignKeyDef& fk : schema.foreignKeys) {
        SCOPED_TRACE((fk.table + "." + fk.field).toStdString());
        // A table may have one foreign key at most. NrMetody in ZAKRESZLECENIA and NrWyposazenia
        // in WYPZLEC are therefore links without one, since the foreign keys of these tables lead
        // to the order and to the scope line.
        EXPECT_FALSE(seen.contains(fk.table.toUpper())) << "a table linked twice";
        seen.insert(fk.table.toUpper());
        const TableDef* child = tableDef(fk.table);
        const TableDef* parent = tableDef(fk.parentTable);
        // The pointers are tested in the order of their use: both tables first, then each field
        // just before its type is read.
        ASSERT_NE(child, nullptr);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(child->field(fk.field), nullptr);
        // The link is a plain integer while the parent's key is an autoincrement: the child stores
        // a number that the parent's table has handed out.
        EXPECT_EQ(child->field(fk.field)->type, FieldType::Integer);
        ASSERT_NE(parent->field(fk.parentField), nullptr);
        EXPECT_EQ(parent->field(fk.parentField)->type, FieldType::AutoInc);
        // A save under a parent another computer deleted names it as the user knows it.
        EXPECT_FALSE(fk.parentLabel.isEmpty());
    }
    // The table alone is enough to search by, because the loop above allows one foreign key for
    // each. This comparison heeds letter case. For an unknown table it returns an empty
    // definition, so the expectation that uses it fails and the remaining ones are still checked.
    auto link = [&](const char* table) {
        for (const kit::db::ForeignKeyDef& fk : schema.foreignKeys)
            if (fk.table == QLatin1String(table))
                return fk;
        return kit::db::ForeignKeyDef{};
    };
    EXPECT_EQ(link("ZLECENIE").field, "NrKlienta");
    EXPECT_EQ(link("ZLECENIE").parentLabel, "klient");
    EXPECT_EQ(link("ZAKRESZLECENIA").parentTable, "ZLECENIE");
    EXPECT_EQ(link("WYPZLEC").parentLabel, "pozycja zakresu zlecenia");
    EXPECT_EQ(link("HALZLEC").field, "NrZleceniaZakr");
    // A third-level table hangs from the result above it and not from the workplace or the scope
    // line.
    EXPECT_EQ(link("HALWYNWIDMO").parentTable, "HALWYNIKI");
    // The word for the level below the scope line depends on the domain: "stanowisko pracy" here,
    // but "pomieszczenie" for OSWWYNIKI. A single label for all domains would give the user the
    // wrong name.
    EXPECT_EQ(link("PYLDIWYNIKI").parentLabel, "stanowisko pracy");
    EXPECT_EQ(link("OSWEWPUNKT").parentLabel, "strefa");
    EXPECT_EQ(link("OSWWYNIKI").parentLabel, "pomieszczenie");
    EXPECT_EQ(link("PYLSTCMAS").parentLabel, "czynność zawodowa");
    EXPECT_EQ(link("HALSRDWYNIKI").parentLabel, "punkt pomiarowy");
}
