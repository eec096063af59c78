#pragma once
// Helpers of the widget tests: running posted events and deferred deletions, and a fixture with a plain
// main window in the light appearance, registered for the message overlays while the test runs.

#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/tema.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace mirvelta::test {

inline void bosalt() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The message cards still open over `ana`, each as "title|message".
inline QStringList acik_kartlar(QWidget* ana) {
    QStringList l;
    for (ui::ModernAlert* a : ana->findChildren<ui::ModernAlert*>()) {
        if (!a->kapatildi()) {
            l << a->title_label()->text() + QStringLiteral("|") + a->mesaj_label()->text();
        }
    }
    return l;
}

class AnaPencereliTest : public ::testing::Test {
protected:
    // `geometri`: the main window's size, and its place when that is not (0, 0).
    explicit AnaPencereliTest(QRect geometri = QRect(0, 0, 900, 700)) : geometri_(geometri) {}

    void SetUp() override {
        ui::Tema::ornek().uygula(QStringLiteral("light"));
        ana_ = new QWidget();
        if (geometri_.topLeft().isNull()) {
            ana_->resize(geometri_.size());
        } else {
            ana_->setGeometry(geometri_);
        }
        ana_pencereyi_doldur(ana_);
        ana_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ana_));
        ui::ana_pencere_ayarla(ana_);
    }
    void TearDown() override {
        ui::ana_pencere_ayarla(nullptr);
        delete ana_.data();
        bosalt();
    }
    // Puts the test's own widgets into the main window before it is shown.
    virtual void ana_pencereyi_doldur(QWidget*) {}

    QPointer<QWidget> ana_;

private:
    QRect geometri_;
};

} // namespace mirvelta::test
