#pragma once
// The notice ticker: the announcement entries drawn as plain text on a dark strip, moved 2 pixels every
// 60 ms; entries that leave on the left come back behind the last one, so their number never grows.
// Resizing by 5 pixels or more freezes it, and 300 ms after the last such change it starts again from the
// right edge of the new width. At most EN_COK_GIRDI entries are shown, each cut to EN_UZUN_METIN code
// points; an entry's width is measured once while it stays in the list, so a reload after a resize only
// places the entries again.

#include "core/modeller/ust_bilgi_modeli.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace mirvelta::ui {

class KayanYazi : public QWidget {
    Q_OBJECT
public:
    explicit KayanYazi(QWidget* parent = nullptr);

    static constexpr int EN_COK_GIRDI = 200;
    static constexpr int EN_UZUN_METIN = 400;

    // Lays the entries out and starts the animation with one step at once.
    void yukle(const QList<DuyuruGirdisi>& girdiler);
    // One step; schedules the next unless frozen or empty.
    void kayan_yazi_animasyon();
    // Whether the animation has ever been started.
    bool basladi() const { return basladi_; }
    bool donmus() const { return resize_kilit; }
    bool animasyon_bekliyor() const { return animasyon_id.isActive(); }

    const QList<DuyuruGirdisi>& girdiler() const { return girdiler_; }
    const QList<KayanOge>& ogeler() const { return yazi_objeleri; }

    // Called on the end of a resize to load the ticker afresh (the shell's _duyuru_icerigini_yukle).
    std::function<void()> yeniden_yukle;
    // Whether the main window is minimised or hidden (size changes are then ignored).
    std::function<bool()> pencere_gizli;

    QTimer animasyon_id;
    QTimer resize_timer;
    bool resize_kilit = false;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void akilli_yeniden_boyutlandir(int genislik);
    void _boyutlandirma_bitti();

    QList<DuyuruGirdisi> girdiler_;
    QList<KayanOge> yazi_objeleri;
    QHash<QString, double> genislikler_;
    BoyutIzleyici son_genislik_;
    bool basladi_ = false;
};

} // namespace mirvelta::ui
