/*
 * Builds the bands of a printout in code: strips of the page whose items, child bands, headers,
 * footers, groups and sub-details are collected here for a layout to read later. The add methods
 * hand back a reference to the new object, so a caller can go on setting its properties. Such
 * objects live behind unique pointers, which keeps those references good while more are added.
 * Record sources are only pointed to and must outlive the bands.
 */
#include "kit/print/band.h"

#include "kit/error.h"
#include "kit/print/record_source.h"
#include "kit/text/numbers.h"

#include <QDate>
#include <QDateTime>

namespace kit::print {

// Plain characters gather until a raised or lowered part turns up, then go out as one Normal run
// before it. "m/s^2" gives "m/s" Normal and "2" Super.
std::vector<TextRun> scripted(QStringView text)
{
    std::vector<TextRun> runs;
    QString plain;
    auto flush = [&] {
        if (!plain.isEmpty())
            runs.push_back({plain, Script::Normal});
        plain.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A marker in last place has nothing to raise or lower, so it stays as plain text.
        if ((c != u'^' && c != u'_') || i + 1 >= text.size()) {
            plain += c;
            continue;
        }
        const Script script = c == u'^' ? Script::Super : Script::Sub;
        QString part;
        if (text[i + 1] == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 2);
            // Without a closing brace the marker is kept as text and the loop goes on at the
            // brace, so "x^{2" prints as written.
            if (close < 0) {
                plain += c;
                continue;
            }
            part = text.mid(i + 2, close - i - 2).toString();
            i = close;
        } else {
            part = text[i + 1];
            ++i;
        }
        flush();
        runs.push_back({part, script});
    }
    flush();
    return runs;
}

FieldFormat FieldFormat::fixed(int decimals)
{
    FieldFormat f(Kind::Fixed);
    f.decimals_ = decimals;
    return f;
}

FieldFormat FieldFormat::custom(std::function<QString(const QVariant&)> text)
{
    FieldFormat f(Kind::Custom);
    f.custom_ = std::move(text);
    return f;
}

// Display and Custom are settled before the null check: the source words its own nulls, and a
// custom function is handed them. The other formats turn null into an empty text.
QString FieldFormat::text(const RecordSource& source, const QString& field) const
{
    if (kind_ == Kind::Display)
        return source.displayText(field);
    const QVariant v = source.value(field);
    if (kind_ == Kind::Custom)
        return custom_ ? custom_(v) : QString();
    if (v.isNull())
        return {};
    switch (kind_) {
    case Kind::Fixed:
        return kit::text::formatFixed(v.toDouble(), decimals_);
    case Kind::General:
        return kit::text::formatGeneral(v.toDouble());
    case Kind::Date:
        return kit::text::formatDate(v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
    default:
        return {};
    }
}

Band::Band(BandType type, Unit height) : height(height), type_(type) {}
Band::~Band() = default;

Item& Band::add(ItemKind kind, QRect rect)
{
    items_.push_back(std::make_unique<Item>(kind, rect));
    return *items_.back();
}

Item& Band::addLabel(QRect rect, QString text)
{
    auto& i = add(ItemKind::Label, rect);
    i.text = std::move(text);
    return i;
}

// Besides the runs, the item gets their texts joined without markers, so "m/s^2" also leaves
// "m/s2" in its text.
Item& Band::addScripted(QRect rect, QStringView text)
{
    auto& i = add(ItemKind::Label, rect);
    i.runs = scripted(text);
    for (const auto& r : i.runs)
        i.text += r.text;
    return i;
}

Item& Band::addField(QRect rect, QString field, RecordSource* source)
{
    auto& i = add(ItemKind::Field, rect);
    i.field = std::move(field);
    i.source = source;
    return i;
}

Item& Band::addSystem(QRect rect, SystemKind kind, QString prefix)
{
    auto& i = add(ItemKind::System, rect);
    i.system = kind;
    i.text = std::move(prefix);
    return i;
}

Item& Band::addHorizontalLine(Unit x, Unit y, Unit width)
{
    auto& i = add(ItemKind::Shape, QRect(x, y, width, 0));
    i.shape = ShapeKind::HorizontalLine;
    return i;
}

Item& Band::addVerticalLine(Unit x, Unit y, Unit height)
{
    auto& i = add(ItemKind::Shape, QRect(x, y, 0, height));
    i.shape = ShapeKind::VerticalLine;
    return i;
}

Item& Band::addFrame(QRect rect)
{
    auto& i = add(ItemKind::Shape, rect);
    i.shape = ShapeKind::Frame;
    return i;
}

Item& Band::addFill(QRect rect, QColor color)
{
    auto& i = add(ItemKind::Shape, rect);
    i.shape = ShapeKind::Fill;
    i.fill = color;
    // A fill is a bare area of colour; without this the item's default pen width of 3 would
    // remain.
    i.penWidth = 0;
    return i;
}

Item& Band::addPicture(QRect rect, QImage image)
{
    auto& i = add(ItemKind::Picture, rect);
    i.picture = std::move(image);
    return i;
}

// Made as a field so that the name and source are stored the same way; only the kind differs.
Item& Band::addPictureField(QRect rect, QString field, RecordSource* source)
{
    Item& i = addField(rect, std::move(field), source);
    i.kind = ItemKind::Picture;
    return i;
}

Item& Band::item(const QString& name)
{
    for (auto& i : items_)
        if (i->name == name)
            return *i;
    throw kit::Error(QStringLiteral("Wydruk nie ma pola %1.").arg(name));
}

// Children form a chain, not a list: a second call on the same band passes down and hangs the new
// band under the last child.
Band& Band::addChild(Unit height)
{
    if (child_)
        return child_->addChild(height);
    child_ = std::make_unique<Band>(BandType::Child, height);
    return *child_;
}

Group::Group(std::function<QVariant()> key) : key(std::move(key)), header_(BandType::GroupHeader, 0) {}

// Made on first use with height 0. Until then footerBand() returns null, so calling this just to
// look would give the group a footer.
Band& Group::footer()
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::GroupFooter, 0);
    return *footer_;
}

DataBand::DataBand(BandType type, Unit height, RecordSource* source) : Band(type, height), source(source) {}
DataBand::~DataBand() = default;

Band& DataBand::header()
{
    if (!header_)
        header_ = std::make_unique<Band>(BandType::Header, 0);
    return *header_;
}

Band& DataBand::footer()
{
    if (!footer_)
        footer_ = std::make_unique<Band>(BandType::Footer, 0);
    return *footer_;
}

DataBand& DataBand::addSubDetail(RecordSource& source, Unit height, SubDetailPlace place)
{
    subDetails_.push_back({std::make_unique<DataBand>(BandType::SubDetail, height, &source), place});
    return *subDetails_.back().band;
}

Group& DataBand::addGroup(std::function<QVariant()> key)
{
    groups_.push_back(std::make_unique<Group>(std::move(key)));
    return *groups_.back();
}

// The source is looked up when the key is read, not now, so a source set later counts. Without one
// the key is an invalid variant.
Group& DataBand::addGroup(const QString& field)
{
    return addGroup([this, field] { return source ? source->value(field) : QVariant(); });
}

}  // namespace kit::print
