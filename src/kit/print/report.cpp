/*
 * Turns a report's bands into pages of positioned items. Report::prepare() runs one Layout, which
 * walks the data sources, lays each band out relative to its own corner, gathers bands that must
 * stay together in a chain, and puts them on the current page, breaking or splitting where they do
 * not fit. Fields read whatever record their source stands on, so layout has to happen while the
 * records are being walked. Page numbers and counts are written in at the end, once the number of
 * pages is known.
 */
#include "kit/print/report.h"

#include "kit/error.h"
#include "kit/print/record_source.h"
#include "kit/print/text_metrics.h"
#include "kit/text/numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace kit::print {

QSize PageSetup::size() const
{
    // paperMm is the upright size; landscape swaps its sides, so 210 x 297 becomes 297 x 210. The
    // margins are not turned with it.
    const QSize portrait(mm(paperMm.width()), mm(paperMm.height()));
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

QRect PageSetup::printable() const
{
    const QSize s = size();
    const Unit l = mm(marginsMm.left()), t = mm(marginsMm.top());
    return QRect(l, t, s.width() - l - mm(marginsMm.right()), s.height() - t - mm(marginsMm.bottom()));
}

const PageItem* Page::named(const QString& name) const
{
    for (const auto& i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

const PageItem* Page::withText(const QString& text) const
{
    for (const auto& i : items)
        if (i.kind == PageItemKind::Text && i.text == text)
            return &i;
    return nullptr;
}

QStringList Page::texts() const
{
    QStringList out;
    for (const auto& i : items)
        if (i.kind == PageItemKind::Text)
            out.append(i.text);
    return out;
}

Report::Report() : font(QStringLiteral("Arial"), 10) {}
Report::~Report() = default;

Band& Report::band(BandType type, Unit height)
{
    switch (type) {
    case BandType::Title:
    case BandType::PageHeader:
    case BandType::ColumnHeader:
    case BandType::Summary:
    case BandType::PageFooter:
        break;
    default:
        throw std::logic_error("Report::band: not a report-level band");
    }
    // One band per type: asking again gives the existing band and ignores the new height. Bands
    // are held by pointer, so references handed out earlier stay good as others are added.
    if (Band* b = findBand(type))
        return *b;
    bands_.push_back(std::make_unique<Band>(type, height));
    return *bands_.back();
}

Band* Report::findBand(BandType type) const
{
    for (const auto& b : bands_)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

DataBand& Report::detail(RecordSource* source, Unit height)
{
    // The first call fixes the height; later calls can only change the source, and a null source
    // leaves the current one in place.
    if (!detail_)
        detail_ = std::make_unique<DataBand>(BandType::Detail, height, source);
    else if (source)
        detail_->source = source;
    return *detail_;
}

// ---------------------------------------------------------------------------------------------
// Layout: bands become positioned items on pages.

namespace {

// An item laid out but not yet on a page. With pending set, prefix is the text the number is
// joined to.
struct Laid {
    PageItem item;
    std::optional<SystemKind> pending;  // page number or count, known only at the end
    QString prefix;
};

struct LaidBand {
    QString name;
    Unit height = 0;
    std::vector<Laid> items;  // relative to the band's top left corner
    bool keepWithNext = false;
    bool forceNewPage = false;
    bool body = true;  // false for the title and the headers: a forced page break ignores them
    int repeatOf = -1;  // a heading repeated on new pages: its data band's place in Layout::repeats_
};

bool isPagePending(SystemKind k)
{
    return k == SystemKind::PageNumber || k == SystemKind::PageCount || k == SystemKind::PageOfPages;
}

QString systemText(SystemKind k, int page, int count, const QDateTime& at, const QString& title)
{
    switch (k) {
    case SystemKind::PageNumber:
        return QString::number(page);
    case SystemKind::PageCount:
        return QString::number(count);
    case SystemKind::PageOfPages:
        return QStringLiteral("%1 z %2").arg(page).arg(count);
    case SystemKind::Date:
        return kit::text::formatDate(at.date());
    case SystemKind::Time:
        return kit::text::formatTime(at.time());
    case SystemKind::DateTime:
        return kit::text::formatDateTime(at);
    case SystemKind::ReportTitle:
        return title;
    }
    return {};
}

// Cuts a band that no page can hold at `cut`: what lies above stays, text crossing the cut keeps
// the lines that fit, and the rest continues in the second part.
std::pair<LaidBand, LaidBand> splitBand(const LaidBand& band, Unit cut)
{
    // Where the second part begins, measured in the uncut band. A text crossing the cut can pull
    // it up to its first line that does not fit, so that no line is sliced. With the cut at 100
    // and a text at 70 of five lines of 12, two lines fit (30 / 12) and the rest starts at 94.
    Unit restStart = cut;
    for (const auto& l : band.items) {
        const auto& it = l.item;
        if (it.kind == PageItemKind::Text && it.lineHeight > 0 && it.rect.y() < cut &&
            it.rect.y() + it.rect.height() > cut) {
            const int fit = std::max(0, (cut - it.rect.y()) / it.lineHeight);
            if (fit < int(it.lines().size()))
                restStart = std::min(restStart, it.rect.y() + fit * it.lineHeight);
        }
    }
    LaidBand head = band, rest = band;
    head.items.clear();
    rest.items.clear();
    head.keepWithNext = false;
    rest.forceNewPage = false;
    head.height = cut;
    rest.height = std::max(0, band.height - restStart);
    for (const auto& l : band.items) {
        const QRect r = l.item.rect;
        const Unit top = r.y(), bottom = r.y() + r.height();
        if (bottom <= cut) {
            head.items.push_back(l);
            continue;
        }
        if (top >= cut) {
            Laid moved = l;
            // Measured from restStart rather than from the cut: with a rest that starts at 94, an
            // item at 110 lands at 16 and keeps its distance from the carried lines.
            moved.item.rect.moveTop(top - restStart);
            rest.items.push_back(moved);
            continue;
        }
        switch (l.item.kind) {
        case PageItemKind::Text: {
            const QStringList lines = l.item.lines();
            // With the numbers above, two of the five lines stay in a piece 24 high and three go
            // on in one 36 high at the top of the next part. If no line fits, the whole text moves
            // on.
            const int fit = std::clamp(l.item.lineHeight > 0 ? (cut - top) / l.item.lineHeight : 0, 0,
                                       int(lines.size()));
            if (fit > 0) {
                Laid first = l;
                first.item.text = lines.mid(0, fit).join(QLatin1Char('\n'));
                first.item.rect.setHeight(fit * l.item.lineHeight);
                head.items.push_back(first);
            }
            if (fit < lines.size()) {
                Laid second = l;
                second.item.text = lines.mid(fit).join(QLatin1Char('\n'));
                const Unit newTop = top + fit * l.item.lineHeight - restStart;
                second.item.rect = QRect(r.x(), std::max(0, newTop), r.width(),
                                         std::max(0, bottom - (top + fit * l.item.lineHeight)));
                rest.items.push_back(second);
            }
            break;
        }
        case PageItemKind::Picture: {
            Laid moved = l;
            moved.item.rect.moveTop(std::max(0, top - restStart));
            rest.items.push_back(moved);
            break;
        }
        default: {  // lines and boxes continue on the next part
            // The upper piece runs to the cut, the lower one starts from restStart so that it also
            // covers the lines carried over: a box from 0 to 150 gives 100 above and 56 below.
            Laid first = l, second = l;
            first.item.rect.setHeight(cut - top);
            second.item.rect = QRect(r.x(), std::max(0, top - restStart), r.width(),
                                     bottom - std::max(top, restStart));
            head.items.push_back(first);
            rest.items.push_back(second);
            break;
        }
        }
    }
    return {std::move(head), std::move(rest)};
}

}  // namespace

// The state of one run. printBand() feeds the chain, flushChain() hands it to put(), and put()
// decides about pages and calls place(). Page headers, column headers and page footers skip the
// chain.
class Layout {
public:
    explicit Layout(Report& report) : r_(report), area_(report.page.printable()) {}

    void run()
    {
        r_.pages_.clear();
        if (r_.beforePrint)
            r_.beforePrint();
        r_.preparedAt_ = QDateTime::currentDateTime();
        startPage();
        if (Band* title = r_.findBand(BandType::Title))
            printBand(*title, false);
        // A title kept with the next band would still be waiting in the chain, and the column
        // header, placed directly, would come out above it.
        flushChain();
        if (Band* columns = r_.findBand(BandType::ColumnHeader))
            placeDirect(*columns);
        if (r_.detail_)
            runData(*r_.detail_);
        if (Band* summary = r_.findBand(BandType::Summary))
            printBand(*summary, true);
        flushChain();
        finishPage(true);
        // The count is final only now. An item of the page-of-pages kind on the third of five
        // pages gets its prefix followed by "3 z 5".
        const int count = int(r_.pages_.size());
        for (const auto& d : deferred_)
            r_.pages_[d.page].items[d.item].text =
                d.prefix + systemText(d.kind, int(d.page) + 1, count, r_.preparedAt_, r_.reportTitle);
    }

private:
    struct Deferred {
        size_t page;
        size_t item;
        SystemKind kind;
        QString prefix;
    };
    // The column headings of a data band whose records are printing, outermost first.
    struct Repeat {
        std::vector<LaidBand> headings;
        bool shown = false;  // placed on a page: a page its records continue on repeats them
    };

    // --- records ---

    void runData(DataBand& band)
    {
        RecordSource* src = band.source;
        if (src) {
            // Runs again for each master record when the band is a sub-detail, which lets a source
            // with a reader fetch the records of that master. An empty source leaves without
            // header or footer unless printIfEmpty is set.
            src->first();
            if (src->eof() && !band.printIfEmpty)
                return;
            sources_.push_back(src);
        }
        // The header's column headings, kept to print again over the records a page break
        // carries on to the next page.
        repeats_.emplace_back();
        const int collecting = collecting_;
        collecting_ = int(repeats_.size()) - 1;
        if (Band* h = band.headerBand())
            printBand(*h, true);
        collecting_ = collecting;
        if (!src) {
            printRecord(band);
        } else {
            const auto& groups = band.groups();
            // Empty until a group's first header, which tells a group not yet opened from one
            // whose key is null.
            std::vector<std::optional<QVariant>> last(groups.size());
            bool any = false;
            for (; !src->eof(); src->next()) {
                std::vector<QVariant> keys;
                // The outermost group whose key changed; the groups inside it restart too, even
                // with equal keys. With groups by region and city, going from (A, X) to (B, X)
                // gives 0 and reopens both, while (A, X) to (A, Y) gives 1 and reopens the city.
                // Without a change it stays at groups.size(), and the loops below do nothing.
                size_t changed = groups.size();
                for (size_t i = 0; i < groups.size(); ++i) {
                    keys.push_back(groups[i]->key ? groups[i]->key() : QVariant());
                    if (changed == groups.size() && (!last[i] || *last[i] != keys[i]))
                        changed = i;
                }
                if (any)
                    groupFooters(groups, changed);
                for (size_t i = changed; i < groups.size(); ++i) {
                    printBand(groups[i]->header(), true);
                    last[i] = keys[i];
                }
                printRecord(band);
                any = true;
            }
            if (any)
                groupFooters(groups, 0);
        }
        // The closing lines need no headings over them.
        repeats_.pop_back();
        if (Band* f = band.footerBand())
            printBand(*f, true);
        if (src)
            sources_.pop_back();
    }

    void groupFooters(const std::vector<std::unique_ptr<Group>>& groups, size_t downTo)
    {
        // Innermost first: with three groups and downTo 1, group 2 closes, then group 1.
        for (size_t i = groups.size(); i > downTo; --i)
            if (Band* f = groups[i - 1]->footerBand())
                printBand(*f, true);
    }

    void printRecord(DataBand& band)
    {
        for (const auto& sub : band.subDetails())
            if (sub.place == SubDetailPlace::BeforeMaster)
                runData(*sub.band);
        printBand(band, true);
        for (const auto& sub : band.subDetails())
            if (sub.place == SubDetailPlace::AfterMaster)
                runData(*sub.band);
    }

    // --- bands ---

    bool wanted(Band& b) { return b.enabled && (!b.beforePrint || b.beforePrint(b)); }

    void printBand(Band& b, bool body)
    {
        // A band that is disabled or declined by its beforePrint still lets its children print.
        if (wanted(b)) {
            LaidBand lb = layoutBand(b, body);
            if (b.repeatOnNewPage && collecting_ >= 0) {
                lb.repeatOf = collecting_;
                // Kept as laid out now: later pages repeat this copy without asking beforePrint or
                // reading fields again.
                repeats_[size_t(collecting_)].headings.push_back(lb);
            }
            chainBand(std::move(lb));
        }
        if (b.child())
            printBand(*b.child(), body);
    }

    // Headers go straight onto the page, outside the keep-with-next chain.
    void placeDirect(Band& b)
    {
        if (wanted(b)) {
            LaidBand lb = layoutBand(b, false);
            place(lb, y_);
            y_ += lb.height;
        }
        if (b.child())
            placeDirect(*b.child());
    }

    void chainBand(LaidBand lb)
    {
        // A band with nothing to print (a data band whose lines are its children) does not end a
        // chain: a heading kept with the next band waits for the first line that prints.
        const bool nothing = lb.height == 0 && lb.items.empty() && !lb.forceNewPage;
        const bool keep = lb.keepWithNext || (nothing && !chain_.empty());
        chain_.push_back(std::move(lb));
        if (!keep)
            flushChain();
    }

    void flushChain()
    {
        if (chain_.empty())
            return;
        std::vector<LaidBand> chain;
        chain.swap(chain_);
        Unit total = 0;
        bool force = false;
        for (const auto& lb : chain) {
            total += lb.height;
            force = force || lb.forceNewPage;
        }
        // A lone band is left to put(). Two or more that do not fit together go to a new page,
        // unless this one is still empty below its headers: with bottom_ at 1000 and y_ at 960, a
        // heading of 20 and a row of 30 move together. A forced break counts only after a body
        // band, so a title does not end up alone on its page.
        if ((force && bodyPlaced_) || (chain.size() > 1 && y_ + total > bottom_ && y_ > contentTop_))
            newPage();
        for (auto& lb : chain)
            put(lb);
    }

    void put(LaidBand lb)
    {
        if (lb.forceNewPage && bodyPlaced_)
            newPage();
        // After a new page y_ equals contentTop_, so a band too tall for it is split rather than
        // moved again. A band of 1000 with 700 free becomes 700 and 300, if no text crosses the
        // cut.
        for (;;) {
            const Unit avail = bottom_ - y_;
            if (lb.height <= avail) {
                break;
            }
            // A gap with nothing to print ends the page rather than opening one of its own: the
            // space below a printout's last table would otherwise leave an empty last page.
            if (lb.items.empty() && y_ > contentTop_) {
                y_ = bottom_;
                return;
            }
            if (y_ > contentTop_) {
                newPage();
                continue;
            }
            if (avail <= 0)
                break;  // headers fill the page: nothing fits anywhere, print where we are
            auto [head, rest] = splitBand(lb, avail);
            // Without progress the loop would cut the same band for ever. That happens when
            // restStart is 0, as for a text at the band's top whose first line is higher than the
            // space.
            if (rest.height >= lb.height)
                break;  // an item taller than a page: it cannot be split
            place(head, y_);
            bodyPlaced_ = bodyPlaced_ || head.body;
            shown(lb);
            newPage();
            lb = std::move(rest);
        }
        place(lb, y_);
        y_ += lb.height;
        bodyPlaced_ = bodyPlaced_ || lb.body;
        shown(lb);
    }

    // A heading on the page: from now on a new page repeats its data band's headings.
    void shown(const LaidBand& lb)
    {
        // A heading can still be waiting in the chain after runData() has removed its entry, for
        // instance over an empty source with printIfEmpty, so the index is checked.
        if (lb.repeatOf >= 0 && size_t(lb.repeatOf) < repeats_.size())
            repeats_[size_t(lb.repeatOf)].shown = true;
    }

    void place(const LaidBand& lb, Unit y)
    {
        Page& page = r_.pages_.back();
        for (const auto& l : lb.items) {
            PageItem it = l.item;
            it.rect.translate(area_.x(), y);
            it.band = lb.name;
            if (l.pending)
                deferred_.push_back({r_.pages_.size() - 1, page.items.size(), *l.pending, l.prefix});
            page.items.push_back(std::move(it));
        }
    }

    // --- pages ---

    void startPage()
    {
        r_.pages_.push_back(Page{r_.page.size(), {}});
        y_ = area_.y();
        bottom_ = area_.y() + area_.height();
        const bool firstPage = r_.pages_.size() == 1;
        if (Band* header = r_.findBand(BandType::PageHeader); header && (!firstPage || header->printOnFirstPage))
            placeDirect(*header);
        if (Band* footer = r_.findBand(BandType::PageFooter)) {
            Unit reserve = 0;
            // Measures the footer only, to keep its space free. beforePrint is left to
            // finishPage(), so that it does not run twice for a page. The space is kept even for a
            // band it will decline, and on the last page as well, since it is not known yet which
            // page is last.
            for (Band* b = footer; b; b = b->child())
                if (b->enabled)
                    reserve += layoutBand(*b, false).height;
            bottom_ -= reserve;
        }
        if (!firstPage)
            if (Band* columns = r_.findBand(BandType::ColumnHeader))
                placeDirect(*columns);
        // Outer data bands come first. One whose headings all still wait in the chain is passed
        // over, as they will print by themselves and would otherwise appear twice.
        for (const Repeat& r : repeats_)
            if (r.shown)
                for (const LaidBand& heading : r.headings) {
                    const size_t first = r_.pages_.back().items.size();
                    place(heading, y_);
                    y_ += heading.height;
                    for (size_t i = first; i < r_.pages_.back().items.size(); ++i)
                        r_.pages_.back().items[i].repeated = true;
                }
        // A y_ greater than this means the page holds something below its headers, which is what
        // makes another page worth starting.
        contentTop_ = y_;
        bodyPlaced_ = false;
    }

    void finishPage(bool last)
    {
        Band* footer = r_.findBand(BandType::PageFooter);
        if (!footer || (last && !footer->printOnLastPage))
            return;
        std::vector<LaidBand> laid;
        Unit total = 0;
        for (Band* b = footer; b; b = b->child())
            if (wanted(*b)) {
                laid.push_back(layoutBand(*b, false));
                total += laid.back().height;
            }
        // The footer hangs from the bottom of the printable area, so its total height must be
        // known before its first band is placed.
        Unit y = area_.y() + area_.height() - total;
        for (const auto& lb : laid) {
            place(lb, y);
            y += lb.height;
        }
    }

    void newPage()
    {
        // finishPage() writes to the last page in the list, so it has to come before startPage()
        // adds another.
        finishPage(false);
        startPage();
    }

    // --- one band ---

    RecordSource* sourceFor(const Item& item) const
    {
        // An item's own source wins; otherwise the innermost data band being printed supplies the
        // record. Outside any data band, as in the title, a field must have its own source.
        if (item.source)
            return item.source;
        if (sources_.empty())
            throw kit::Error(QStringLiteral("Pole %1 wydruku nie ma źródła danych.").arg(item.field));
        return sources_.back();
    }

    Laid textItem(const Item& item, const QFont& itemFont, const QString& text)
    {
        QFont font = itemFont;
        QRect rect = item.rect;
        if (rect.width() <= 0)
            rect.setWidth(Unit(std::ceil(textWidth(font, text))));
        QStringList lines;
        if (item.stretch || item.wordWrap) {
            // A word wider than its cell makes the cell's text smaller rather than being cut.
            lines = fitText(font, text, rect.width());
        } else {
            QString t = text;
            t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            lines = t.split(QLatin1Char('\n'));
        }
        const FontMetrics m = metricsOf(font);
        // Stretching only adds: four lines of 15 raise a cell of 40 to 60, two lines leave it at
        // 40. Without stretch the cell keeps its designed height however many lines there are.
        if (item.stretch)
            rect.setHeight(std::max(rect.height(), Unit(lines.size()) * m.lineHeight));
        Laid l;
        l.item.kind = PageItemKind::Text;
        l.item.rect = rect;
        l.item.text = lines.join(QLatin1Char('\n'));
        l.item.font = font;
        l.item.alignment = item.alignment;
        l.item.lineHeight = m.lineHeight;
        l.item.color = item.color;
        l.item.name = item.name;
        return l;
    }

    // A label with raised or lowered parts: the runs side by side on one line.
    std::vector<Laid> scriptedItems(const Item& item, const QFont& font)
    {
        const FontMetrics base = metricsOf(font);
        const QFont small = scriptFont(font);
        const FontMetrics sm = metricsOf(small);
        double total = 0;
        for (const auto& run : item.runs)
            total += textWidth(run.script == Script::Normal ? font : small, run.text);
        // Where the first run starts. With the item at 100, 300 wide, and runs totalling 120,
        // right alignment gives 280 and centring 190; an item without width starts at its own x.
        double x = item.rect.x();
        if (item.rect.width() > 0) {
            if (item.alignment & Qt::AlignRight)
                x += item.rect.width() - total;
            else if (item.alignment & Qt::AlignHCenter)
                x += (item.rect.width() - total) / 2;
        }
        std::vector<Laid> out;
        for (const auto& run : item.runs) {
            const bool normal = run.script == Script::Normal;
            const QFont& f = normal ? font : small;
            const double w = textWidth(f, run.text);
            Unit y = item.rect.y();
            // Drops the small text's baseline 0.35 of its ascent under the normal one: ascents of
            // 30 and 20 give 30 + 7 - 20 = 17, which puts it at 37 against 30. Raised runs stay
            // level with the top of the normal text.
            if (run.script == Script::Sub)
                y += Unit(std::lround(base.ascent + sm.ascent * 0.35 - sm.ascent));
            Laid l;
            l.item.kind = PageItemKind::Text;
            l.item.rect = QRect(Unit(std::lround(x)), y, Unit(std::ceil(w)), normal ? base.lineHeight : sm.lineHeight);
            l.item.text = run.text;
            l.item.font = f;
            l.item.script = run.script;
            l.item.lineHeight = l.item.rect.height();
            l.item.color = item.color;
            l.item.name = item.name;
            out.push_back(std::move(l));
            x += w;
        }
        return out;
    }

    // Works in steps that depend on each other: lay out the visible items, push down what lies
    // under grown text, fix the band's height, then add background, items and frame. Fonts fall
    // back from item to band to report.
    LaidBand layoutBand(Band& b, bool body)
    {
        LaidBand lb;
        lb.name = b.name;
        lb.keepWithNext = b.keepWithNext;
        lb.forceNewPage = b.forceNewPage;
        lb.body = body;
        const QFont bandFont = b.font.value_or(r_.font);

        // Each visible item's parts, with how far its text grew.
        struct Placed {
            std::vector<Laid> parts;
            Unit top = 0, designBottom = 0, growth = 0, shift = 0;
            bool stretch = false, fit = false;
        };
        std::vector<Placed> placed;
        for (const auto& ptr : b.items()) {
            const Item& item = *ptr;
            if (!item.visible)
                continue;
            Placed p;
            p.top = item.rect.y();
            p.designBottom = item.rect.y() + item.rect.height();
            p.stretch = item.stretch;
            p.fit = item.fitBandHeight;
            const QFont font = item.font.value_or(bandFont);
            switch (item.kind) {
            case ItemKind::Label:
                if (!item.runs.empty()) {
                    bool plain = true;
                    for (const auto& run : item.runs)
                        plain = plain && run.script == Script::Normal;
                    // Scripted runs take the place of the plain text. A label whose runs are all
                    // normal goes on as ordinary text and can wrap or stretch.
                    if (!plain) {
                        p.parts = scriptedItems(item, font);
                        break;
                    }
                }
                p.parts.push_back(textItem(item, font, item.text));
                break;
            case ItemKind::Field:
                p.parts.push_back(textItem(item, font, item.format.text(*sourceFor(item), item.field)));
                break;
            case ItemKind::System: {
                // The kinds that are not pending use neither page nor count, so 0 can stand for
                // both and their text is final here.
                const bool pending = isPagePending(item.system);
                // Room for the longest likely value while the page count is unknown.
                Laid l = textItem(item, font,
                                  item.text + (pending ? QString() : systemText(item.system, 0, 0, r_.preparedAt_,
                                                                                r_.reportTitle)));
                if (pending) {
                    l.pending = item.system;
                    l.prefix = item.text;
                }
                p.parts.push_back(std::move(l));
                break;
            }
            case ItemKind::Shape: {
                Laid l;
                l.item.rect = item.rect;
                l.item.color = item.color;
                l.item.penWidth = item.penWidth;
                l.item.penStyle = item.penStyle;
                l.item.name = item.name;
                if (item.shape == ShapeKind::HorizontalLine) {
                    l.item.kind = PageItemKind::Line;
                    l.item.rect.setHeight(0);
                } else if (item.shape == ShapeKind::VerticalLine) {
                    l.item.kind = PageItemKind::Line;
                    l.item.rect.setWidth(0);
                } else {
                    l.item.kind = PageItemKind::Box;
                    l.item.fill = item.fill;
                    if (item.shape == ShapeKind::Fill)
                        l.item.penWidth = 0;
                }
                p.parts.push_back(std::move(l));
                break;
            }
            case ItemKind::Picture: {
                QImage image = item.picture;
                // A field takes the place of the fixed picture. The continue below goes on to the
                // next item, so missing or unreadable image data prints nothing.
                if (!item.field.isEmpty())
                    image = QImage::fromData(sourceFor(item)->value(item.field).toByteArray());
                if (image.isNull())
                    continue;
                Laid l;
                l.item.kind = PageItemKind::Picture;
                l.item.rect = item.rect;
                l.item.image = image;
                l.item.name = item.name;
                p.parts.push_back(std::move(l));
                break;
            }
            }
            if (p.stretch && !p.parts.empty())
                p.growth = std::max(0, p.parts.front().item.rect.height() - item.rect.height());
            placed.push_back(std::move(p));
        }

        // Items below a grown text move down with it; the band grows by the largest move.
        std::vector<size_t> order(placed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // From top to bottom, so that the shift of the items above is final before it is read.
        // Sorting indexes leaves placed itself in the order the items go onto the page.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t c) { return placed[a].top < placed[c].top; });
        Unit extra = 0;
        for (size_t oi = 0; oi < order.size(); ++oi) {
            Placed& p = placed[order[oi]];
            for (size_t oj = 0; oj < oi; ++oj) {
                const Placed& above = placed[order[oj]];
                // A, designed from 0 to 20, grows by 15. B, from 20 to 40, then moves by 15 and
                // grows by 5, so C at 40 moves by 20, while an item beside A stays. A band
                // designed 60 high ends up at 80.
                if (above.growth + above.shift > 0 && above.designBottom <= p.top)
                    p.shift = std::max(p.shift, above.shift + above.growth);
            }
            extra = std::max(extra, p.shift + p.growth);
        }
        lb.height = b.height + extra;

        const Unit width = area_.width();
        if (b.background.isValid()) {
            Laid bg;
            bg.item.kind = PageItemKind::Box;
            bg.item.rect = QRect(0, 0, width, lb.height);
            bg.item.fill = b.background;
            lb.items.push_back(std::move(bg));
        }
        for (auto& p : placed)
            for (auto& l : p.parts) {
                l.item.rect.translate(0, p.shift);
                // Has to wait for the band's final height: an item at 5 in a band that grew to 80
                // becomes 75 high, and one that starts below the band's end gets 0.
                if (p.fit)
                    l.item.rect.setHeight(std::max(0, lb.height - l.item.rect.y()));
                lb.items.push_back(std::move(l));
            }
        // The frame spans the printable width, whatever the items take up. Its edges are separate
        // lines, so splitBand() leaves the top one in the first part, the bottom one in the
        // second, and divides the sides.
        if (b.frame.any()) {
            auto line = [&](QRect r) {
                Laid l;
                l.item.kind = PageItemKind::Line;
                l.item.rect = r;
                l.item.penWidth = b.frame.width;
                l.item.color = b.frame.color;
                lb.items.push_back(std::move(l));
            };
            if (b.frame.top)
                line(QRect(0, 0, width, 0));
            if (b.frame.bottom)
                line(QRect(0, lb.height, width, 0));
            if (b.frame.left)
                line(QRect(0, 0, 0, lb.height));
            if (b.frame.right)
                line(QRect(width, 0, 0, lb.height));
        }
        return lb;
    }

    Report& r_;
    const QRect area_;
    Unit y_ = 0;
    // Where the page's body ends: the printable area less the space kept for the footer.
    Unit bottom_ = 0;
    Unit contentTop_ = 0;
    bool bodyPlaced_ = false;
    std::vector<LaidBand> chain_;
    std::vector<RecordSource*> sources_;
    std::vector<Deferred> deferred_;
    std::vector<Repeat> repeats_;
    int collecting_ = -1;  // the data band whose header is printing
};

const std::vector<Page>& Report::prepare()
{
    try {
        Layout(*this).run();
    } catch (...) {
        // After an error no half-finished pages, with page numbers not yet filled in, can be taken
        // for a printout.
        pages_.clear();
        throw;
    }
    return pages_;
}

}  // namespace kit::print
