/*
 * Derives one shrink factor between 0.6 and 1.0 from the desktop's size and DPI and applies it to
 * pixel sizes, point sizes and fonts. ekran_olcegini_uygula() measures the screen and stores the
 * factor in an atomic, which the conversion functions read at each call. A size converted earlier
 * therefore does not follow a later change of the factor; only the application font is rescaled
 * together with it.
 */
#include "olcekleme.h"

#include "core/platform/platform.h"
#include "ui/bilesenler/tema.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace mirvelta::ui {

namespace {
std::atomic<double> faktor{1.0};

void uygulama_yazisini_olcekle() {
    // The application font needs a QApplication and is changed on its thread only; for any other
    // caller just the factor is stored.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        return;
    }
    QFont f = QApplication::font();
    const qreal punto = olc_punto(UYGULAMA_PUNTOSU);
    if (!qFuzzyCompare(f.pointSizeF(), punto)) {
        f.setPointSizeF(punto);
        QApplication::setFont(f);
    }
}
} // namespace

double olcek_faktoru_hesapla(QSize calisma_alani, QSize ekran, double dpi) {
    double genislik = calisma_alani.width() != 0 ? calisma_alani.width() : ekran.width();
    double yukseklik = calisma_alani.height() != 0 ? calisma_alani.height() : ekran.height();
    if (dpi <= 0) {
        dpi = 96.0;
    }
    // 1920 x 1040 at 120 dpi is 1536 x 832 logical, with ratios 0.8 and about 0.77; the smaller
    // wins, so the layout fits both ways.
    const double mantiksal_g = genislik * 96.0 / dpi;
    const double mantiksal_y = yukseklik * 96.0 / dpi;
    const double f = std::min(mantiksal_g / 1920.0, mantiksal_y / 1080.0);
    return std::clamp(f, 0.6, 1.0);
}

double ekran_olcegini_uygula() {
    QScreen* ekran = QGuiApplication::primaryScreen();
    const QRect alan = platform::masaustu_calisma_alani();
    if (ekran == nullptr || (alan.isEmpty() && ekran->size().isEmpty())) {
        return widget_olcegi();
    }
    const double f = olcek_faktoru_hesapla(alan.size(), ekran->size(), platform::ekran_dpi());
    if (std::isfinite(f)) {
        widget_olcegi_ayarla(f);
    }
    return widget_olcegi();
}

double widget_olcegi() {
    return faktor.load();
}

void widget_olcegi_ayarla(double f) {
    faktor.store(std::clamp(f, 0.6, 1.0));
    uygulama_yazisini_olcekle();
}

int olc(int piksel) {
    if (piksel <= 0) {
        return piksel;
    }
    return std::max(1, static_cast<int>(std::lround(piksel * widget_olcegi())));
}

qreal olc_punto(qreal punto) {
    return punto > 0 ? punto * widget_olcegi() : punto;
}

QFont yazi(const QString& aile, int boyut, bool kalin) {
    QFont f;
    f.setFamilies(yazi_tipi_aileleri(aile));
    f.setPixelSize(olc(boyut));
    f.setBold(kalin);
    return f;
}

void isaretlere_yer_ac(QLabel* etiket) {
    const QFontMetrics fm(etiket->font());
    // The rectangle's top is negative above the baseline: a top of -17 with an ascent of 15 asks
    // for 2 pixels.
    const int tasan = -fm.tightBoundingRect(etiket->text()).top() - fm.ascent();
    const QMargins m = etiket->contentsMargins();
    etiket->setContentsMargins(m.left(), std::max(0, tasan), m.right(), m.bottom());
}

} // namespace mirvelta::ui
