// The results exchange file without a database: its syntax, the walk of its workplace groups and
// the text forms of its values.
#include "core/exchange_file.h"
#include "kit/error.h"

#include <QDate>
#include <cstring>
#include <algorithm>
#include <QIODevice>
#include <gtest/gtest.h>

using exchange::Kind;
using exchange::Layout;

namespace {

// One input covers the reader's rules together: text before the first section is skipped, spaces
// around names and values are trimmed, names match in any case, and CR LF, LF and CR each end a
// line.
TEST(ExchangeFile, ReadsSectionsAndKeysAsTheSettingsFileReaderDoes)
{
    const QByteArray file = "junk before any section\r\n[METODA]\r\nDZIEDZINA=HS\r\n ZWIOZEK = \"hałas\" \r\n"
                            "[STANOWISKO1]\r\nNumerRec=4\r\nNazwa='  z odstępami  '\r\nnazwa=drugi raz\r\n; uwaga\r\n"
                            "bez znaku\r\nPusty=\r\n[metoda]\r\nDZIEDZINA=XX\r\n[WYNIKI1/1]\nA=1=2\rB=\"x'\r\n";
    // The source text is UTF-8, so the two Polish letters that occur are replaced by their single
    // Windows-1250 bytes before reading.
    const auto sections = exchange::readSections(QByteArray(file).replace("ł", "\xb3").replace("ę", "\xea"));
    ASSERT_EQ(sections.size(), 3);  // the repeated METODA is not read
    EXPECT_EQ(sections[0].name, "METODA");
    EXPECT_EQ(sections[0].value("dziedzina"), "HS");
    EXPECT_EQ(sections[0].value("ZWIOZEK"), "hałas");
    // NumerRec, Nazwa and Pusty remain. The second nazwa is a repeat, and the remark and the line
    // without an equals sign are no keys.
    ASSERT_EQ(sections[1].keys.size(), 3);
    // The matching quotes go, but the spaces they protected stay.
    EXPECT_EQ(sections[1].keys[1].second, "  z odstępami  ");
    EXPECT_EQ(sections[1].keys[2], qMakePair(QStringLiteral("Pusty"), QString()));
    // The first equals sign splits the line; later ones belong to the value.
    EXPECT_EQ(sections[2].value("A"), "1=2");
    // The quotes differ, so they are kept as part of the value.
    EXPECT_EQ(sections[2].value("B"), "\"x'");
    // A missing key reads the same as an empty one.
    EXPECT_EQ(sections[2].value("C"), "");
}

TEST(ExchangeFile, AUtf8FileIsReadAsUtf8AndAWindows1250OneAsWindows1250)
{
    const QByteArray utf8 = "[METODA]\r\nDZIEDZINA=HS\r\n[STANOWISKO1]\r\nStanowisko=Spawacz łukowy – ŻÓŁW\r\n";
    // The same text is read without and with a byte order mark; a mark left in place would keep
    // the first section from being recognised.
    for (const QByteArray& file : {utf8, "\xEF\xBB\xBF" + utf8}) {
        const auto sections = exchange::readSections(file);
        ASSERT_EQ(sections.size(), 2);
        EXPECT_EQ(sections[0].name, "METODA");
        EXPECT_EQ(sections[1].value("Stanowisko"), "Spawacz łukowy – ŻÓŁW");
    }
    EXPECT_TRUE(exchange::readsAsUtf8(utf8));
    const QByteArray cp1250 = "[STANOWISKO1]\r\nStanowisko=Spawacz \xb3ukowy \x96 \xaf\xd3\xa3W\r\n";
    EXPECT_FALSE(exchange::readsAsUtf8(cp1250));
    // Plain ASCII is the same in both encodings and is reported as not UTF-8.
    EXPECT_FALSE(exchange::readsAsUtf8("[METODA]\r\nDZIEDZINA=HS\r\n"));
    EXPECT_EQ(exchange::readSections(cp1250)[0].value("Stanowisko"), "Spawacz łukowy – ŻÓŁW");
}

TEST(ExchangeFile, ALineHoldingANulByteRefusesTheFileNamingTheLine)
{
    // The line number has to come out the same with each kind of line end, so CR LF must count
    // once. Counted twice, the bad line would be 7 and not 4.
    for (const QByteArray& ending : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        // The length is passed explicitly because QByteArray would otherwise stop at the NUL, and
        // the byte under test would never reach the file.
        const QByteArray file = "[METODA]" + ending + "DZIEDZINA=HS" + ending + "[STANOWISKO1]" + ending +
                                QByteArray("Stanowisko=Tok\0arz", 19) + ending + "Uwagi=x" + ending;
        try {
            exchange::readSections(file);
            ADD_FAILURE() << "a NUL byte was read";
        } catch (const kit::Error& e) {
            EXPECT_EQ(e.message(), "Plik wymiany jest uszkodzony: wiersz 4 zawiera znak o kodzie 0, którego nie może "
                                   "zawierać żadna wartość. Plik nie został zaimportowany.");
        }
    }
}

// A device that gives at most a few bytes a read, so that every line end, CR LF and UTF-8 letter
// falls across the pieces the reader takes.
class Trickle : public QIODevice {
public:
    // Opened unbuffered, since QIODevice would otherwise collect the small pieces in its own
    // buffer and hide the boundaries from the reader.
    explicit Trickle(QByteArray bytes, qint64 step) : bytes_(std::move(bytes)), step_(step) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    // A sequential device cannot be rewound, so the reader has to manage with one pass.
    bool isSequential() const override { return true; }

protected:
    // Hands out the smallest of what is asked for, the step and what is left. Ten bytes with a
    // step of 7 come as 7, then 3, then -1 for the end.
    qint64 readData(char* data, qint64 max) override
    {
        const qint64 n = std::min({max, step_, qint64(bytes_.size()) - at_});
        std::memcpy(data, bytes_.constData() + at_, size_t(std::max<qint64>(n, 0)));
        at_ += std::max<qint64>(n, 0);
        return n > 0 ? n : (at_ >= bytes_.size() ? -1 : 0);
    }
    // QIODevice requires this function; the device is read-only, so writing fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 step_;
    // Position of the next byte to give out; it only grows and stops at the size of bytes_.
    qint64 at_ = 0;
};

TEST(ExchangeFile, AFileReadAsAStreamInAnyPiecesGivesTheSectionsOfTheWholeFile)
{
    // Holds the awkward cases for reading in pieces: a byte order mark, mixed line ends, a
    // two-byte letter, a repeated section and a last line without an end.
    const QByteArray utf8 = "\xEF\xBB\xBF[METODA]\r\nDZIEDZINA=HS\r\n[STANOWISKO1]\r\nStanowisko=Spawacz łukowy\r\n"
                            "[stanowisko1]\r\nStanowisko=drugi raz\r\n[WYNIKI1/1]\rA=1\nB=ż\r\n\r\nC=ostatni bez końca";
    const QByteArray cp1250 = "[METODA]\r\nDZIEDZINA=HS\r\n[STANOWISKO1]\r\nStanowisko=Spawacz \xb3ukowy\r\n";
    for (const QByteArray& file : {utf8, cp1250}) {
        const QList<exchange::Section> whole = exchange::readSections(file);
        // The last step is larger than either file, so the whole content can arrive in one read.
        for (const qint64 step : {1, 2, 3, 7, 1 << 20}) {
            SCOPED_TRACE(step);
            // Finding out the encoding uses up a device that cannot go back, so the reader gets a
            // fresh one below.
            Trickle probe(file, step);
            const bool isUtf8 = exchange::readsAsUtf8(probe);
            EXPECT_EQ(isUtf8, exchange::readsAsUtf8(file));
            Trickle device(file, step);
            exchange::SectionReader reader(device, isUtf8);
            QList<exchange::Section> streamed;
            // next() gives one section at a time and an empty optional at the end.
            while (std::optional<exchange::Section> s = reader.next())
                streamed.append(*s);
            // Stops the round on a mismatch, because the loop below indexes both lists by the same
            // number.
            ASSERT_EQ(streamed.size(), whole.size());
            for (qsizetype i = 0; i < whole.size(); ++i) {
                EXPECT_EQ(streamed[i].name, whole[i].name);
                EXPECT_EQ(streamed[i].keys, whole[i].keys);
            }
        }
    }
    // WYNIKI1/1 is at index 2 because the repeated stanowisko1 is left out.
    EXPECT_EQ(exchange::readSections(utf8).value(2).value("C"), "ostatni bez końca");
    EXPECT_EQ(exchange::readSections(utf8).value(1).value("Stanowisko"), "Spawacz łukowy");
}

TEST(ExchangeFile, NoValueCanOpenASectionOrAKeyOfItsOwn)
{
    exchange::Writer w;
    w.section("STANOWISKO1");
    // Unless the line breaks are replaced, this value would start a second workplace on reading.
    // Each CR LF becomes one space.
    w.key("Stanowisko", "tokarz\r\n[STANOWISKO2]\r\nNrZleceniaZakr=1");
    w.key("Uwagi", "a\rb\nc");
    w.key("Opis", "ą ś ż € 漢");
    // The first four characters of Opis have Windows-1250 bytes; the last has none and is written
    // as a question mark.
    EXPECT_EQ(w.bytes(), QByteArray("[STANOWISKO1]\r\nStanowisko=tokarz [STANOWISKO2] NrZleceniaZakr=1\r\nUwagi=a b c\r\n"
                                    "Opis=\xb9 \x9c \xbf \x80 ?\r\n"));
    // Reading the written bytes back shows that the bracketed text stayed inside its value.
    const auto sections = exchange::readSections(w.bytes());
    ASSERT_EQ(sections.size(), 1);
    EXPECT_EQ(sections[0].keys.size(), 3);
}

TEST(ExchangeFile, SectionNamesCarryTheirNumbersOwnFirst)
{
    EXPECT_EQ(exchange::sectionName(Kind::Workplace, {3}), "STANOWISKO3");
    // The row's own number comes first and those of the rows above it follow, so 1/2/3 is row 1
    // under result 2 of workplace 3.
    EXPECT_EQ(exchange::sectionName(Kind::SubResult, {1, 2, 3}), "PODWYNIKI1/2/3");
    EXPECT_EQ(exchange::kindOf("RPODWYNIKI7/1/1"), Kind::SecondSub);
    EXPECT_EQ(exchange::kindOf("RWYNIKI1/1"), Kind::SecondResult);
    EXPECT_EQ(exchange::kindOf("wyniki1/1"), std::nullopt);  // the prefix counts in capitals
    EXPECT_EQ(exchange::kindOf("METODA"), std::nullopt);
}

// Says which kinds of section a domain has below a workplace. A code that none of the conditions
// mention, such as DO, has plain results only.
Layout layoutOf(const char* code)
{
    Layout l;
    const std::string c = code;
    l.detail = c == "HZ" || c == "PW";
    l.subResult = c == "HZ" || c == "CS" || c == "PS" || c == "HS";
    l.secondResult = c == "CS" || c == "PW";
    // Where the second sub-rows hang depends on the domain: under the second result for CS, under
    // the ordinary result for HZ and PS.
    l.secondSub = c == "CS" ? Layout::SecondSub::UnderSecondResult
                  : (c == "HZ" || c == "PS") ? Layout::SecondSub::UnderResult
                                             : Layout::SecondSub::None;
    return l;
}

// Sections are given by name alone and the expected records by their positions in that list, so
// {4, 1} means that section 4 belongs under section 1.
struct WalkCase {
    const char* name;
    const char* domain;
    std::vector<const char*> sections;
    // One entry per record: "section index>parent section index" (-1: the scope line).
    std::vector<std::pair<int, int>> records;
};

// Two outcomes must be kept apart. A kind the domain lacks is passed over and the group goes on:
// under DO, section 2 is dropped but the result at 3 still hangs on 1. A known kind in the wrong
// order ends the group: under HZ the detail at 3 also loses the result at 4, and reading resumes
// with the workplace at 5. The first member becomes the test's name, so it must be unique and hold
// only letters, digits or underscores.
const WalkCase kWalks[] = {
    {"OnlyMethodBringsNothing", "HS", {"METODA"}, {}},
    {"LastSectionAWorkplace", "HS", {"METODA", "STANOWISKO1", "WYNIKI1/1", "STANOWISKO2"}, {{1, -1}, {2, 1}, {3, -1}}},
    {"ChildrenOfTheNearestParent",
     "HS",
     {"METODA", "STANOWISKO1", "WYNIKI1/1", "PODWYNIKI1/1/1", "WYNIKI2/1", "PODWYNIKI1/2/1", "PODWYNIKI2/2/1"},
     {{1, -1}, {2, 1}, {3, 2}, {4, 1}, {5, 4}, {6, 4}}},
    {"NumbersAreNotRead", "HS", {"METODA", "STANOWISKO9", "WYNIKI7/3", "PODWYNIKI5/5/5"}, {{1, -1}, {2, 1}, {3, 2}}},
    {"SecondSubRowsOfCsHangBelowTheSecondResult",
     "CS",
     {"METODA", "STANOWISKO1", "WYNIKI1/1", "PODWYNIKI1/1/1", "RWYNIKI1/1", "RPODWYNIKI1/1/1", "RPODWYNIKI2/1/1"},
     {{1, -1}, {2, 1}, {3, 2}, {4, 1}, {5, 4}, {6, 4}}},
    {"SecondSubRowsOfPsHangBelowTheResult",
     "PS",
     {"METODA", "STANOWISKO1", "WYNIKI1/1", "PODWYNIKI1/1/1", "RPODWYNIKI1/1/1", "WYNIKI2/1", "RPODWYNIKI1/2/1"},
     {{1, -1}, {2, 1}, {3, 2}, {4, 2}, {5, 1}, {6, 5}}},
    {"CsSecondSubAfterAResultIsPassedOver", "CS", {"METODA", "STANOWISKO1", "WYNIKI1/1", "RPODWYNIKI1/1/1"}, {{1, -1}, {2, 1}}},
    {"KindsTheDomainLacksArePassedOverWithTheirRows",
     "DO",
     {"METODA", "STANOWISKO1", "SZCZEGOLY1/1", "WYNIKI1/1", "PODWYNIKI1/1/1", "RWYNIKI1/1", "RPODWYNIKI1/1/1"},
     {{1, -1}, {3, 1}}},
    {"ADetailAfterAResultEndsTheGroup",
     "HZ",
     {"METODA", "STANOWISKO1", "WYNIKI1/1", "SZCZEGOLY1/1", "WYNIKI2/1", "STANOWISKO2", "SZCZEGOLY1/2"},
     {{1, -1}, {2, 1}, {5, -1}, {6, 5}}},
    {"AResultAfterASecondResultEndsTheGroup",
     "PW",
     {"METODA", "STANOWISKO1", "RWYNIKI1/1", "WYNIKI1/1", "RWYNIKI2/1"},
     {{1, -1}, {2, 1}}},
    {"RowsBeforeAnyWorkplaceBringNothing", "HS", {"METODA", "WYNIKI1/1", "PODWYNIKI1/1/1", "STANOWISKO1"}, {{3, -1}}},
    {"AnUnknownSectionEndsTheGroup", "HS", {"METODA", "STANOWISKO1", "INNE", "WYNIKI1/1"}, {{1, -1}}},
};

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, PlansTheRecordsOfTheGroups)
{
    const WalkCase& c = GetParam();
    QList<exchange::Section> sections;
    // The sections carry no keys, so the plan has to follow from their names and order alone.
    for (const char* name : c.sections)
        sections.append(exchange::Section{QString::fromLatin1(name), {}});
    const auto plan = exchange::planRecords(sections, layoutOf(c.domain));
    std::vector<std::pair<int, int>> got;
    // A record's parent is an index into the plan, while the cases speak of sections, so it is
    // translated. In the DO case the second record has parent 0, whose section is 1, giving {3,
    // 1}.
    for (const auto& r : plan)
        got.emplace_back(r.section, r.parent < 0 ? -1 : plan[r.parent].section);
    EXPECT_EQ(got, c.records);
}

INSTANTIATE_TEST_SUITE_P(ExchangeFile, Walk, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExchangeFile, ValuesTakeTheirTextFormsAndComeBack)
{
    using kit::db::FieldType;
    // Numbers use a decimal comma and drop needless zeros, dates are day.month.year, and null
    // becomes an empty text. The table is run in both directions.
    const struct {
        FieldType type;
        QVariant value;
        const char* text;
    } cases[] = {
        {FieldType::Float, 12.5, "12,5"},
        {FieldType::Float, 80.0, "80"},
        {FieldType::Float, -0.25, "-0,25"},
        {FieldType::Float, 1.5e-5, "1,5E-5"},
        {FieldType::Integer, -42, "-42"},
        {FieldType::Date, QDate(2024, 3, 5), "05.03.2024"},
        {FieldType::Logical, true, "True"},
        {FieldType::Logical, false, "False"},
        {FieldType::Text, QStringLiteral("Łódź"), "Łódź"},
        {FieldType::Float, QVariant(), ""},
        {FieldType::Date, QVariant(), ""},
        {FieldType::Logical, QVariant(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(exchange::valueText(c.value, c.type), QString::fromUtf8(c.text));
        const QVariant back = exchange::valueFromText(QString::fromUtf8(c.text), kit::db::field("F", c.type, 10));
        // An empty text has to come back as null, not as zero, false or an empty date.
        EXPECT_EQ(back.isNull(), c.value.isNull());
        if (!c.value.isNull()) {
            if (c.type == FieldType::Float) {
                EXPECT_DOUBLE_EQ(back.toDouble(), c.value.toDouble());
            } else {
                // Compared as text, so the check does not depend on the exact type the variant
                // holds.
                EXPECT_EQ(back.toString(), c.value.toString());
            }
        }
    }
}

TEST(ExchangeFile, ReadingAcceptsTheFieldsOwnFormsOnly)
{
    using kit::db::FieldType;
    const auto logical = kit::db::logical("L");
    // Any beginning of True or False is enough, in either case; a longer word such as Truer, tried
    // below, is not.
    EXPECT_EQ(exchange::valueFromText("t", logical), QVariant(true));
    EXPECT_EQ(exchange::valueFromText("FALSE", logical), QVariant(false));
    EXPECT_EQ(exchange::valueFromText("fa", logical), QVariant(false));
    // Text longer than the field is cut to its length and not refused.
    EXPECT_EQ(exchange::valueFromText("abcdef", kit::db::text("T", 3)), QVariant("abc"));
    // Each text is refused by the field it is paired with. A comma is fine for a number but not
    // for an integer, and 31.02.2024 has the right form but is no real day.
    for (const auto& [text, def] : std::vector<std::pair<const char*, kit::db::FieldDef>>{
             {"12.5", kit::db::number("F")},
             {"1 000", kit::db::number("F")},
             {"tak", logical},
             {"Truer", logical},
             {"12,5", kit::db::integer("I")},
             {"2024-03-05", kit::db::date("D")},
             {"31.02.2024", kit::db::date("D")}}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(exchange::valueFromText(QString::fromUtf8(text), def), kit::Error);
    }
}

}  // namespace
