#pragma once
// Keeps a fixed palette on a widget and everything inside it, also on widgets added later and across
// changes of the application palette. Plain inheritance is not enough: a widget under a style sheet
// (the covered window's, say) takes the application's palette instead of its parent's.

#include <QObject>
#include <QPalette>

class QWidget;

namespace mirvelta::ui {

class SabitPalet : public QObject {
public:
    static constexpr const char* KENDI_PALETI = "kendi_paleti";

    // Owned by `kok`. Every widget inside gets this palette, except windows opened from inside and
    // widgets with the property KENDI_PALETI set to true (other colours of their own go by style sheet).
    SabitPalet(QWidget* kok, const QPalette& palet);
    ~SabitPalet() override;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void boya(QWidget* w);
    QWidget* kok_;
    QPalette palet_;
};

} // namespace mirvelta::ui
