/*
 * Shows the template files of the active mode as two columns of buttons and opens the one clicked.
 * The content is thrown away and rebuilt by sablonlari_yenile, from the constructor and again from
 * yukle, so a change of mode becomes visible at the next yukle. Each button carries its file name
 * and folder to dosya_ac, which builds the path, checks it and passes it to the opener in ortam_;
 * failures end in an error dialog.
 */
#include "ayarlar_sablon_sekmesi.h"

#include "core/modeller/ayarlar_modeli.h"
#include "ui/ofis/ayarlar_ortak.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QScrollArea>

#include <exception>

namespace mirvelta::ui {

using namespace ayarlar_ui;

AyarlarSablonSekmesi::AyarlarSablonSekmesi(QWidget* parent, AyarlarOrtami& ortam) : QWidget(parent), ortam_(ortam) {
    // Must exist before sablonlari_yenile runs, since that adds the new content through layout().
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(0, 0, 0, 0);
    sablonlari_yenile();
}

// Without a shell to ask, the tab falls back to Uzlastirma.
CalismaModu AyarlarSablonSekmesi::mod() const {
    return ortam_.kabuk != nullptr ? ortam_.kabuk->aktif_mod() : CalismaModu::Uzlastirma;
}

void AyarlarSablonSekmesi::yukle(DBManager&) {
    sablonlari_yenile();
}

void AyarlarSablonSekmesi::sablonlari_yenile() {
    // Deleting the container destroys the buttons and labels inside it too, so both lists must be
    // emptied at once or they would keep pointers to dead buttons.
    delete icerik_;
    sol_dugmeler.clear();
    sag_dugmeler.clear();
    const CalismaModu m = mod();
    const QString klasor = ayarlar::sablon_klasoru(m);

    icerik_ = new QWidget(this);
    layout()->addWidget(icerik_);
    auto* izgara = new QGridLayout(icerik_);
    izgara->setContentsMargins(12, 12, 12, 12);
    izgara->setHorizontalSpacing(14);
    auto sutun = [&](const QString& basl, int i, QLabel** etiket) {
        QVBoxLayout* kd = nullptr;
        QFrame* k = kart(icerik_, &kd);
        *etiket = baslik(k, basl, 14);
        kd->addWidget(*etiket);
        auto* kaydirma = new QScrollArea(k);
        kaydirma->setWidgetResizable(true);
        kaydirma->setFrameShape(QFrame::NoFrame);
        auto* liste = new QWidget(kaydirma);
        auto* ld = new QVBoxLayout(liste);
        ld->setSpacing(6);
        // This stretch stays the last item of the column and pushes the buttons to the top; the
        // insertion below relies on it.
        ld->addStretch(1);
        kaydirma->setWidget(liste);
        kd->addWidget(kaydirma, 1);
        izgara->addWidget(k, 0, i);
        izgara->setColumnStretch(i, 1);
        return ld;
    };
    QVBoxLayout* sol = sutun(ayarlar::sablon_sol_basligi(m), 0, &lbl_sol);
    QVBoxLayout* sag = sutun(ayarlar::sablon_sag_basligi(m), 1, &lbl_sag);
    lbl_bilgi = gri_satir(icerik_, ayarlar::sablon_alt_bilgi(m), 11, true);
    izgara->addWidget(lbl_bilgi, 1, 0, 1, 2);
    izgara->setRowStretch(0, 1);

    for (const ayarlar::SablonDugmesi& s : ayarlar::sablon_dugmeleri(m)) {
        QVBoxLayout* hedef = s.sol ? sol : sag;
        auto* b = new QPushButton(s.baslik, hedef->parentWidget());
        b->setMinimumHeight(35);
        b->setFont(metin_yazi_tipi(12));
        b->setCursor(Qt::PointingHandCursor);
        enter_ile_tikla(b);
        b->setProperty("dosya", s.dosya);
        b->setProperty("word", s.word);
        // Picks the colour names by file type: for a Word file SABLON_%1_ZEMIN becomes
        // SABLON_WORD_ZEMIN before the style reaches Tema.
        const QString ek = s.word ? QStringLiteral("WORD") : QStringLiteral("UDF");
        Tema::ornek().stil_bagla(b, QStringLiteral("QPushButton { text-align: left; padding: 4px 12px; border: none; "
                                                   "border-radius: 6px; background-color: {SABLON_%1_ZEMIN}; color: "
                                                   "{SABLON_%1_YAZI}; } QPushButton:hover, QPushButton:focus { "
                                                   "background-color: {SABLON_%1_UZERI}; }")
                                        .arg(ek));
        const QString dosya = s.dosya;
        // The folder is captured when the button is built, so a click opens the file of the mode
        // the button was drawn for, even if the shell has switched mode since.
        connect(b, &QPushButton::clicked, this, [this, dosya, klasor] { dosya_ac(dosya, klasor); });
        // Inserts just before the stretch, which keeps the list order: with only the stretch
        // present count is 1 and the index 0, for the next button 2 and 1.
        hedef->insertWidget(hedef->count() - 1, b);
        (s.sol ? sol_dugmeler : sag_dugmeler).append(b);
    }
}

void AyarlarSablonSekmesi::dosya_ac(const QString& dosya_adi, const QString& klasor_turu) {
    try {
        // An empty folder argument means the folder of the mode active now.
        const QString klasor = klasor_turu.isEmpty() ? ayarlar::sablon_klasoru(mod()) : klasor_turu;
        const QString kaynak = ortam_.kaynak_klasoru ? ortam_.kaynak_klasoru() : QString::fromLatin1(".");
        const QString yol = ayarlar::sablon_yolu(kaynak, klasor, dosya_adi);
        // isFile is false for a folder as well as for a missing path, so both end in the same
        // message.
        if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Dosya bulunamadı:\n") + dosya_adi);
            return;
        }
        // The opener is optional. The error appears only when one is set and reports false.
        if (ortam_.dosya_ac && !ortam_.dosya_ac(yol)) {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Dosya açılamadı:\n") + dosya_adi);
        }
    } catch (const std::exception& e) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

} // namespace mirvelta::ui
