// `TPasekNawigacji` — the navigation bar (NavigationBar) of the main window: seven category headers, each with its panel of items.
#pragma once

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFrame;
class QVBoxLayout;

// A header or an item of the bar: a panel with a caption that reacts to clicks and hovering.
class NavigationItem : public QLabel {
    Q_OBJECT
public:
    NavigationItem(const QString& caption, bool header, QWidget* parent);
    bool isHeader() const { return header_; }
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    void setBoldFont(bool isBold);
    bool isBold() const { return font().bold(); }

signals:
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool header_;
    bool selected_ = false;
};

class NavigationBar : public QWidget {
    Q_OBJECT
public:
    struct NavigationEntry {
        const char* Nazwa;   // objectName, what the main window runs
        const char* Podpis;  // caption
    };
    struct Category {
        QString HeaderLines;
        QList<NavigationEntry> Items;
    };
    static const QList<Category>& Categories();

    explicit NavigationBar(QWidget* parent = nullptr);

    NavigationItem* HeaderLines(const QString& heading) const;
    NavigationItem* Pozycja(const QString& heading, const QString& position) const;
    QFrame* ItemPanel(const QString& heading) const;
    QLabel* ConnectionLabel() const { return connection_; }

    // Opens the category's item panel and closes every other one.
    void OpenCategory(const QString& heading);
    void CloseAll();
    // Every header and item back to regular text (the mouse went over a grid or elsewhere).
    void RemoveBold();

    static constexpr int ItemHeight = 26;
    // The width at which no caption is cut, bold (hovered) as well as regular.
    int CaptionWidth() const;

signals:
    // The item was clicked; the main window runs it, with the item shown selected meanwhile.
    void itemChosen(const QString& name);

private:
    struct Grupa {
        NavigationItem* heading;
        QFrame* panel;
        QList<NavigationItem*> items;
    };
    void onHovered(NavigationItem* panel);
    QList<Grupa> groups_;
    QLabel* connection_;
};

inline const QColor NavigationColour{0, 0, 128};
