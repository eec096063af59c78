/*
 * Builds and drives the page that shows one case file in either mode: an editable card, a tool
 * bar, the parties panel and the document panel. on_show decodes the incoming data and reads the
 * row from the store; verileri_yukle then fills the widgets and keeps the fee state, and
 * durumu_uygula decides what may be edited. Saving and closing run the other way: kart() collects
 * the widgets' texts and the core functions store them. The active file id and the page state are
 * shared by the actions and gate them. The widgets must exist before the first durumu_uygula,
 * which uses most of them without a null test.
 */
#include "mod_dosya_detay.h"

#include "core/araclar/arsiv.h"
#include "core/araclar/takvim.h"
#include "core/modeller/dosya_detay_denetcisi.h"
#include "core/platform/platform.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "detay_pencereleri.h"
#include "detay_stilleri.h"
#include "mod_taraf_paneli.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/not_ekle_popup.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"
#include "ui/evrak_paneli/evrak_okuyucu.h"
#include "ui/evrak_paneli/evrak_paneli.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace mirvelta::ui {

namespace {

// Slot 1 belongs to Arabuluculuk, slot 0 to the other mode. A function-local static is built on
// the first call, so a factory can be registered without depending on the initialisation order of
// globals.
std::array<EvrakPaneliFabrikasi, 2>& fabrikalar() {
    static std::array<EvrakPaneliFabrikasi, 2> f;
    return f;
}

// A read-only box shows a text outside its list (the stored value, "Açık") as its placeholder.
void kutu_ayarla(QComboBox* cb, const QString& metin) {
    // findText gives -1 for a text outside the list, and setCurrentIndex(-1) then makes the box
    // show the placeholder. With "Açık" unlisted, i is -1 and "Açık" becomes the placeholder; a
    // listed text clears the placeholder, so the previous file's value does not linger.
    const int i = cb->findText(metin);
    cb->setPlaceholderText(i < 0 ? metin : QString());
    cb->setCurrentIndex(i);
}

// Counterpart of kutu_ayarla: with no entry selected, the placeholder is the value. An unlisted
// stored text therefore survives loading and saving instead of being saved as empty.
QString kutu_metni(const QComboBox* cb) {
    return cb->currentIndex() < 0 ? cb->placeholderText() : cb->currentText();
}

// The card's cells: (row, pair, label, key), a key "#sonuc", "#tur" or "#konu" for the boxes.
struct Hucre {
    // Grid row of the cell; a negative row marks a filler that kart_olustur skips.
    int satir;
    // Index of the label and field pair: pair n takes grid columns 2n and 2n+1, so pair 2 has its
    // label in column 4 and its field in column 5.
    int cift;
    const char* etiket;
    // Without the "#" this is both the key in detay_entries and the key in DetayKarti::alanlar, so
    // it must match what the core model uses.
    const char* anahtar;
};
// The topic box at row 2, pair 2 spans two rows, so the cell at row 3, pair 2 has to stay free.
constexpr std::array<Hucre, 10> ARB_KART{{
    {0, 0, "Arabulucu Bürosu", "bassavcilik"},
    {0, 1, "Görevlendirme Tar.", "gorevlendirme_tarihi"},
    {0, 2, "Kapanma Tarihi:", "kapanma_tarihi"},
    {1, 0, "Büro Dosya No", "sorusturma_no"},
    {1, 1, "Başvuru Tarihi", "basvuru_tarihi"},
    {1, 2, "Kapanma Sebebi:", "#sonuc"},
    {2, 0, "Arabuluculuk No", "uzlastirma_no"},
    {2, 1, "Arabuluculuk Türü:", "#tur"},
    {2, 2, "Konu / Özet:", "#konu"},
    {3, 0, "Uyuşmazlık Türü", "suc"},
}};
// Has the same length as ARB_KART because kart_olustur picks between the two with one conditional
// expression, which needs one array type; the last entry pads it to ten. The topic box spans rows
// 0 to 3 of pair 2, so no other cell may use that pair.
constexpr std::array<Hucre, 10> UZL_KART{{
    {0, 0, "C. Başsavcılığı", "bassavcilik"},
    {0, 1, "Suç Türü", "suc"},
    {0, 2, "Konu / Özet", "#konu"},
    {1, 0, "Soruşturma No", "sorusturma_no"},
    {1, 1, "Görevlendirme Tar.", "gorevlendirme_tarihi"},
    {2, 0, "Uzlaştırma No", "uzlastirma_no"},
    {2, 1, "Kapanma Tarihi", "kapanma_tarihi"},
    {3, 0, "Mahkeme Esas", "esas_no"},
    {3, 1, "Sonuç", "#sonuc"},
    {-1, 0, "", ""},
}};

} // namespace

// Takes effect for pages built afterwards, since a page calls the factory while it is constructed.
// Passing an empty function brings the default panel back.
void evrak_paneli_fabrikasi_ayarla(CalismaModu mod, EvrakPaneliFabrikasi fabrika) {
    fabrikalar().at(mod == CalismaModu::Arabuluculuk ? 1 : 0) = std::move(fabrika);
}

// Returns a copy of the registered factory, or a default that captures the mode by value and so
// stays valid after this call.
EvrakPaneliFabrikasi evrak_paneli_fabrikasi(CalismaModu mod) {
    const EvrakPaneliFabrikasi& f = fabrikalar().at(mod == CalismaModu::Arabuluculuk ? 1 : 0);
    if (f) {
        return f;
    }
    return [mod](QWidget* parent, KabukArayuzu* controller, EvrakOkuyucu* okuyucu) -> QWidget* {
        return evrak_paneli_olustur(mod, parent, controller, okuyucu);
    };
}

// The mode description is kept by address, so it must outlive the page.
ModDosyaDetaySayfasi::ModDosyaDetaySayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller_)
    : Sayfa(parent, controller_), mod_(&mod), t_(&detay_tanimi(mod.mod)) {
    setObjectName(mod.dosya_detay);
    // Has to exist before arayuz_olustur, which hands it to the document panel, and before
    // durumu_uygula, which emits its signal. The callback reads the page when it is called, not
    // now.
    evrak_okuyucu_ = new EvrakOkuyucu([this] { return evrak_verisi(); }, this);
    arayuz_olustur();
    durumu_uygula(Durum::Bos);
}

DBManager& ModDosyaDetaySayfasi::depo_al() const {
    return kabuk_deposu(controller);
}

void ModDosyaDetaySayfasi::arayuz_olustur() {
    const bool arb = t_->mod == CalismaModu::Arabuluculuk;
    auto* dis = new QHBoxLayout(this);
    dis->setContentsMargins(olc(10), olc(10), olc(10), olc(10));

    yatay_bolme = new QSplitter(Qt::Horizontal, this);
    yatay_bolme->setHandleWidth(olc(6));
    yatay_bolme->setChildrenCollapsible(false);
    Tema::ornek().stil_bagla(yatay_bolme, QStringLiteral("QSplitter::handle { background: {KENARLIK}; }"));
    dis->addWidget(yatay_bolme);

    dikey_bolme = new QSplitter(Qt::Vertical, yatay_bolme);
    dikey_bolme->setChildrenCollapsible(false);
    dikey_bolme->setHandleWidth(olc(6));
    Tema::ornek().stil_bagla(dikey_bolme, QStringLiteral("QSplitter::handle { background: transparent; }"));
    auto* ust = new QWidget(dikey_bolme);
    auto* ust_l = new QVBoxLayout(ust);
    ust_l->setContentsMargins(0, 0, 0, 0);
    ust_l->setSpacing(olc(8));
    ust_l->addWidget(kart_olustur(ust));
    ust_l->addWidget(arac_cubugu_olustur(ust));
    ust_l->addStretch(1);

    // The parties panel (conciliation: inside a plain frame of the page's background).
    QWidget* alt = nullptr;
    // A parties panel that throws while being built costs the user that panel, not the page: a
    // label takes its place and both pointers become null. That is why the other methods test
    // panel_taraflar before using it.
    try {
        QWidget* kap = dikey_bolme;
        QFrame* cerceve = nullptr;
        if (!arb) {
            cerceve = new QFrame(dikey_bolme);
            cerceve->setObjectName(QStringLiteral("taraf_cercevesi"));
            Tema::ornek().stil_bagla(cerceve,
                                     QStringLiteral("#taraf_cercevesi { background: {TEMA_ZEMIN}; }"));
            kap = cerceve;
        }
        panel_taraflar = new ModTarafYonetimiPaneli(*t_, kap, controller);
        tree = panel_taraflar->tree;
        if (cerceve != nullptr) {
            auto* cl = new QVBoxLayout(cerceve);
            cl->setContentsMargins(olc(10), olc(5), olc(10), olc(5));
            cl->addWidget(panel_taraflar);
            alt = cerceve;
        } else {
            alt = panel_taraflar;
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << t_->taraf_paneli_hatasi + QString::fromUtf8(e.what());
        panel_taraflar = nullptr;
        tree = nullptr;
        auto* l = new QLabel(QStringLiteral("Taraf yönetimi paneli yüklenemedi"), dikey_bolme);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(renkli(QStringLiteral("color: {GRI};")));
        alt = l;
    }
    dikey_bolme->addWidget(ust);
    dikey_bolme->addWidget(alt);
    // Extra height goes to the parties; the card part keeps its size when the window grows.
    dikey_bolme->setStretchFactor(0, 0);
    dikey_bolme->setStretchFactor(1, 1);
    // The card and its tool bar take the height they need, no more: no empty band above the parties.
    ust_l->activate();
    // The smaller value wins: if olc(350) is 350, a mediation card hinting 280 gets 280 and one
    // hinting 420 gets 350. The layout is activated first so that the hint reflects the finished
    // content.
    dikey_bolme->setSizes({std::min(olc(arb ? 350 : 300), ust->sizeHint().height()), olc(500)});

    auto* sag = new QFrame(yatay_bolme);
    sag->setObjectName(QStringLiteral("sag_bolme"));
    Tema::ornek().stil_bagla(sag,
                             QStringLiteral("#sag_bolme { background: {KART_ZEMIN}; border-radius: 10px; }"));
    // Conciliation pins the right side to one width, which matches its stretch factor of 0 below;
    // mediation sets a lower bound and lets the side share spare width.
    if (!arb) {
        sag->setFixedWidth(olc(280));
    } else {
        sag->setMinimumWidth(olc(240));
    }
    sag_bolme_olustur(sag);

    yatay_bolme->addWidget(dikey_bolme);
    yatay_bolme->addWidget(sag);
    yatay_bolme->setStretchFactor(0, 1);
    yatay_bolme->setStretchFactor(1, arb ? 1 : 0);
    yatay_bolme->setSizes({olc(850), olc(arb ? 400 : 280)});
}

void ModDosyaDetaySayfasi::sag_bolme_olustur(QFrame* sag) {
    auto* l = new QVBoxLayout(sag);
    l->setContentsMargins(olc(4), olc(4), olc(4), olc(4));
    // A factory that returns null is turned into an exception, so both kinds of failure end in the
    // same red label and the rest of the page stays usable. durumu_uygula tests the panel pointer
    // for this case.
    try {
        panel_evraklar = evrak_paneli_fabrikasi(t_->mod)(sag, controller, evrak_okuyucu_);
        if (panel_evraklar == nullptr) {
            throw std::runtime_error("panel kurulamadı");
        }
        l->addWidget(panel_evraklar);
    } catch (const std::exception& e) {
        auto* hata = new QLabel(t_->evrak_paneli_hatasi + QString::fromUtf8(e.what()), sag);
        hata->setObjectName(QStringLiteral("evrak_paneli_hatasi"));
        hata->setWordWrap(true);
        hata->setStyleSheet(renkli(QStringLiteral("color: {KIRMIZI};")));
        l->addWidget(hata);
        l->addStretch(1);
    }
}

// Creates the fields that loading, saving and the state change rely on. Both card tables must
// contain "kapanma_tarihi", because its field is looked up and connected at the end without a null
// test.
QWidget* ModDosyaDetaySayfasi::kart_olustur(QWidget* ust) {
    const bool arb = t_->mod == CalismaModu::Arabuluculuk;
    auto* kart = new QFrame(ust);
    kart->setObjectName(QStringLiteral("detay_karti"));
    Tema::ornek().stil_bagla(
        kart, QStringLiteral("#detay_karti { background: {KART_ZEMIN}; border-radius: 10px; }"));
    auto* l = new QVBoxLayout(kart);
    l->setContentsMargins(olc(14), olc(10), olc(14), olc(10));
    l->setSpacing(olc(6));

    auto* baslik_satiri = new QHBoxLayout();
    auto* baslik = new QLabel(t_->kart_basligi, kart);
    baslik->setFont(yazi(QStringLiteral("Segoe UI"), 15, true));
    Tema::ornek().stil_bagla(baslik, QStringLiteral("color: {VURGU_MAVI};"));
    baslik_satiri->addWidget(baslik);
    baslik_satiri->addStretch(1);
    btn_kaydet = new QPushButton(t_->kaydet_metni, kart);
    btn_kaydet->setFont(yazi(QStringLiteral("Segoe UI"), 12, true));
    btn_kaydet->setStyleSheet(detay_stili::gri_dugme());
    btn_kaydet->setMinimumHeight(olc(32));
    btn_kaydet->setCursor(Qt::PointingHandCursor);
    baslik_satiri->addWidget(btn_kaydet);
    l->addLayout(baslik_satiri);

    lbl_durum = new QLabel(kart);
    lbl_durum->setObjectName(QStringLiteral("lbl_durum"));
    lbl_durum->setFont(yazi(QStringLiteral("Segoe UI"), 12, true));
    lbl_durum->setWordWrap(true);
    lbl_durum->setStyleSheet(renkli(QStringLiteral("color: {KIRMIZI};")));
    l->addWidget(lbl_durum);

    auto* izgara = new QGridLayout();
    izgara->setHorizontalSpacing(olc(8));
    izgara->setVerticalSpacing(olc(6));
    // The odd columns hold the fields, so they share the spare width while the labels keep theirs.
    for (int c : {1, 3, 5}) {
        izgara->setColumnStretch(c, 1);
    }
    const auto hucreler = arb ? ARB_KART : UZL_KART;
    for (const Hucre& h : hucreler) {
        if (h.satir < 0) {
            continue;
        }
        const QString anahtar = QString::fromLatin1(h.anahtar);
        auto* etiket = new QLabel(QString::fromUtf8(h.etiket), kart);
        etiket->setFont(yazi(QStringLiteral("Segoe UI"), 12, true));
        isaretlere_yer_ac(etiket);
        const bool konu = anahtar == QLatin1String("#konu");
        izgara->addWidget(etiket, h.satir, h.cift * 2,
                          Qt::AlignLeft | (konu ? Qt::AlignTop : Qt::AlignVCenter));
        if (konu) {
            // Tab moves to the next field here; by default a plain text editor would insert a tab
            // character into the topic.
            txt_detay_konu = new QPlainTextEdit(kart);
            txt_detay_konu->setTabChangesFocus(true);
            txt_detay_konu->setFixedHeight(olc(arb ? 65 : 120));
            Tema::ornek().rol_ata(txt_detay_konu, QStringLiteral("alan"));
            // Spanning several rows keeps the tall editor from stretching its first row: it covers
            // rows 2 and 3 in mediation, rows 0 to 3 in conciliation.
            const int satirlar = arb ? 2 : 4;
            izgara->addWidget(txt_detay_konu, h.satir, h.cift * 2 + 1, satirlar, 1, Qt::AlignTop);
        } else if (anahtar == QLatin1String("#sonuc") || anahtar == QLatin1String("#tur")) {
            // Conciliation's table has no "#tur" cell, so cmb_arb_turu_detay stays null there and
            // its users have to test it.
            auto* cb = new QComboBox(kart);
            cb->addItems(anahtar == QLatin1String("#sonuc") ? t_->sonuclar : arabuluculuk_turleri());
            // A combo box selects its first entry when filled while empty. Without this reset a
            // fresh card would show a choice nobody made.
            cb->setCurrentIndex(-1);
            Tema::ornek().rol_ata(cb, QStringLiteral("alan"));
            // Together with the size policy this bases the width on twelve characters instead of
            // the longest entry, so long result texts do not widen the card.
            cb->setMinimumContentsLength(12);
            cb->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            izgara->addWidget(cb, h.satir, h.cift * 2 + 1);
            (anahtar == QLatin1String("#sonuc") ? cmb_sonuc : cmb_arb_turu_detay) = cb;
        } else {
            auto* e = new QLineEdit(kart);
            e->setObjectName(anahtar);
            Tema::ornek().rol_ata(e, QStringLiteral("alan"));
            if (anahtar.endsWith(QLatin1String("_tarihi"))) {
                e->setPlaceholderText(QStringLiteral("GG.AA.YYYY"));
            }
            // These fields are repaired when they lose focus; eventFilter passes them to
            // akilli_tarih_duzelt.
            if (t_->odak_tarih_alanlari.contains(anahtar)) {
                e->installEventFilter(this);
            }
            izgara->addWidget(e, h.satir, h.cift * 2 + 1);
            // kart_yaz and kart() walk this map, so a cell added to a card table is loaded and
            // collected without further code here.
            detay_entries.insert(anahtar, e);
        }
    }
    l->addLayout(izgara);

    // textChanged also fires for setText, so loading a file triggers this check while the previous
    // state is still set. The call at the end of durumu_uygula settles the button's final
    // visibility.
    connect(detay_entries.value(QStringLiteral("kapanma_tarihi")), &QLineEdit::textChanged, this,
            [this] { korumali([this] { check_kapat_btn(); }); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { korumali([this] { dosya_guncelle(); }); });
    return kart;
}

QWidget* ModDosyaDetaySayfasi::arac_cubugu_olustur(QWidget* ust) {
    const bool arb = t_->mod == CalismaModu::Arabuluculuk;
    auto* cubuk = new QWidget(ust);
    auto* l = new QHBoxLayout(cubuk);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(olc(6));
    const int w = olc(arb ? 95 : 85);
    const int h = olc(arb ? 35 : 30);
    const QFont f = yazi(QStringLiteral("Segoe UI"), arb ? 12 : 11, true);
    const auto dugme = [&](const QString& metin, const QString& stil) {
        auto* b = new QPushButton(metin, cubuk);
        b->setFont(f);
        b->setStyleSheet(stil);
        b->setFixedHeight(h);
        b->setMinimumWidth(w);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    btn_geri = dugme(t_->geri_metni, detay_stili::kirmizi_cerceve());
    btn_klasor = dugme(QStringLiteral("📂 Klasör"), detay_stili::gri_dugme());
    btn_not = dugme(QStringLiteral("📝 Not Ekle"), detay_stili::gri_dugme());
    btn_notlar = dugme(QStringLiteral("📒 Notlar"), detay_stili::gri_dugme());
    for (QPushButton* b : {btn_geri, btn_klasor, btn_not, btn_notlar}) {
        l->addWidget(b);
    }
    // Where the mode has no expense button the pointer stays null, which durumu_uygula allows for.
    if (t_->masraf_dugmesi) {
        btn_masraf = dugme(QStringLiteral("💸 Masraf"), detay_stili::gri_dugme());
        l->addWidget(btn_masraf);
        connect(btn_masraf, &QPushButton::clicked, this,
                [this] { korumali([this] { masraf_yonetimi_popup(); }); });
    }
    l->addStretch(1);
    btn_kapat = dugme(QStringLiteral("🔒 KAPAT VE ARŞİVE TAŞI"), detay_stili::kirmizi_cerceve());
    // Hidden until check_kapat_btn finds a closing date.
    btn_kapat->hide();
    btn_sure = dugme(QStringLiteral("⏳ Süre/Mali"), detay_stili::gri_dugme());
    btn_takvim = dugme(QStringLiteral("📅 Takvim"), detay_stili::gri_dugme());
    l->addWidget(btn_kapat);
    l->addWidget(btn_sure);
    l->addWidget(btn_takvim);

    connect(btn_geri, &QPushButton::clicked, this, [this] { korumali([this] { geri_don(); }); });
    connect(btn_klasor, &QPushButton::clicked, this, [this] { korumali([this] { klasor_ac(); }); });
    connect(btn_not, &QPushButton::clicked, this, [this] { korumali([this] { not_ekle_popup(); }); });
    connect(btn_notlar, &QPushButton::clicked, this, [this] { korumali([this] { notlarim(); }); });
    connect(btn_kapat, &QPushButton::clicked, this, [this] { korumali([this] { dosya_kapat(); }); });
    connect(btn_sure, &QPushButton::clicked, this, [this] { korumali([this] { open_sure_ucret_popup(); }); });
    connect(btn_takvim, &QPushButton::clicked, this, [this] { korumali([this] { takvime_ekle(); }); });
    return cubuk;
}

// The event is handed on to the base class after the repair instead of being consumed here, so the
// field can still finish its own focus handling.
bool ModDosyaDetaySayfasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<QLineEdit*>(nesne)) {
            korumali([this, e] { akilli_tarih_duzelt(e); });
        }
    }
    return Sayfa::eventFilter(nesne, olay);
}

void ModDosyaDetaySayfasi::on_show(const GecisVerisi& gelen_veri) {
    korumali(
        [&] {
            const auto gelen = DetayGecisVerisi::oku(gelen_veri);
            if (!gelen) {
                // Without readable data the old id must go, or an action could still reach the
                // file shown before. The way back then comes from an empty DetayGecisVerisi.
                aktif_dosya_id.reset();
                const DonusHedefi h = donus_hedefi(*mod_, DetayGecisVerisi());
                donus_sayfasi = h.sayfa;
                donus_verisi = h.veri;
                durumu_uygula(Durum::Yok, QStringLiteral("Dosya bulunamadı"));
                return;
            }
            aktif_dosya_id = gelen->dosya_id;
            // The way back is settled before the store is read, so the back button has its target
            // even if reading fails.
            const DonusHedefi h = donus_hedefi(*mod_, *gelen);
            donus_sayfasi = h.sayfa;
            donus_verisi = h.veri;

            std::optional<DosyaDetaySatiri> satir;
            // Caught here rather than left to korumali, so the reason appears on the page and the
            // previous file's card is emptied through Durum::Yok.
            try {
                satir = depo_al().dosya_detay_getir(gelen->dosya_id).first;
            } catch (const std::exception& e) {
                qWarning().noquote() << QStringLiteral("Dosya detayı okunamadı: ") +
                                            QString::fromUtf8(e.what());
                durumu_uygula(Durum::Yok, QStringLiteral("Dosya okunamadı: ") + QString::fromUtf8(e.what()));
                return;
            }
            if (!satir) {
                // The read worked but found no row for this id, which is reported differently from
                // a failed read.
                durumu_uygula(Durum::Yok, QStringLiteral("Dosya bulunamadı"));
                return;
            }
            verileri_yukle(*satir);
        },
        QStringLiteral("Dosya detayı"));
}

// The order matters: card and parties are filled first, the state comes last. durumu_uygula
// announces the change of file and checks the closing date, and both need the new contents in
// place.
void ModDosyaDetaySayfasi::verileri_yukle(const DosyaDetaySatiri& satir) {
    DosyaUcretDurumu u;
    // One call gives the card's texts and, through u, the fee state. That state has no field on
    // the card, so it is kept in the mevcut_ members.
    const DetayKarti k = kart_doldur(*t_, satir, &u);
    mevcut_ek1 = u.ek1;
    mevcut_ek2 = u.ek2;
    mevcut_ucret = u.ucret;
    mevcut_durum = u.durum;
    kart_yaz(k);
    if (panel_taraflar != nullptr) {
        panel_taraflar->dosya_yukle(aktif_dosya_id);
    }
    // A row without a kind is passed to mod_oku as an empty text. If the result differs from the
    // page's mode, the card stays filled but locked.
    const CalismaModu dosya_modu = mod_oku(satir.dosya_turu.value_or(QString()));
    if (dosya_modu != t_->mod) {
        durumu_uygula(Durum::BaskaMod,
                      QStringLiteral("Bu dosya bir %1 dosyasıdır; burada yalnızca görüntülenir. "
                                     "Düzenlemek için %1 modunda açın.")
                          .arg(mod_metni(dosya_modu)));
    } else {
        durumu_uygula(Durum::Dosya);
    }
}

void ModDosyaDetaySayfasi::kart_bosalt() {
    for (QLineEdit* e : std::as_const(detay_entries)) {
        e->clear();
    }
    txt_detay_konu->clear();
    kutu_ayarla(cmb_sonuc, QString());
    // If the list held an empty entry, kutu_ayarla would select it; this leaves the box without a
    // selection either way.
    cmb_sonuc->setCurrentIndex(-1);
    if (cmb_arb_turu_detay != nullptr) {
        kutu_ayarla(cmb_arb_turu_detay, QString());
    }
    // Reset together with the card, so that extensions and fees of the previous file do not leak
    // into a later calculation.
    mevcut_ek1 = 0;
    mevcut_ek2 = 0;
    mevcut_ucret.clear();
    mevcut_durum.clear();
}

void ModDosyaDetaySayfasi::kart_yaz(const DetayKarti& k) {
    for (auto it = detay_entries.constBegin(); it != detay_entries.constEnd(); ++it) {
        it.value()->clear();
        // A key missing from the card gives an empty text, so the field is blanked rather than
        // keeping its old value.
        it.value()->setText(k.alanlar.value(it.key()));
        // setText leaves the cursor at the end; moving it to the start makes a long text show its
        // beginning.
        it.value()->setCursorPosition(0);
    }
    txt_detay_konu->clear();
    txt_detay_konu->setPlainText(k.konu);
    kutu_ayarla(cmb_sonuc, k.sonuc);
    if (cmb_arb_turu_detay != nullptr) {
        kutu_ayarla(cmb_arb_turu_detay, k.arb_turu);
    }
}

// Snapshot of what the widgets show now, unsaved edits included. Saving, closing, the calendar and
// the document reader all build on it.
DetayKarti ModDosyaDetaySayfasi::kart() const {
    DetayKarti k;
    for (auto it = detay_entries.constBegin(); it != detay_entries.constEnd(); ++it) {
        k.alanlar.insert(it.key(), it.value()->text());
    }
    k.konu = txt_detay_konu->toPlainText();
    k.sonuc = kutu_metni(cmb_sonuc);
    if (cmb_arb_turu_detay != nullptr) {
        k.arb_turu = kutu_metni(cmb_arb_turu_detay);
    }
    return k;
}

void ModDosyaDetaySayfasi::durumu_uygula(Durum d, const QString& satir) {
    // The guard declared next fires when the function returns, when the panels and buttons already
    // match the new state, so receivers of the signal do not see a half-updated page.
    durum_ = d;
    // Every change of the shown file passes here.
    const auto bildir = qScopeGuard([this] { emit evrak_okuyucu_->gosterilen_dosya_degisti(); });
    // Just this state empties the page; the others leave the contents alone, which lets a file of
    // the other mode stay visible.
    if (d == Durum::Yok) {
        kart_bosalt();
        if (panel_taraflar != nullptr) {
            panel_taraflar->bosalt();
        }
    }
    // Two levels of access: dosya allows editing, okunur allows reading and notes. For
    // Durum::BaskaMod the first is false and the second true, so saving is disabled while the note
    // buttons work.
    const bool dosya = d == Durum::Dosya;
    const bool okunur = d == Durum::Dosya || d == Durum::BaskaMod;
    // The back button is left out on purpose of this list's rule: it stays usable in every state.
    for (QPushButton* b : {btn_kaydet, btn_kapat, btn_klasor, btn_sure, btn_takvim, btn_masraf}) {
        if (b != nullptr) {
            b->setEnabled(dosya);
        }
    }
    btn_not->setEnabled(okunur);
    btn_notlar->setEnabled(okunur);
    // Read-only rather than disabled, so the text of a locked file can still be selected and
    // copied.
    for (QLineEdit* e : std::as_const(detay_entries)) {
        e->setReadOnly(!dosya);
    }
    txt_detay_konu->setReadOnly(!dosya);
    cmb_sonuc->setEnabled(dosya);
    if (cmb_arb_turu_detay != nullptr) {
        cmb_arb_turu_detay->setEnabled(dosya);
    }
    if (panel_taraflar != nullptr) {
        panel_taraflar->duzenlenebilir(dosya);
        // Set after duzenlenebilir so that these two buttons follow the reading level, not the
        // editing level.
        panel_taraflar->btn_whatsapp->setEnabled(okunur);
        panel_taraflar->btn_temizle->setEnabled(okunur);
    }
    if (panel_evraklar) {
        panel_evraklar->setEnabled(dosya);
    }
    lbl_durum->setText(satir);
    // In Durum::Bos the line stays hidden even if a text was passed.
    lbl_durum->setVisible(!satir.isEmpty() && d != Durum::Bos);
    lbl_durum->setStyleSheet(renkli(d == Durum::BaskaMod ? QStringLiteral("color: {TURUNCU_KOYU};")
                                                         : QStringLiteral("color: {KIRMIZI};")));
    // Comes last because the button depends on both the new state and the date field, which may
    // just have been emptied.
    check_kapat_btn();
}

// Does nothing without a shell or before on_show has set a target.
void ModDosyaDetaySayfasi::geri_don() {
    if (controller != nullptr && !donus_sayfasi.isEmpty()) {
        controller->show_frame(donus_sayfasi, donus_verisi);
    }
}

// With sessiz set, neither message boxes nor the reload of the list page happen, so the return
// value is the caller's way to learn the outcome. True means dosya_kaydet succeeded; without an
// active file it returns false.
bool ModDosyaDetaySayfasi::dosya_guncelle(bool sessiz) {
    if (!dosya_gosteriliyor() || !aktif_dosya_id) {
        return false;
    }
    const DetaySonucu s = dosya_kaydet(depo_al(), *t_, *aktif_dosya_id, kart());
    if (!s.basarili) {
        if (t_->mod == CalismaModu::Arabuluculuk) {
            qWarning().noquote() << QStringLiteral("Arabuluculuk dosya güncelleme hatası: ") + s.mesaj;
        }
        if (!sessiz) {
            modern_showerror(QStringLiteral("Hata"), s.mesaj);
        }
        return false;
    }
    if (!sessiz) {
        modern_showinfo(QStringLiteral("Başarılı"), s.mesaj);
        if (controller != nullptr) {
            // Reloads the list page so that it can pick up the values just saved.
            controller->sayfa_verilerini_yukle(mod_->dosya_listesi);
        }
    }
    return true;
}

void ModDosyaDetaySayfasi::check_kapat_btn() {
    const QLineEdit* k = detay_entries.value(QStringLiteral("kapanma_tarihi"));
    // Tests for presence, not for a valid date: blanks count as empty, while a partly typed "12.0"
    // already shows the button.
    btn_kapat->setVisible(dosya_gosteriliyor() && k != nullptr && !k->text().trimmed().isEmpty());
}

void ModDosyaDetaySayfasi::dosya_kapat() {
    if (!dosya_gosteriliyor() || !aktif_dosya_id) {
        return;
    }
    if (!modern_askyesno(QStringLiteral("Onay"),
                         QStringLiteral("Dosya kapatılacak ve ARŞİVE taşınacak.\nDevam?"))) {
        return;
    }
    // The qualified name is needed because the member function of the same name hides the core
    // one. The card goes along as shown, so unsaved edits take part in the closing.
    const KapatmaSonucu s = mirvelta::dosya_kapat(depo_al(), *t_, *aktif_dosya_id, kart(), saat().bugun());
    // Written back before the outcome is checked, so the field shows the date the core function
    // reported even when closing failed.
    if (!s.kapanma_tarihi.isEmpty()) {
        detay_entries.value(QStringLiteral("kapanma_tarihi"))->setText(s.kapanma_tarihi);
    }
    if (s.durum != KapatmaSonucu::Durum::Tamam) {
        modern_showerror(QStringLiteral("Hata"), s.mesaj);
        return;
    }
    modern_showinfo(QStringLiteral("Tamam"), s.mesaj);
    if (controller != nullptr) {
        controller->show_frame(mod_->dosya_listesi, DosyaFiltresi::ACIK);
    }
}

void ModDosyaDetaySayfasi::klasor_ac() {
    if (!dosya_gosteriliyor()) {
        return;
    }
    // The file number comes from the field, not from the store, so an unsaved change to it counts
    // here.
    ArchiveManager::klasor_ac(detay_entries.value(QStringLiteral("uzlastirma_no"))->text(), t_->mod_metni);
}

void ModDosyaDetaySayfasi::not_ekle_popup() {
    // Tests the state directly instead of dosya_gosteriliyor, so a note can also be added to a
    // file of the other mode.
    if (aktif_dosya_id && durum_ != Durum::Yok && durum_ != Durum::Bos) {
        not_ekle_popup_show(window(), *aktif_dosya_id, {}, depo_al());
    }
}

void ModDosyaDetaySayfasi::notlarim() {
    if (controller != nullptr && aktif_dosya_id && durum_ != Durum::Yok) {
        controller->show_frame(sayfa::NotlarimSayfasi, NotlarimGorunumu::dosya(*aktif_dosya_id).veri());
    }
}

void ModDosyaDetaySayfasi::akilli_tarih_duzelt(QLineEdit* alan) {
    // A read-only field can still gain and lose focus; without this test merely leaving it would
    // change the text of a locked file.
    if (alan == nullptr || alan->isReadOnly()) {
        return;
    }
    // No value means there is nothing to replace, and the typed text stays as it is. For the
    // closing date, setText also triggers check_kapat_btn again.
    if (const auto s = tarih_duzelt(alan->text(), t_->alti_haneli_tarih)) {
        alan->setText(*s);
    }
}

void ModDosyaDetaySayfasi::open_sure_ucret_popup() {
    if (dosya_gosteriliyor() && aktif_dosya_id) {
        new SureUcretPenceresi(this);
    }
}

void ModDosyaDetaySayfasi::masraf_yonetimi_popup() {
    if (dosya_gosteriliyor() && aktif_dosya_id) {
        new MasrafPenceresi(this);
    }
}

void ModDosyaDetaySayfasi::takvime_ekle() {
    if (!dosya_gosteriliyor()) {
        return;
    }
    // An opener set in takvim_acici takes precedence; otherwise the platform's own file opener is
    // used.
    const auto acici = takvim_acici ? takvim_acici : std::function<bool(const QString&)>(&platform::dosya_ac);
    // A mediation file's deadline follows its kind as the page shows it.
    const QString arb_turu = cmb_arb_turu_detay != nullptr ? kart().arb_turu : QString();
    // Mixes two sources: number, date and kind are read from the widgets as they stand, while the
    // two extensions are those remembered when the file was loaded.
    const TakvimSonucu s =
        mirvelta::takvime_ekle(t_->mod, detay_entries.value(QStringLiteral("uzlastirma_no"))->text(),
                               detay_entries.value(QStringLiteral("gorevlendirme_tarihi"))->text(),
                               mevcut_ek1, mevcut_ek2, QDir::currentPath(), acici, arb_turu);
    // Only an error is reported; other outcomes pass without a message.
    if (s.durum == TakvimSonucu::Durum::Hata) {
        modern_showerror(QStringLiteral("Hata"), QStringLiteral("Takvim hatası: ") + s.hata);
    }
}

// Supplies the document reader with plain copies of the card and the selected parties, so the
// result does not depend on the widgets afterwards. Without an active file there is no value.
std::optional<EvrakOkumaVerisi> ModDosyaDetaySayfasi::evrak_verisi() const {
    if (!dosya_gosteriliyor() || !aktif_dosya_id) {
        return std::nullopt;
    }
    EvrakOkumaVerisi v;
    const DetayKarti k = kart();
    v.aktif_dosya_id = *aktif_dosya_id;
    v.detay_entries = k.alanlar;
    v.cmb_sonuc = k.sonuc;
    // Trimmed for the reader; the save path uses kart() directly and passes the topic on as typed.
    v.txt_detay_konu = k.konu.trimmed();
    if (cmb_arb_turu_detay != nullptr) {
        v.cmb_arb_turu_detay = k.arb_turu;
    }
    if (panel_taraflar != nullptr) {
        // The selection holds party ids, not row numbers, so each id is first translated to its
        // current row in the model before the cells are read.
        for (const qint64 id : panel_taraflar->selection()) {
            const int satir = panel_taraflar->model().tablo().satir_bul(id);
            v.secili_taraflar.append({id, panel_taraflar->model().tablo().degerler(satir)});
        }
    }
    return v;
}

} // namespace mirvelta::ui
