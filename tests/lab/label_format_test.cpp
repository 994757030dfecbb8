/*
 * Checks the label geometry, the arrow step functions and the table of content codes without a
 * window or a database. Settings sit in a hash keyed by field name, and layout hands a lookup over
 * it to ComputeLabelGeometry, so a test can change one key and lay the label out again. Sizes go
 * in as centimetres and come out as millimetres. The arrow functions run as a parameterised suite
 * in which a null result means that the step is refused.
 */
#include "lab/label_format.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using Ustawienia = QHash<QString, QVariant>;

LabelGeometry layout(const Ustawienia& u)
{
    // A key missing from the hash comes back as an invalid QVariant, so leaving a field out plays
    // the part of an empty database field.
    return ComputeLabelGeometry([&](const QString& field) { return u.value(field); });
}

// The worked example: 5.0 x 3.0 cm, three rows, row 1 of two cells of 40 % and 60 %.
Ustawienia przyklad()
{
    return {{"EtSzerokosc", 5.0}, {"EtWysokosc", 3.0}, {"EtWierszy", 3},          {"EtObramowanie", true},
            {"EtW1Kolumn", 2},    {"EtW1K1Szerokosc", 40.0}, {"EtW1K2Szerokosc", 60.0}, {"EtW2Kolumn", 1},
            {"EtW2K1Szerokosc", 100.0}, {"EtW3Kolumn", 1},  {"EtW3K1Szerokosc", 100.0}};
}

// Compares with a tolerance because offsets such as 19.9 come from sums of decimals that a double
// cannot hold exactly.
void rowne(const QRectF& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x(), x, 1e-9);
    EXPECT_NEAR(r.y(), y, 1e-9);
    EXPECT_NEAR(r.width(), w, 1e-9);
    EXPECT_NEAR(r.height(), h, 1e-9);
}

}  // namespace

TEST(LabelLayout, TheWorkedExamplePlacesFramesAndTextBoxes)
{
    const LabelGeometry u = layout(przyklad());
    EXPECT_DOUBLE_EQ(u.Szerokosc, 50);
    EXPECT_DOUBLE_EQ(u.HeightMm, 30);
    ASSERT_EQ(u.Cells.size(), 4);
    // Row 1: 40 % of 50 mm is 20 mm, and a third of 30 mm is 10 mm. The second frame is pulled
    // back by 0.1 mm, from 20 to 19.9, so it overlaps the first one's edge.
    rowne(u.Cells[0].FrameRect, 0, 0, 20, 10);
    rowne(u.Cells[1].FrameRect, 19.9, 0, 30, 10);
    // The text box is inset 0.8 mm at the left and top and is 1.6 mm narrower than its frame: 20 -
    // 1.6 = 18.4, and 19.9 + 0.8 = 20.7. The example sets no content code, and a cell with an
    // empty code still has a box, so Pole holds a value here.
    rowne(*u.Cells[0].Pole, 0.8, 0.8, 18.4, 8.75);
    rowne(*u.Cells[1].Pole, 20.7, 0.8, 28.4, 8.75);
    // Rows start at 0, 9.9 and 19.9: the last ends at 29.9.
    EXPECT_NEAR(u.Cells[2].FrameRect.y(), 9.9, 1e-9);
    EXPECT_NEAR(u.Cells[3].FrameRect.y(), 19.9, 1e-9);
    EXPECT_NEAR(u.Cells[3].FrameRect.bottom(), 29.9, 1e-9);
}

TEST(LabelLayout, ThirdColumnMeetsTheSecondAndRowsFollowTheirCounts)
{
    Ustawienia u = przyklad();
    u["EtW1Kolumn"] = 3;
    u["EtW1K1Szerokosc"] = 20.0;
    u["EtW1K2Szerokosc"] = 30.0;
    u["EtW1K3Szerokosc"] = 70.0;  // 120 % in all: placed as computed, past the label's width
    u["EtW2Kolumn"] = QVariant();  // no cells in row 2; row 3 keeps its place
    LabelGeometry l = layout(u);
    ASSERT_EQ(l.Cells.size(), 4);
    // The widths are 10, 15 and 35 mm. The 0.1 mm shift is applied once and does not build up: 10
    // - 0.1 = 9.9, 9.9 + 15 = 24.9 and 24.9 + 35 = 59.9.
    EXPECT_NEAR(l.Cells[1].FrameRect.x(), 9.9, 1e-9);
    EXPECT_NEAR(l.Cells[2].FrameRect.x(), 24.9, 1e-9);
    EXPECT_NEAR(l.Cells[2].FrameRect.right(), 59.9, 1e-9);
    EXPECT_EQ(l.Cells[3].Wiersz, 3);
    EXPECT_NEAR(l.Cells[3].FrameRect.y(), 19.9, 1e-9);

    u["EtWierszy"] = 2;  // row 3 ignored
    l = layout(u);
    EXPECT_EQ(l.Cells.size(), 3);
    u["EtWierszy"] = 1;  // one row: the label's whole height
    l = layout(u);
    ASSERT_EQ(l.Cells.size(), 3);
    EXPECT_NEAR(l.Cells[0].FrameRect.height(), 30, 1e-9);
    u["EtWierszy"] = QVariant();
    EXPECT_TRUE(layout(u).Cells.isEmpty()) << "without a row count no cell is laid out";
}

TEST(LabelLayout, CellCodesFontsAndColours)
{
    Ustawienia u = przyklad();
    // Neither Nic nor Sprawny gets a text box, but Sprawny turns on Stan().
    u["EtW1K1Wartosc"] = "Nic";
    u["EtW1K2Wartosc"] = "Sprawny";
    u["EtW2K1Czcionka"] = "Arial";
    u["EtW2K1Rozmiar"] = 14;
    u["EtW2K1Bold"] = true;
    u["EtW2K1CzarnaSzara"] = true;
    u["EtW3K1Wartosc"] = "DataNextW";
    const LabelGeometry l = layout(u);
    EXPECT_FALSE(l.Cells[0].Pole.has_value());
    EXPECT_FALSE(l.Cells[1].Pole.has_value());
    EXPECT_TRUE(l.Cells[1].Stan());
    EXPECT_EQ(l.Cells[2].DataColumn, "Etykieta") << "an empty code shows the label code";
    EXPECT_EQ(l.Cells[2].Czcionka, "Arial");
    EXPECT_EQ(l.Cells[2].Rozmiar, 14);
    EXPECT_TRUE(l.Cells[2].Pogrubiona);
    EXPECT_TRUE(l.Cells[2].Czarna);
    EXPECT_EQ(l.Cells[3].DataColumn, "DataNextW");
    // Row 3 sets only its code, so its font, size, weight and colour are the defaults.
    EXPECT_EQ(l.Cells[3].Czcionka, "Calibri");
    EXPECT_EQ(l.Cells[3].Rozmiar, 10);
    EXPECT_FALSE(l.Cells[3].Pogrubiona);
    EXPECT_FALSE(l.Cells[3].Czarna) << "grey when empty";
}

struct StepCase {
    const char* name;
    std::function<QVariant(const QVariant&, bool)> step;
    QVariant val;
    bool up;
    QVariant result;  // null: no change
};

class LabelArrows : public ::testing::TestWithParam<StepCase> {};

TEST_P(LabelArrows, StepWithinTheirLimits)
{
    const auto& c = GetParam();
    const QVariant w = c.step(c.val, c.up);
    if (c.result.isNull())
        EXPECT_TRUE(w.isNull()) << w.toString().toStdString();
    else
        EXPECT_NEAR(w.toDouble(), c.result.toDouble(), 1e-9);
}

namespace {
const auto sizeValue = SizeArrow;
const auto count = NumberArrow;
const auto widthValue = WidthArrow;
}  // namespace

// Size limits are tested on the value before the step: 17.95 is below 18, so it goes up to 18.05,
// and only then is the next step refused. Widths are rounded to a whole number first, with halves
// going to the even one: 33.5 becomes 34 and steps to 35, 34.5 also becomes 34 and steps to 35,
// and 50.5 becomes 50 and steps down to 49. Test names may not contain a dot, so size10Down is
// 1.0.
INSTANTIATE_TEST_SUITE_P(
    Vectors, LabelArrows,
    ::testing::Values(
        StepCase{"size18Up", sizeValue, 18.0, true, {}}, StepCase{"size10Down", sizeValue, 1.0, false, {}},
        StepCase{"size1795Up", sizeValue, 17.95, true, 18.05}, StepCase{"size1805Up", sizeValue, 18.05, true, {}},
        StepCase{"size115Down", sizeValue, 1.15, false, 1.05}, StepCase{"size19Up", sizeValue, 19.0, true, {}},
        StepCase{"size5Up", sizeValue, 5.0, true, 5.1}, StepCase{"count3Up", count, 3, true, {}},
        StepCase{"count1Down", count, 1, false, {}}, StepCase{"count2Up", count, 2, true, 3},
        StepCase{"count2Down", count, 2, false, 1}, StepCase{"width334Up", widthValue, 33.4, true, 34},
        StepCase{"width335Up", widthValue, 33.5, true, 35}, StepCase{"width345Up", widthValue, 34.5, true, 35},
        StepCase{"width100Up", widthValue, 100.0, true, {}}, StepCase{"width1Down", widthValue, 1.0, false, {}},
        StepCase{"width505Down", widthValue, 50.5, false, 49}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelCodes, TextsAndCodesMapBothWays)
{
    ASSERT_EQ(AllLabelCodes().size(), 12);
    EXPECT_EQ(LabelTextCode("Data ostatniej konserwacji"), "DataKonserwacji");
    EXPECT_EQ(LabelCodeText("DataKonserwacji"), "Data ostatniej konserwacji");
    EXPECT_EQ(LabelTextCode("Data następnej konserwacji"), "DataNextK");
    EXPECT_EQ(LabelCodeText("DataNextK"), "Data następnej konserwacji");
    // An unknown code gives an empty text.
    EXPECT_EQ(LabelCodeText("Cokolwiek"), "");
    EXPECT_EQ(AllLabelCodes().last().Code, "Nic");
}
