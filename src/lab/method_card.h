// `TRaport30` — the method card "Karta metody badawczej": everything recorded about one test
// method, its uncertainty as the catalogue's view captions it, and its three budgets.
#pragma once

#include "core/print_preview.h"

#include <QString>

// The method's name the card prints for a domain code ("" for another code).
QString CardMethodName(const QString& code);

class MethodCard : public PrintFrame {
    Q_OBJECT
public:
    // The card of the catalogue's current method.
    explicit MethodCard(QObject* owner);
    // The card of the method with that key; the catalogue need not be open.
    MethodCard(QObject* owner, int methodNo);
    ~MethodCard() override;

private:
    void arrange(int methodNo);
};

inline MethodCard* Raport30 = nullptr;
