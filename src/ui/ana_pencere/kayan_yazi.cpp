/*
 * Scrolls a line of notices with two single-shot timers. Loading fills two lists that are read by
 * the same index: the entries with their text and colour, and their places, which each animation
 * step moves and painting reads. An accepted width change sets the lock and stops the steps. When
 * the resize timer runs out, the lock is lifted and the owner's callback is asked to load again.
 */
#include "kayan_yazi.h"

#include "core/araclar/turkce_metin.h"
#include "core/sozluk/gecikmeler.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>

#include <exception>

namespace mirvelta::ui {

namespace {

QColor girdi_rengi(DuyuruRengi r) {
    switch (r) {
    case DuyuruRengi::Ozel:
        return renk::DUYURU_OZEL.qrenk();
    case DuyuruRengi::Genel:
        return renk::DUYURU_GENEL.qrenk();
    case DuyuruRengi::Aktif:
        return renk::YESIL.qrenk();
    case DuyuruRengi::Notr:
        break;
    }
    return renk::GUMUS.qrenk();
}

QFont kayan_yazi_fontu() {
    return yazi(QStringLiteral("Segoe UI"), 11, true);
}

} // namespace

KayanYazi::KayanYazi(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("marquee_canvas"));
    setFocusPolicy(Qt::NoFocus);
    // Qt does not clear the background of a widget with this attribute, so paintEvent has to fill
    // the whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    animasyon_id.setSingleShot(true);
    animasyon_id.setInterval(gecikme::KAYAN_YAZI_ADIMI);
    connect(&animasyon_id, &QTimer::timeout, this, &KayanYazi::kayan_yazi_animasyon);
    resize_timer.setSingleShot(true);
    resize_timer.setInterval(gecikme::BOYUTLANDIRMA_BITISI);
    connect(&resize_timer, &QTimer::timeout, this, &KayanYazi::_boyutlandirma_bitti);
}

void KayanYazi::yukle(const QList<DuyuruGirdisi>& girdiler) {
    animasyon_id.stop();
    girdiler_.clear();
    yazi_objeleri.clear();
    try {
        const QFontMetricsF olcu(kayan_yazi_fontu());
        girdiler_ = girdiler.mid(0, EN_COK_GIRDI);
        for (DuyuruGirdisi& g : girdiler_) {
            if (kod_noktasi_sayisi(g.metin) > EN_UZUN_METIN) {
                // The ellipsis counts towards the limit: 401 code points become 399 plus the
                // ellipsis, 400 in all, while a text of exactly 400 stays whole.
                g.metin = kod_noktasi_ile_kisalt(g.metin, EN_UZUN_METIN - 1) + QStringLiteral("…");
            }
        }
        // Takes only the widths asked for in this layout and then replaces the cache, so texts
        // that have left the list do not pile up in it.
        QHash<QString, double> olculen;
        yazi_objeleri = kayan_yazi_yerlesimi(girdiler_, width(), [&](const QString& m) {
            const auto it = genislikler_.constFind(m);
            const double en = it != genislikler_.constEnd() ? *it : olcu.horizontalAdvance(m);
            olculen.insert(m, en);
            return en;
        });
        genislikler_ = std::move(olculen);
        basladi_ = true;
        kayan_yazi_animasyon();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Duyuru yükleme hatası: ") + QString::fromUtf8(e.what());
    }
    update();
}

void KayanYazi::kayan_yazi_animasyon() {
    if (resize_kilit || yazi_objeleri.isEmpty()) {
        return;
    }
    kayan_yazi_adimi(yazi_objeleri);
    update();
    if (!resize_kilit) {
        // Armed again only after a step is done, so a slow step delays the next one instead of
        // queueing more.
        animasyon_id.start();
    }
}

void KayanYazi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), renk::DUYURU_ZEMIN.qrenk());
    p.setFont(kayan_yazi_fontu());
    const QFontMetricsF olcu(p.font());
    // Vertical centre at 15 of 28 pixels, scaled with the bar.
    const double orta = height() * 15.0 / 28.0;
    // drawText takes the baseline, not the centre: with ascent 12 and descent 4 it lies 4 below
    // the centre.
    const double taban = orta + (olcu.ascent() - olcu.descent()) / 2.0;
    for (qsizetype i = 0; i < yazi_objeleri.size() && i < girdiler_.size(); ++i) {
        const KayanOge& o = yazi_objeleri[i];
        if (o.sag() < 0 || o.x > width()) {
            continue;
        }
        p.setPen(girdi_rengi(girdiler_[i].renk));
        p.drawText(QPointF(o.x, taban), girdiler_[i].metin);
    }
}

void KayanYazi::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    akilli_yeniden_boyutlandir(e->size().width());
}

void KayanYazi::akilli_yeniden_boyutlandir(int genislik) {
    const bool gizli = pencere_gizli ? pencere_gizli() : !isVisible();
    if (!son_genislik_.degisti(genislik, gizli)) {
        return;
    }
    resize_kilit = true;
    animasyon_id.stop();
    // Starting a running timer begins its interval again, so only the last change of a series ends
    // the freeze.
    resize_timer.start();
}

void KayanYazi::_boyutlandirma_bitti() {
    // Must come before the reload: with the lock still set, the first step would return without
    // arming the timer.
    resize_kilit = false;
    if (yeniden_yukle) {
        yeniden_yukle();
    }
}

} // namespace mirvelta::ui
