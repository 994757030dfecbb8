/*
 * Edits the three height lists of one quantity in the current activity row and reduces them to the
 * single value stored beside them. The constructor picks the quantity by number, reads the
 * workplace's homogeneity flag once and binds one edit per height to its field. Zamknij flushes
 * the focused edit, averages each list through listMean and joins the means with the weights of
 * the spec. The row is left in editing, so another window decides whether it is posted.
 */
#include "domains/thermal/readings_window.h"

#include "core/data_module.h"
#include "core/message_box.h"
#include "domains/domain_descriptor.h"
#include "domains/readings.h"
#include "kit/db/dataset.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/window_size.h"
#include "kit/forms/number_keys.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace thermal {

namespace {

// Digits, the space, ",", "-", ";" and backspace pass into a list, "." as the comma; anything
// else typed beeps.
class ReadingKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // This has to come first: a typed point is turned into a comma here, while the test below
        // would reject it with a beep.
        if (kit::forms::retypeDecimalPoint(watched, event))
            return true;
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            const QChar c = text.isEmpty() ? QChar() : text[0];
            const bool accepted = c.isDigit() || c == QLatin1Char(' ') || c == QLatin1Char(',') ||
                                  c == QLatin1Char('-') || c == QLatin1Char(';');
            // Arrow keys carry no text and backspace is not printable, so both get past this test
            // and keep working.
            if (!text.isEmpty() && c.isPrint() && !accepted) {
                QApplication::beep();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a
// namespace-level const would be private to this unit and others could not link to it.
const QString kDegreesUnit = QStringLiteral("<sup>o</sup>C");

QList<ReadingsQuantity> comfortQuantities()
{
    // Lookup goes by number, so the order matters only for the first entry, whose caption and unit
    // are shown for an unknown number.
    return {{1, QStringLiteral("Tg"), QStringLiteral("Wyniki pomiarów - temperatura poczernionej kuli tg"), kDegreesUnit},
            {2, QStringLiteral("RH"), QStringLiteral("Wyniki pomiarów - wilgotności względnej powietrza RH"),
             QStringLiteral("%")},
            {3, QStringLiteral("Ta"), QStringLiteral("Wyniki pomiarów - temperatura powietrza ta"), kDegreesUnit},
            {4, QStringLiteral("Va"), QStringLiteral("Wyniki pomiarów - prędkości powietrza va"), QStringLiteral("m/s")}};
}

const ReadingsQuantity* ReadingsWindowSpec::quantity(int number) const
{
    // The pointer leads into the spec's own list, so it holds only while the spec lives and the
    // list is unchanged.
    for (const ReadingsQuantity& q : quantities)
        if (q.number == number)
            return &q;
    return nullptr;
}

double ReadingsWindowSpec::combined(const Heights<double>& means) const
{
    // Dividing by the sum of the weights lets them be plain ratios, as long as the sum is not 0.
    // Means of 20, 23 and 24 with weights 1, 2, 1 give (20 + 46 + 24) / 4 = 22.5; equal weights
    // give 67 / 3, about 22.33.
    return (weights.g * means.g + weights.b * means.b + weights.k * means.k) / (weights.g + weights.b + weights.k);
}

QString heightCaption(Height h)
{
    switch (h) {
    case Height::G: return QStringLiteral("Głowa:");
    case Height::B: return QStringLiteral("Brzuch:");
    case Height::K: return QStringLiteral("Kostki nóg:");
    }
    return {};
}

QString incompleteHeightsText()
{
    return QStringLiteral("Oceniane środowiska są niejednorodne wypełnij wszystkie pola (głowa, brzuch, kostki), "
                          "możesz wprowadzić takie same wartości we wszystkie pola.");
}

ReadingsWindow::ReadingsWindow(const ReadingsWindowSpec& spec, int quantityIndex, QWidget* parent)
    : QDialog(parent), spec_(spec), quantity_(spec.quantity(quantityIndex)), quantityIndex_(quantityIndex)
{
    setObjectName(spec_.name);
    // A number outside the window's range keeps the designed caption and lists.
    const ReadingsQuantity& shown = quantity_ ? *quantity_ : spec_.quantities.front();
    setWindowTitle(shown.caption);
    kit::db::Table& place = DataModule4->DatasetNamed(spec_.workplaces);
    // A closed or empty dataset and a null flag all count as not homogeneous, so all three lists
    // are then asked for.
    homogeneous_ = place.isOpen() && !place.isEmpty() &&
                   !place.fieldByName(QStringLiteral("SrodowiskoJednorodne")).isNull() &&
                   place.fieldByName(QStringLiteral("SrodowiskoJednorodne")).asBoolean();

    close_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Zamknij"), this);
    close_->setToolTip(QStringLiteral("Zamknij formularz i wprowadź wyniki."));
    connect(close_, &QPushButton::clicked, this, &ReadingsWindow::Zamknij);
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(close_);

    auto* lists = new QGridLayout;
    auto* keys = new ReadingKeys(this);
    kit::db::DataSource& rows = domains::sourceOf(spec_.rows);
    for (const Height h : {Height::G, Height::B, Height::K}) {
        // The height's number serves as grid row and as index into edits_ and units_, so it must
        // stay within 0 to 2.
        const int i = static_cast<int>(h);
        auto* caption = new QLabel(heightCaption(h), this);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = edits_[i] = new kit::forms::DbEdit(this);
        // The object name doubles as the data field set below, for example TgG for the head list
        // of Tg.
        edit->setObjectName(heightField(shown.quantity.toLatin1().constData(), h));
        edit->setDataSource(&rows);
        edit->setDataField(edit->objectName());
        edit->setMinimumWidth(257);
        edit->installEventFilter(keys);
        caption->setBuddy(edit);
        units_[i] = new QLabel(shown.unit, this);
        lists->addWidget(caption, i, 0);
        lists->addWidget(edit, i, 1);
        lists->addWidget(units_[i], i, 2);
        // A homogeneous workplace is measured at abdomen height alone.
        const bool visible = !homogeneous_ || h == Height::B;
        caption->setVisible(visible);
        edit->setVisible(visible);
        units_[i]->setVisible(visible);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists);
    layout->addStretch();
    // Wide enough for the caption that says which quantity is typed, and ready to type the first list.
    setMinimumWidth(std::max(minimumSizeHint().width(), fontMetrics().horizontalAdvance(windowTitle()) + 160));
    kit::forms::fitToGrids(*this);
    (homogeneous_ ? edits_[1] : edits_[0])->setFocus();
}

ReadingsWindow::~ReadingsWindow() = default;

std::optional<double> ReadingsWindow::listMean(Height h) const
{
    // Callers must have ruled out a null quantity_, as Zamknij does. The table, record number and
    // field go along with the text so that an unreadable reading can be traced to its list.
    kit::db::Table& rows = DataModule4->DatasetNamed(spec_.rows);
    const QString field = heightField(quantity_->quantity.toLatin1().constData(), h);
    const std::vector<double> values =
        listReadings(rows.fieldByName(field).asString(), {rows.tableName(), rows.recNo(), field});
    // An empty list gives no value instead of 0, which could be a real mean.
    if (values.empty())
        return std::nullopt;
    return domains::mean(values);
}

void ReadingsWindow::Zamknij()
{
    // The list being typed in belongs to the row before its mean is taken.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    // With an unknown number there is no field to write, so the window just closes.
    if (!quantity_) {
        accept();
        return;
    }
    kit::db::Table& rows = DataModule4->DatasetNamed(spec_.rows);
    try {
        // The row is left in editing: the results window posts it, or its close guard drops it.
        if (!domains::editing(rows))
            rows.edit();
        kit::db::Field& value = rows.fieldByName(quantity_->quantity);
        if (homogeneous_) {
            // An empty abdomen list is accepted here: the row's value becomes null and the window
            // closes.
            const std::optional<double> b = listMean(Height::B);
            value.setValue(b ? QVariant(*b) : QVariant());
            accept();
            return;
        }
        // All three lists are read before any is judged. If a reading cannot be converted, the
        // exception skips the write, the old value stays and the window remains open.
        const std::optional<double> g = listMean(Height::G), b = listMean(Height::B), k = listMean(Height::K);
        // The test is for presence, so a mean of 0, such as still air, counts as filled in.
        if (g && b && k) {
            value.setValue(spec_.combined({*g, *b, *k}));
            accept();
            return;
        }
        // Clearing removes a value left from earlier, complete lists, which would no longer match
        // what the row holds.
        value.clear();
        PokazKomunikat(incompleteHeightsText(), 1, QStringLiteral("O.K."));
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

}  // namespace thermal
