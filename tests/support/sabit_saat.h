#pragma once
// A clock that stands still until a test moves it; set in force for the life of the object.

#include "core/sozluk/saat.h"

#include <QMutex>

namespace mirvelta::test {

class SabitSaat : public Saat {
public:
    explicit SabitSaat(const QDateTime& baslangic) : an_(baslangic) { saat_ayarla(this); }
    ~SabitSaat() override { saat_ayarla(nullptr); }
    SabitSaat(const SabitSaat&) = delete;
    SabitSaat& operator=(const SabitSaat&) = delete;

    QDateTime simdi() const override {
        QMutexLocker l(&kilit_);
        return an_;
    }
    void ayarla(const QDateTime& an) {
        QMutexLocker l(&kilit_);
        an_ = an;
    }
    void ilerlet(qint64 saniye) {
        QMutexLocker l(&kilit_);
        an_ = an_.addSecs(saniye);
    }

private:
    mutable QMutex kilit_;
    QDateTime an_;
};

} // namespace mirvelta::test
