/*
 * Routes the buttons of the mediation panel to an input card or straight to the document builder,
 * and runs each request as a background job. belge_istendi reaches istendi, which opens a card or
 * calls threadli_belge_olustur; a card hands its answers back through a callback that ends in that
 * same call. The job asks its questions through PanelArayuzu and returns an IstekSonu, from which
 * the finishing step lifts the busy state, reports a failure and emits istek_bitti. Fee forms take
 * one more step: the format is asked for before the request starts.
 */
#include "arb_evrak_paneli.h"

#include "core/belgeler/arb_panel_istekleri.h"
#include "core/platform/platform.h"
#include "core/veritabani/dbmanager.h"
#include "evrak_okuyucu.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tema.h"
#include "ui/evrak_paneli/arb_sorulari.h"
#include "ui/evrak_paneli/panel_sorulari.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>

namespace mirvelta::ui {

namespace arb = belgeler::arb;

namespace {

// Process-wide, so one value serves all panels. A running request keeps the copy it took; a
// replacement counts only for requests started later.
ArabulucuEvrakPaneli::Olusturucu& olusturucu_yeri() {
    static ArabulucuEvrakPaneli::Olusturucu o;
    return o;
}

arb::DosyaAcici& acici_yeri() {
    static arb::DosyaAcici a;
    return a;
}

// The builder's questions, carried out on the interface thread while the worker waits (PanelSorulari).
// Once the panel is gone or the program is closing each answers as closed and shows nothing.
class PanelArayuzu : public arb::ArbBelgeArayuzu {
public:
    explicit PanelArayuzu(ArabulucuEvrakPaneli* panel) : sorular_(panel) {}

    std::optional<EvrakOkumaVerisi> sayfa_verisi() override { return sorular_.sayfa_verisi(); }
    std::optional<QString> tarih_sor(const QString& baslik) override {
        return sorular_.sor<QString>([baslik](EvrakPaneli* p) { return tarih_sor_popup(p, baslik); });
    }
    std::optional<QString> format_sor(bool udf_goster) override {
        return sorular_.sor<QString>([udf_goster](EvrakPaneli* p) { return format_sor_popup(p, udf_goster); });
    }
    void uyari(const QString& baslik, const QString& metin) override { sorular_.uyari(baslik, metin); }
    void hata(const QString& baslik, const QString& metin) override { sorular_.hata(baslik, metin); }
    bool soru(const QString& baslik, const QString& metin) override { return sorular_.soru(baslik, metin); }
    // The panel keeps the busy cursor for the whole request.
    void mesgul(bool) override {}

private:
    PanelSorulari sorular_;
};

// How one request ended, as the worker hands it back.
struct IstekSonu {
    // Empty exactly when the builder threw. Test this for failure, not hata, which is blank when
    // the exception carries no text.
    std::optional<arb::BelgeSonucu> sonuc;
    QString hata; // an unforeseen failure of the builder
};

} // namespace

ArabulucuEvrakPaneli::ArabulucuEvrakPaneli(QWidget* parent, KabukArayuzu* controller_, EvrakOkuyucu* okuyucu_)
    : EvrakPaneli(parent, controller_, okuyucu_, QStringLiteral("ARABULUCULUK EVRAKLARI"), arb_evrak_menusu()),
      palet_(ArbPaneliPaleti::icin(Tema::ornek().koyu())) {
    // The style sheet below selects by this name, which keeps the background and rounded corners
    // on the panel and off its child widgets; change both together.
    setObjectName(QStringLiteral("ArabulucuEvrakPaneli"));
    // The palette is taken once: a later switch of appearance leaves the panel as it is.
    disconnect(&Tema::ornek(), nullptr, lbl_baslik, nullptr);
    lbl_baslik->setFont(yazi_tipi(QStringLiteral("Segoe UI"), olc_punto(12), true));
    lbl_baslik->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(palet_.header_fg));
    setStyleSheet(QStringLiteral("#ArabulucuEvrakPaneli { background: %1; border-radius: 8px; }").arg(palet_.bg_color));
    connect(this, &EvrakPaneli::belge_istendi, this, &ArabulucuEvrakPaneli::istendi);
}

ArabulucuEvrakPaneli::~ArabulucuEvrakPaneli() = default;

void ArabulucuEvrakPaneli::olusturucu_ayarla(Olusturucu o) {
    olusturucu_yeri() = std::move(o);
}

void ArabulucuEvrakPaneli::acici_ayarla(arb::DosyaAcici a) {
    acici_yeri() = std::move(a);
}

// First match wins, by exact type. Only the last branch passes alt_tip on; the cards build a data
// map instead. Fee forms are recognised by having a definition, so a type with neither a card nor
// a definition goes straight to the builder.
void ArabulucuEvrakPaneli::istendi(const QString& belge_tipi, const QString& alt_tip) {
    if (belge_tipi == arb::KVKK) {
        arb_kvkk_secim_popup();
    } else if (belge_tipi == arb::DAVET) {
        arb_davet_veri_giris_popup();
    } else if (belge_tipi == arb::ILK_OTURUM) {
        arb_ilk_oturum_popup();
    } else if (belge_tipi == arb::SON_ANLASMA) {
        arb_anlasma_veri_giris_popup();
    } else if (belge_tipi == arb::SON_ANLASAMAMA) {
        arb_anlasamama_veri_giris_popup();
    } else if (arb::sorgu_tipleri().contains(belge_tipi)) {
        telefon_sorgu_secim_popup(belge_tipi);
    } else if (arb::ucret_formu(belge_tipi) != nullptr) {
        ucret_formu_popup(belge_tipi);
    } else {
        threadli_belge_olustur(belge_tipi, alt_tip);
    }
}

void ArabulucuEvrakPaneli::threadli_belge_olustur(const QString& belge_tipi, const QString& alt_tip,
                                                  std::optional<QVariantMap> veri) {
    // Paired with mesgul_bitti in the finishing step. The pair holds for failures too, because the
    // worker catches whatever the builder throws and still returns an IstekSonu.
    mesgul_basla();
    auto arayuz = std::make_shared<PanelArayuzu>(this);
    DBManager* depo = &kabuk_deposu(controller);
    // Read here and captured by value, so the worker does not touch the statics. An empty slot
    // falls back to the real builder, and likewise for the opener below.
    Olusturucu olustur = olusturucu_yeri() ? olusturucu_yeri() : Olusturucu(&arb::belge_olustur);
    arb::DosyaAcici acici = acici_yeri() ? acici_yeri() : arb::DosyaAcici(&platform::dosya_ac);
    arb::BelgeIstegi istek{belge_tipi, alt_tip, std::move(veri)};
    isler_.calistir<IstekSonu>(
        [arayuz, depo, olustur, acici, istek]() {
            IstekSonu s;
            try {
                s.sonuc = olustur(*depo, *arayuz, acici, istek);
            } catch (const std::exception& e) {
                s.hata = QString::fromUtf8(e.what());
            } catch (...) {
                s.hata = QStringLiteral("Bilinmeyen hata");
            }
            if (!s.hata.isEmpty()) {
                qWarning().noquote() << QStringLiteral("Belge oluşturma hatası (%1): %2").arg(istek.belge_tipi, s.hata);
            }
            return s;
        },
        [this, belge_tipi](IstekSonu s) {
            // Lifted first, so the error box and the receivers of istek_bitti meet a panel no
            // longer busy with this request.
            mesgul_bitti();
            if (!s.sonuc) {
                modern_showerror(QStringLiteral("Hata"), s.hata, this);
            }
            emit istek_bitti(belge_tipi, s.sonuc ? static_cast<int>(s.sonuc->durum) : -1);
        });
}

// No page data, file id 0 and a store error all give an empty list; the last is also logged. The
// party selection and first session cards then warn and do not open, while the no-agreement card
// opens and offers a field for typing the party.
QList<TarafSatiri> ArabulucuEvrakPaneli::taraflari_oku() const {
    const std::optional<EvrakOkumaVerisi> v = okuyucu != nullptr ? okuyucu->evrak_verisi() : std::nullopt;
    if (!v || v->aktif_dosya_id == 0) {
        return {};
    }
    try {
        return kabuk_deposu(controller).dosya_detay_getir(v->aktif_dosya_id).second;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Taraflar okunamadı: ") + QString::fromUtf8(e.what());
        return {};
    }
}

UzlastirmaciKaydi ArabulucuEvrakPaneli::profili_oku() const {
    return kabuk_deposu(controller).uzlastirmaci_getir();
}

ArbIstekGonderici ArabulucuEvrakPaneli::gonderici() {
    // Weak, so a callback that outlives the panel does nothing instead of calling into a destroyed
    // object.
    QPointer<ArabulucuEvrakPaneli> p = this;
    return [p](const QString& belge_tipi, const QVariantMap& veri) {
        if (!p.isNull()) {
            p->threadli_belge_olustur(belge_tipi, {}, veri);
        }
    };
}

void ArabulucuEvrakPaneli::arb_kvkk_secim_popup() {
    telefon_sorgu_secim_popup(arb::KVKK);
}

void ArabulucuEvrakPaneli::telefon_sorgu_secim_popup(const QString& belge_tipi) {
    const QList<TarafSatiri> taraflar = taraflari_oku();
    if (taraflar.isEmpty()) {
        const arb::PanelUyarisi u = arb::taraf_yok_uyarisi();
        modern_showwarning(u.baslik, u.metin, this);
        return;
    }
    new ArbTarafSecimKarti(this, belge_tipi, taraflar, gonderici());
}

void ArabulucuEvrakPaneli::arb_ilk_oturum_popup() {
    const QList<TarafSatiri> taraflar = taraflari_oku();
    if (taraflar.isEmpty()) {
        const arb::PanelUyarisi u = arb::taraf_yok_uyarisi();
        modern_showwarning(u.baslik, u.metin, this);
        return;
    }
    new ArbIlkOturumKarti(this, taraflar, arb::varsayilan_toplanti_yeri(profili_oku()), gonderici());
}

void ArabulucuEvrakPaneli::arb_davet_veri_giris_popup() {
    // Looks at the parties selected on the page, not at the store's list. The card itself receives
    // no parties and asks only about the meeting.
    const std::optional<EvrakOkumaVerisi> v = okuyucu != nullptr ? okuyucu->evrak_verisi() : std::nullopt;
    if (!v || v->secili_taraflar.isEmpty()) {
        const arb::PanelUyarisi u = arb::davet_secim_uyarisi();
        modern_showwarning(u.baslik, u.metin, this);
        return;
    }
    // The third argument decides whether the card has the ise_iade box at all; an unset detail
    // field is judged as empty text.
    new ArbDavetKarti(this, arb::davet_toplanti_yeri(profili_oku()),
                      arb::ise_iade_sunulur(v->cmb_arb_turu_detay.value_or(QString())), gonderici());
}

void ArabulucuEvrakPaneli::arb_anlasma_veri_giris_popup() {
    new ArbAnlasmaKarti(this, arb::varsayilan_toplanti_yeri(profili_oku()), gonderici());
}

void ArabulucuEvrakPaneli::arb_anlasamama_veri_giris_popup() {
    new ArbAnlasamamaKarti(this, taraflari_oku(), arb::varsayilan_toplanti_yeri(profili_oku()), gonderici());
}

void ArabulucuEvrakPaneli::harcama_pusulasi_popup() {
    ucret_formu_popup(arb::HARCAMA_PUSULASI);
}

void ArabulucuEvrakPaneli::idari_ust_yazi_avukat_popup() {
    ucret_formu_popup(arb::IDARI_AVUKAT);
}

void ArabulucuEvrakPaneli::idari_ust_yazi_memur_popup() {
    ucret_formu_popup(arb::IDARI_MEMUR);
}

void ArabulucuEvrakPaneli::ucret_formu_popup(const QString& belge_tipi) {
    // The form keeps the address of this definition, so the definition has to outlive the card.
    const arb::UcretFormuTanimi* tanim = arb::ucret_formu(belge_tipi);
    if (tanim == nullptr) {
        return;
    }
    QPointer<ArabulucuEvrakPaneli> p = this;
    // The form is gone when the format is asked: closing the prompt sends nothing and leaves no form.
    new ArbUcretFormu(this, *tanim, [p](const QString& tip, const QVariantMap& veri) {
        if (p.isNull()) {
            return;
        }
        // Waits for the event loop, so the form's own click handler has returned before the prompt
        // opens. With p as context the call is dropped if the panel is destroyed first.
        QTimer::singleShot(0, p, [p, tip, veri] {
            const std::optional<QString> bicim = format_sor_popup(p);
            // The panel is checked again because it can go away while the prompt is open.
            if (!bicim || p.isNull()) {
                return;
            }
            QVariantMap v = veri;
            v.insert(QStringLiteral("hedef_format"), *bicim);
            p->threadli_belge_olustur(tip, {}, v);
        });
    });
}

EvrakPaneli* arabulucu_evrak_paneli_olustur(QWidget* parent, KabukArayuzu* controller, EvrakOkuyucu* okuyucu) {
    return new ArabulucuEvrakPaneli(parent, controller, okuyucu);
}

} // namespace mirvelta::ui
