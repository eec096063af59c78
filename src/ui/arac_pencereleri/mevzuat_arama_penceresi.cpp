/*
 * Builds the legislation window and runs its two ways to a PDF: fixed buttons, and a search whose
 * hits become buttons; both end in pdf_ac. A search starts on the window's thread, puts up a
 * result area holding a waiting label, hands the reading to a worker and fills that same area when
 * the outcome comes back. The pointer to the current area ties the steps together: an outcome is
 * drawn only while its own area is still the current one.
 */
#include "mevzuat_arama_penceresi.h"

#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// A button's text as shown: "&" is no shortcut mark.
QString dugme_metni(QString metin) {
    // Qt takes a single ampersand in a button's text as the mark of a shortcut letter and does not
    // draw it; a doubled one is drawn once. "A & B" is therefore passed on as "A && B" and read by
    // the user as "A & B".
    return metin.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

constexpr SabitRenk SOLUK_YAZI{"#888888"};
constexpr SabitRenk SONUC_DUGMESI{"#34495e"};
constexpr SabitRenk SONUC_DUGMESI_UZERI{"#2c3e50"};

QFont f(int boyut, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), boyut, kalin);
}

// The colour is written into the style as a fixed value, not bound to the theme. Wrapping matters
// because the text may contain the user's own search words, whose length has no limit here.
QLabel* renkli_etiket(const QString& metin, const QString& renk, bool kalin, QWidget* ust) {
    auto* l = new QLabel(metin, ust);
    l->setFont(f(14, kalin));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(renk));
    return l;
}

} // namespace

// The dialog hangs on the top-level window of the given parent, so it stays above that window even
// when a nested widget is passed. It shows itself at the end, so the caller has no show() to call.
MevzuatAramaPenceresi::MevzuatAramaPenceresi(QWidget* parent, KabukArayuzu*)
    : QDialog(parent != nullptr ? parent->window() : nullptr,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      klasor_(mevzuat_klasoru(KAYNAK_DIZINI())) {
    // Closing deletes the object, so it must be created with new, and a pointer kept elsewhere is
    // invalid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("📚 Mevzuat Arama Motoru"));
    // Modality has to be set before show(); Qt does not apply a change to a window that is already
    // visible.
    setWindowModality(Qt::ApplicationModal);
    resize(650, 600);
    setObjectName(QStringLiteral("mevzuat_penceresi"));
    setAttribute(Qt::WA_StyledBackground);
    Tema::ornek().stil_bagla(this, QStringLiteral("#mevzuat_penceresi { background: {TEMA_ZEMIN}; }"));

    icerik_ = new QVBoxLayout(this);
    icerik_->setContentsMargins(olc(20), olc(20), olc(20), olc(20));
    icerik_->setSpacing(olc(14));

    auto* baslik = new QLabel(QStringLiteral("📚 Mevzuat Arama Motoru"), this);
    baslik->setFont(f(29, true));
    Tema::ornek().stil_bagla(baslik, QStringLiteral("color: {YAZI_ANA};"));
    icerik_->addWidget(baslik);

    auto* arama = new QHBoxLayout;
    entry = new QLineEdit(this);
    entry->setPlaceholderText(QStringLiteral("🔍 Mevzuat içinde arayın..."));
    entry->setFixedHeight(olc(40));
    entry->setFont(f(14));
    Tema::ornek().stil_bagla(entry, QStringLiteral("QLineEdit { background: {KART_ZEMIN}; color: {YAZI_ANA};"
                                                   " border: 2px solid {VURGU_MAVI}; border-radius: 8px;"
                                                   " padding: 0 10px; }"));
    arama->addWidget(entry, 1);
    btn_ara = new QPushButton(QStringLiteral("🔍 Ara"), this);
    btn_ara->setFixedHeight(olc(40));
    btn_ara->setMinimumWidth(olc(100));
    btn_ara->setFont(f(14, true));
    btn_ara->setAutoDefault(true);
    btn_ara->setCursor(Qt::PointingHandCursor);
    Tema::ornek().rol_ata(btn_ara, QStringLiteral("birincil"));
    arama->addWidget(btn_ara);
    icerik_->addLayout(arama);

    auto* izgara = new QGridLayout;
    izgara->setSpacing(olc(10));
    const QList<MevzuatBelgesi>& belgeler = mevzuat_butonlari();
    for (int i = 0; i < belgeler.size(); ++i) {
        const MevzuatBelgesi& b = belgeler.at(i);
        auto* d = new QPushButton(dugme_metni(b.ikon + QLatin1Char('\n') + b.baslik), this);
        d->setFixedHeight(olc(80));
        d->setFont(f(13, true));
        d->setAutoDefault(true);
        d->setCursor(Qt::PointingHandCursor);
        d->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %3; border: none; border-radius: 8px; }"
                                        "QPushButton:hover, QPushButton:focus { background: %2; }")
                             .arg(b.renk, darken_color(b.renk), QString(renk::BEYAZ)));
        // The click handler keeps its own copy of the file name and so does not depend on the
        // loop's reference.
        const QString dosya = b.dosya;
        connect(d, &QPushButton::clicked, this, [this, dosya] { pdf_ac(dosya); });
        // Three buttons to a row: index 2 lands in row 0, column 2, and index 4 in row 1, column
        // 1.
        izgara->addWidget(d, i / 3, i % 3);
        mevzuat_dugmeleri << d;
    }
    for (int c = 0; c < 3; ++c) {
        izgara->setColumnStretch(c, 1);
    }
    icerik_->addLayout(izgara);
    // This stretch must stay the last item of the layout, because arama_yap finds the place for
    // its result area by counting back one from the end.
    icerik_->addStretch(1);

    connect(btn_ara, &QPushButton::clicked, this, [this] { arama_yap(); });
    connect(entry, &QLineEdit::returnPressed, this, [this] { arama_yap(); });
    show();
    raise();
    activateWindow();
    entry->setFocus();
}

void MevzuatAramaPenceresi::arama_yap() {
    const QString aranan = arama_metni(entry->text());
    // deleteLater only acts once control is back in the event loop, so the old area is hidden at
    // once; otherwise it could still be seen beside the new one.
    if (sonuc_alani_) {
        sonuc_alani_->deleteLater();
        sonuc_alani_->hide();
        sonuc_alani_ = nullptr;
    }
    // A request too short to search still makes every older search's outcome stale.
    isler_.eskit();
    if (aranan.size() < MEVZUAT_EN_AZ) {
        return;
    }
    auto* alan = new QFrame(this);
    alan->setObjectName(QStringLiteral("mevzuat_sonuc"));
    Tema::ornek().stil_bagla(alan, QStringLiteral("#mevzuat_sonuc { background: {KART_ZEMIN}; border-radius: 10px; }"));
    auto* al = new QVBoxLayout(alan);
    al->setContentsMargins(olc(14), olc(10), olc(14), olc(10));
    al->setSpacing(olc(6));
    auto* bekliyor = renkli_etiket(MEVZUAT_ARANIYOR, SOLUK_YAZI, false, alan);
    // sonuc_goster finds the waiting label by this name, so the two must change together.
    bekliyor->setObjectName(QStringLiteral("mevzuat_bekliyor"));
    al->addWidget(bekliyor);
    // Below the buttons, above the stretch.
    icerik_->insertWidget(icerik_->count() - 1, alan);
    sonuc_alani_ = alan;

    // The folder, the search function and the text are copied here, on the window's thread. The
    // worker's function uses only these copies and never the dialog, which may be closed while the
    // search is running.
    const QString klasor = klasor_;
    const auto is = arama_isi;
    const QPointer<QFrame> hedef(alan);
    isler_.calistir<MevzuatSonucu>(
        [is, klasor, aranan] {
            // A standard exception from the search becomes a result with an error text, so a
            // failure takes the same way back as a success and ends as a red line in the area.
            try {
                return is(klasor, aranan);
            } catch (const std::exception& e) {
                MevzuatSonucu s;
                s.hata = QString::fromUtf8(e.what());
                return s;
            }
        },
        [this, hedef, aranan](MevzuatSonucu s) {
            // The first test fails when the area has been destroyed, the second when a later
            // search has replaced it; in both cases the outcome is dropped.
            if (hedef && hedef == sonuc_alani_) {
                sonuc_goster(hedef, aranan, s);
            }
        },
        Teslim::YalnizSon, Bekleme::Beklemez);
}

// Draws exactly one of three outcomes: the error, the "not found" line or the list of files. An
// error wins even if files came with it. The area must carry the QVBoxLayout that arama_yap gave
// it, since the cast is not checked.
void MevzuatAramaPenceresi::sonuc_goster(QFrame* alan, const QString& aranan, const MevzuatSonucu& sonuc) {
    auto* al = static_cast<QVBoxLayout*>(alan->layout());
    // Deleted directly, not with deleteLater, so that the label has left the layout before the
    // outcome is added.
    if (QLabel* bekliyor = alan->findChild<QLabel*>(QStringLiteral("mevzuat_bekliyor"))) {
        delete bekliyor;
    }
    if (sonuc.hata) {
        al->addWidget(renkli_etiket(mevzuat_hata_metni(*sonuc.hata), renk::KIRMIZI, false, alan));
        return;
    }
    if (sonuc.dosyalar.isEmpty()) {
        al->addWidget(renkli_etiket(mevzuat_bulunamadi(aranan), renk::KIRMIZI, false, alan));
        return;
    }
    al->addWidget(renkli_etiket(mevzuat_sonuc_basligi(sonuc.dosyalar.size()), renk::YESIL_KOYU, true, alan));
    for (const QString& dosya : sonuc.dosyalar) {
        auto* d = new QPushButton(dugme_metni(mevzuat_sonuc_dugmesi(dosya)), alan);
        d->setFixedHeight(olc(35));
        d->setFont(f(13));
        d->setAutoDefault(true);
        d->setCursor(Qt::PointingHandCursor);
        d->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %3; border: none; border-radius: 6px;"
                                        " text-align: left; padding: 0 12px; }"
                                        "QPushButton:hover, QPushButton:focus { background: %2; }")
                             .arg(QString(SONUC_DUGMESI), QString(SONUC_DUGMESI_UZERI), QString(renk::BEYAZ)));
        // The name is copied into the handler because the result it comes from does not outlive
        // the delivery, while the button does.
        connect(d, &QPushButton::clicked, this, [this, dosya] { pdf_ac(dosya); });
        al->addWidget(d);
    }
    al->addSpacing(olc(10));
}

// The file is checked first so that the two failures read differently: a missing file gives a
// warning naming the file and the folder, while an existing file the system cannot open gives an
// error about the program.
void MevzuatAramaPenceresi::pdf_ac(const QString& dosya_adi) {
    const QString yol = QDir(klasor_).filePath(dosya_adi);
    if (!QFileInfo::exists(yol)) {
        modern_showwarning(MEVZUAT_DOSYA_YOK_BASLIGI, mevzuat_dosya_yok(dosya_adi, klasor_), this);
        return;
    }
    if (!platform::dosya_ac(yol)) {
        modern_showerror(QStringLiteral("Hata"),
                         QStringLiteral("PDF açılamadı:\n") + QStringLiteral("Sistem dosyayı açacak bir program bulamadı."),
                         this);
    }
}

} // namespace mirvelta::ui
