// Typing as a person does, Polish letters included (QTest's key clicks take ASCII only).
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testsupport {

inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Keys of a number as a technician types them, each to whatever has the focus by then (a grid
// hands its first key to the cell editor it opens, the rest go there); with `keypad` the digits
// and the decimal point come from the numeric keypad.
inline void typeNumberKeys(QWidget* first, const QString& text, bool keypad = false)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QWidget* target = i == 0 ? first : QApplication::focusWidget();
        const bool fromPad = keypad && (c.isDigit() || c == u'.');
        QTest::keyClick(target, c.toLatin1(), fromPad ? Qt::KeypadModifier : Qt::NoModifier);
    }
}

}  // namespace testsupport
