/*
 * Builds one settings tab in code and stores each choice through DBManager. The constructor lays
 * the widgets out with starting values only; yukle then brings in the stored theme and day limit,
 * so it has to run before the tab reflects the settings. A palette button or a day/night button
 * stores its value on the click itself, while the slider only changes its label until the save
 * button calls kaydet. The theme is also applied through Tema as soon as it is stored; the accent
 * colour is stored and confirmed with a message.
 */
#include "ayarlar_genel_sekmesi.h"

#include "core/modeller/ayarlar_modeli.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/ofis/ayarlar_ortak.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSlider>

namespace mirvelta::ui {

using namespace ayarlar_ui;

AyarlarGenelSekmesi::AyarlarGenelSekmesi(QWidget* parent, AyarlarOrtami& ortam) : QWidget(parent), ortam_(ortam) {
    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(12, 12, 12, 12);
    ana->setSpacing(14);

    // Left: the palette.
    QVBoxLayout* sol = nullptr;
    QFrame* sol_kart = kart(this, &sol);
    sol->addWidget(baslik(sol_kart, QStringLiteral("🎨 Tema ve Renk Paleti"), 16, renk::MAVI));
    auto* kaydirma = new QScrollArea(sol_kart);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* izgara_w = new QWidget(kaydirma);
    auto* izgara = new QGridLayout(izgara_w);
    izgara->setSpacing(10);
    const auto& palet = ayarlar::vurgu_paleti();
    for (int i = 0; i < palet.size(); ++i) {
        const ayarlar::PaletRengi& p = palet[i];
        auto* b = new QPushButton(QString::fromUtf8(p.baslik), izgara_w);
        b->setMinimumHeight(50);
        b->setFont(metin_yazi_tipi(12, true));
        b->setCursor(Qt::PointingHandCursor);
        enter_ile_tikla(b);
        const QString ana_renk = QString::fromLatin1(p.ana);
        // The palette's own colours: the button shows the colour it stores.
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: 2px solid %3; "
                                        "border-radius: 8px; } QPushButton:hover, QPushButton:focus { "
                                        "background-color: %2; color: %1; }")
                             .arg(ana_renk, QString::fromLatin1(p.uzerinde), renk::GRI.metin()));
        // The handler captures its own copy of the colour text, so each button keeps the value of
        // its palette entry after the loop has moved on.
        connect(b, &QPushButton::clicked, this, [this, ana_renk] { renk_kaydet(ana_renk); });
        // Two columns, filled row by row: entry 0 goes to row 0 left, entry 1 to row 0 right,
        // entry 5 to row 2 right (5 / 2 = 2, 5 % 2 = 1).
        izgara->addWidget(b, i / 2, i % 2);
        palet_dugmeleri.append(b);
    }
    // The stretch lets the row after the last full pair take the spare height, so the buttons stay
    // together at the top. With 8 entries the buttons fill rows 0 to 3 and row 4 stretches.
    izgara->setRowStretch(int(palet.size() / 2), 1);
    kaydirma->setWidget(izgara_w);
    sol->addWidget(kaydirma, 1);
    ana->addWidget(sol_kart, 3);

    // Right: the appearance switch and the warning limit.
    auto* sag = new QVBoxLayout();
    sag->setSpacing(14);
    QVBoxLayout* mod_d = nullptr;
    QFrame* mod_kart = kart(this, &mod_d);
    mod_d->addWidget(baslik(mod_kart, QStringLiteral("☀️/🌑 Arayüz Modu"), 14));
    auto* seg = new QHBoxLayout();
    seg->setSpacing(0);
    seg_gunduz = new QPushButton(QStringLiteral("☀️ Gündüz"), mod_kart);
    seg_gece = new QPushButton(QStringLiteral("🌑 Gece"), mod_kart);
    auto* grup = new QButtonGroup(this);
    // Checking one button unchecks the other, and a click on the checked one leaves it checked, so
    // a user cannot end up with neither selected once yukle has set one.
    grup->setExclusive(true);
    for (QPushButton* b : {seg_gunduz, seg_gece}) {
        b->setCheckable(true);
        b->setMinimumHeight(36);
        b->setFont(metin_yazi_tipi(12, true));
        b->setCursor(Qt::PointingHandCursor);
        enter_ile_tikla(b);
        Tema::ornek().stil_bagla(b, QStringLiteral("QPushButton { background-color: {KART_ZEMIN}; color: {YAZI_ANA}; "
                                                   "border: 1px solid {KENARLIK}; padding: 4px 10px; } "
                                                   "QPushButton:checked { background-color: {VURGU_MAVI}; color: "
                                                   "white; } QPushButton:focus { border: 2px solid {VURGU_MAVI}; }"));
        grup->addButton(b);
        seg->addWidget(b);
        // The visible label is what gets passed on, and ayarlar::tema_degeri turns it into the
        // stored value, so a changed label must still be one which that function understands.
        connect(b, &QPushButton::clicked, this, [this, b] { ozel_tema_degistir_wrapper(b->text()); });
    }
    mod_d->addLayout(seg);
    sag->addWidget(mod_kart);

    QVBoxLayout* gun_d = nullptr;
    QFrame* gun_kart = kart(this, &gun_d);
    gun_d->addWidget(baslik(gun_kart, QStringLiteral("🔔 Uyarı (Gün)"), 14, renk::HAVUC));
    lbl_gun_sayisi = baslik(gun_kart, ayarlar::gun_metni(5), 20, renk::HAVUC);
    lbl_gun_sayisi->setAlignment(Qt::AlignCenter);
    gun_d->addWidget(lbl_gun_sayisi);
    scale_uyari = new QSlider(Qt::Horizontal, gun_kart);
    scale_uyari->setRange(ayarlar::UYARI_GUNU_EN_AZ, ayarlar::UYARI_GUNU_EN_COK);
    scale_uyari->setSingleStep(1);
    scale_uyari->setPageStep(1);
    // Set before the connect below, so the slot does not run here; the label already got its text
    // from the same number, 5, and the two must start equal.
    scale_uyari->setValue(5);
    connect(scale_uyari, &QSlider::valueChanged, this, &AyarlarGenelSekmesi::guncelle_slider_text);
    gun_d->addWidget(scale_uyari);
    btn_kaydet = dugme(gun_kart, QStringLiteral("💾 Ayarları Kaydet"), renk::HAVUC);
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { kaydet(ortam_.depo()); });
    gun_d->addWidget(btn_kaydet);
    sag->addWidget(gun_kart);
    sag->addStretch(1);
    ana->addLayout(sag, 1);
}

void AyarlarGenelSekmesi::yukle(DBManager& depo) {
    // Only the exact text "light" checks the day button; any other stored value checks the night
    // one. setChecked does not emit clicked, so loading neither stores the theme again nor applies
    // it.
    const QString tema = depo.ayar_getir(ayar::TEMA.anahtar(), ayar::TEMA.varsayilan());
    (tema == QStringLiteral("light") ? seg_gunduz : seg_gece)->setChecked(true);
    const int n = ayarlar::uyari_gunu_oku(depo.ayar_getir(ayar::UYARI_GUNU.anahtar(), ayar::UYARI_GUNU.varsayilan()));
    scale_uyari->setValue(n);
    // valueChanged is emitted only when the value really changes. If 5 is stored and the slider
    // still stands at 5, the signal stays silent, so the label is set directly.
    guncelle_slider_text(n);
}

// The slider's range limits what can be stored to UYARI_GUNU_EN_AZ to UYARI_GUNU_EN_COK. The
// number is kept as decimal text, 7 as "7", and yukle reads it back through uyari_gunu_oku.
void AyarlarGenelSekmesi::kaydet(DBManager& depo) {
    const int n = scale_uyari->value();
    depo.ayar_kaydet(ayar::UYARI_GUNU.anahtar(), QString::number(n));
    ortam_.diyaloglar.bilgi(QStringLiteral("Başarılı"), ayarlar::uyari_kaydedildi_metni(n));
}

// Takes effect without the save button: the mode is stored first, then applied. A day theme has to
// be passed as "light", since yukle shows everything else as night.
void AyarlarGenelSekmesi::tema_degistir(const QString& mod) {
    ortam_.depo().ayar_kaydet(ayar::TEMA.anahtar(), mod);
    Tema::ornek().uygula(mod);
}

void AyarlarGenelSekmesi::ozel_tema_degistir_wrapper(const QString& segment) {
    tema_degistir(ayarlar::tema_degeri(segment));
}

void AyarlarGenelSekmesi::guncelle_slider_text(int deger) {
    lbl_gun_sayisi->setText(ayarlar::gun_metni(deger));
}

// Takes the main colour of the palette entry as text and stores it unchanged; no widget is
// restyled here.
void AyarlarGenelSekmesi::renk_kaydet(const QString& renk_kodu) {
    ortam_.depo().ayar_kaydet(ayar::VURGU_RENGI.anahtar(), renk_kodu);
    ortam_.diyaloglar.bilgi(QStringLiteral("Kaydedildi"), ayarlar::vurgu_kaydedildi_metni(renk_kodu));
}

} // namespace mirvelta::ui
