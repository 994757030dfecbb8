// Bands and the items on them, laid out in code: a band is a strip of the page with a height
// and items placed on it in tenths of a millimetre from the band's top left corner.
#pragma once

#include "kit/print/page.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kit::print {

class RecordSource;

struct TextRun {
    QString text;
    Script script = Script::Normal;
};
// "m/s^2", "mg/m^{3}", "a_{hw}": a caret raises, an underscore lowers the next character or the
// braced group; everything else is plain text.
std::vector<TextRun> scripted(QStringView text);

// How a field's value becomes text.
class FieldFormat {
public:
    enum class Kind { Display, Fixed, General, Date, Custom };

    static FieldFormat display() { return FieldFormat(Kind::Display); }  // the source's own text
    static FieldFormat fixed(int decimals);                              // "85,3"; empty for null
    static FieldFormat general() { return FieldFormat(Kind::General); }
    static FieldFormat date() { return FieldFormat(Kind::Date); }        // dd.MM.yyyy
    static FieldFormat custom(std::function<QString(const QVariant&)> text);

    Kind kind() const { return kind_; }
    QString text(const RecordSource& source, const QString& field) const;

private:
    explicit FieldFormat(Kind kind) : kind_(kind) {}
    Kind kind_;
    int decimals_ = 0;
    std::function<QString(const QVariant&)> custom_;
};

enum class ItemKind { Label, Field, System, Shape, Picture };

enum class SystemKind {
    PageNumber,   // "3"
    PageCount,    // "5"
    PageOfPages,  // "3 z 5"
    Date,         // dd.MM.yyyy, the day the report was prepared
    Time,         // HH:mm
    DateTime,
    ReportTitle,
};

enum class ShapeKind { HorizontalLine, VerticalLine, Frame, Fill };

class Item {
public:
    explicit Item(ItemKind kind, QRect rect) : kind(kind), rect(rect) {}

    ItemKind kind;
    QRect rect;
    QString name;
    bool visible = true;

    // Texts. A label shows `text` (or `runs`, when it has raised or lowered parts); a system item
    // shows `text` followed by its value; a field shows its source's field in its format.
    QString text;
    std::vector<TextRun> runs;
    QString field;
    RecordSource* source = nullptr;  // null: the record source of the band's data band
    FieldFormat format = FieldFormat::display();
    SystemKind system = SystemKind::PageNumber;
    std::optional<QFont> font;       // unset: the band's, else the report's
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    bool wordWrap = false;           // wraps within the width
    bool stretch = false;            // wraps and grows the band; items below it move down

    // Shapes and pictures (a picture may come from a field holding image bytes).
    ShapeKind shape = ShapeKind::HorizontalLine;
    Unit penWidth = 3;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor fill;
    bool fitBandHeight = false;  // spans from its top to the band's bottom however the band grows
    QImage picture;

    Item& setName(QString n) { name = std::move(n); return *this; }
    Item& setText(QString t) { text = std::move(t); runs.clear(); return *this; }
    Item& setRuns(std::vector<TextRun> r) { runs = std::move(r); return *this; }
    Item& setFont(QFont f) { font = std::move(f); return *this; }
    Item& setAlignment(Qt::Alignment a) { alignment = a; return *this; }
    Item& setColor(QColor c) { color = c; return *this; }
    Item& setWordWrap(bool on = true) { wordWrap = on; return *this; }
    Item& setStretch(bool on = true) { stretch = on; return *this; }
    Item& setFormat(FieldFormat f) { format = std::move(f); return *this; }
    Item& setSource(RecordSource* s) { source = s; return *this; }
    Item& setPen(Unit width, QColor c = Qt::black, Qt::PenStyle style = Qt::SolidLine)
    {
        penWidth = width;
        color = c;
        penStyle = style;
        return *this;
    }
    Item& setFill(QColor c) { fill = c; return *this; }
    Item& setFitBandHeight(bool on = true) { fitBandHeight = on; return *this; }
    Item& setVisible(bool on) { visible = on; return *this; }
};

enum class BandType {
    Title,         // once, at the top of the first page (below its page header)
    PageHeader,    // top of every page
    ColumnHeader,  // below the page header (and the title) on every page
    Detail,        // once per record of the report's source
    SubDetail,     // once per record of its own source, for each record of its master
    Header,        // before the records of a sub-detail
    Footer,        // after them
    GroupHeader,
    GroupFooter,
    Summary,       // once, after the last record
    PageFooter,    // bottom of every page
    Child,         // right after the band it belongs to
};

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    Unit width = 3;
    QColor color = Qt::black;
    static Frame all(Unit width = 3) { return {true, true, true, true, width}; }
    static Frame sides(Unit width = 3) { return {true, false, true, false, width}; }
    bool any() const { return left || top || right || bottom; }
};

class Band {
public:
    Band(BandType type, Unit height);
    virtual ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type() const { return type_; }

    QString name;
    Unit height;
    bool enabled = true;
    bool keepWithNext = false;     // moves to the next page with the band that follows it
    bool forceNewPage = false;     // starts a page unless nothing but headers is on this one
    // A column heading in the header of a data band (or a child of it): printed again at the top
    // of every page its records continue on.
    bool repeatOnNewPage = false;
    bool printOnFirstPage = true;  // page header
    bool printOnLastPage = true;   // page footer
    Frame frame;
    QColor background;
    std::optional<QFont> font;
    // Called before the band is laid out, each time it would print; may change its items and
    // height. False leaves the band out; its child bands still decide for themselves.
    std::function<bool(Band&)> beforePrint;

    Item& addLabel(QRect rect, QString text);
    Item& addScripted(QRect rect, QStringView text);  // see scripted()
    Item& addField(QRect rect, QString field, RecordSource* source = nullptr);
    Item& addSystem(QRect rect, SystemKind kind, QString prefix = {});
    Item& addHorizontalLine(Unit x, Unit y, Unit width);
    Item& addVerticalLine(Unit x, Unit y, Unit height);
    Item& addFrame(QRect rect);
    Item& addFill(QRect rect, QColor color);
    Item& addPicture(QRect rect, QImage image);
    Item& addPictureField(QRect rect, QString field, RecordSource* source = nullptr);

    // The item of that name; a missing name is the printout's own error (kit::Error).
    Item& item(const QString& name);
    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }

    Band& addChild(Unit height);  // a band printed right after this one
    Band* child() const { return child_.get(); }

private:
    Item& add(ItemKind kind, QRect rect);
    BandType type_;
    std::vector<std::unique_ptr<Item>> items_;
    std::unique_ptr<Band> child_;
};

class DataBand;

// A group over a data band's records: its header prints before the first record and whenever
// the key changes; its footer, when it has one, after the group's last record. The key is read
// after the source has moved on, so a footer's fields show the record that opens the next group.
class Group {
public:
    explicit Group(std::function<QVariant()> key);
    std::function<QVariant()> key;
    Band& header() { return header_; }
    Band& footer();
    Band* footerBand() const { return footer_.get(); }

private:
    Band header_;
    std::unique_ptr<Band> footer_;
};

enum class SubDetailPlace { AfterMaster, BeforeMaster };

// A band printed for every record of a source: the report's detail, or a sub-detail list below
// a master band. A source of a sub-detail follows its master's current record itself (a detail
// dataset, or a ListSource reading its records again).
class DataBand : public Band {
public:
    DataBand(BandType type, Unit height, RecordSource* source);
    ~DataBand() override;

    RecordSource* source = nullptr;  // null: the band prints once
    bool printIfEmpty = true;        // header and footer of a sub-detail without records

    Band& header();
    Band& footer();
    Band* headerBand() const { return header_.get(); }
    Band* footerBand() const { return footer_.get(); }

    DataBand& addSubDetail(RecordSource& source, Unit height, SubDetailPlace place = SubDetailPlace::AfterMaster);
    Group& addGroup(std::function<QVariant()> key);
    Group& addGroup(const QString& field);  // a field of this band's source

    struct SubDetail {
        std::unique_ptr<DataBand> band;
        SubDetailPlace place;
    };
    const std::vector<SubDetail>& subDetails() const { return subDetails_; }
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

private:
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
    std::vector<SubDetail> subDetails_;
    std::vector<std::unique_ptr<Group>> groups_;
};

}  // namespace kit::print
