/*
 * Turns clicks on the conciliation menu into requests for the document builder. istek_yonlendir
 * receives each click and either opens a pop-up or sends the request straight on; a pop-up reads
 * the parties through taraflar, checks its input on confirmation, closes and calls
 * threadli_belge_olustur. That method runs the builder as a background job, and PanelArayuzu
 * carries the builder's questions back to the interface thread. The pop-ups and the job's result
 * handler run on the interface thread, while the job itself touches the panel only through
 * PanelArayuzu.
 */
#include "uzl_evrak_paneli.h"

#include "core/platform/platform.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "evrak_okuyucu.h"
#include "panel_sorulari.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/sayfa/kabuk_arayuzu.h"
#include "uzl_sorulari.h"

#include <QCheckBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <exception>
#include <memory>
#include <utility>

namespace mirvelta::ui {

using belgeler::uzl::UzlBelgeSonucu;
using belgeler::uzl::UzlIstek;

namespace {

// Decodes a literal as UTF-8, so Turkish letters survive. Request types and map keys are compared
// as whole strings, so their spelling has to match on both sides.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// A missing name becomes an empty string, so labels and comparisons need no separate case for it.
QString ad(const TarafSatiri& r) {
    return r.ad_soyad.value_or(QString());
}

QString rol(const TarafSatiri& r) {
    return r.tur.value_or(QString());
}

// The builder's questions carried out on the panel, on the interface thread.
class PanelArayuzu : public belgeler::uzl::UzlBelgeArayuzu {
public:
    // PanelSorulari keeps a guarded pointer, so this object may outlive the panel: its calls then
    // give no value, or false, instead of reaching a deleted widget.
    explicit PanelArayuzu(EvrakPaneli* panel) : s_(panel) {}
    std::optional<EvrakOkumaVerisi> sayfa_verisi() override { return s_.sayfa_verisi(); }
    std::optional<QString> format_sor(bool udf_goster) override {
        // The builder's thread waits here until the user has answered the format prompt. No value
        // means that no format was chosen or that the panel is gone.
        return s_.sor<QString>([udf_goster](EvrakPaneli* p) { return uzl_format_sor_popup(p, udf_goster); });
    }
    void uyari(const QString& baslik, const QString& metin) override { s_.uyari(baslik, metin); }
    void hata(const QString& baslik, const QString& metin) override { s_.hata(baslik, metin); }
    bool soru(const QString& baslik, const QString& metin) override { return s_.soru(baslik, metin); }
    void mesgul(bool acik) override { s_.mesgul(acik); }
    // Not part of the builder's interface; the job wraps it as the file opener it passes along.
    // The file is opened from the interface thread, and false is returned when the panel is gone.
    bool ac(const QString& yol) const {
        return s_.sor<bool>([yol](EvrakPaneli*) -> std::optional<bool> { return platform::dosya_ac(yol); })
            .value_or(false);
    }

private:
    PanelSorulari s_;
};

// The tick boxes of a pop-up with the party each stands for.
struct KisiKutusu {
    // Not owned here: the pointer is valid only as long as the pop-up card that holds the box.
    QCheckBox* kutu;
    QString ad;
};

// Ticks are held by name: of two parties with one name the later box counts. The ticked names, each
// once, in the order of the parties.
QStringList isaretli_adlar(const QList<KisiKutusu>& kutular, QMap<QString, bool>* durumlar = nullptr) {
    // The map alone would give the names in sorted order, so `sira` records the order of first
    // appearance. For boxes A ticked, B ticked, A unticked, `sira` is A, B and the later box sets
    // A to false, so the result is just B.
    QMap<QString, bool> d;
    QStringList sira;
    for (const KisiKutusu& k : kutular) {
        if (!d.contains(k.ad)) {
            sira << k.ad;
        }
        d[k.ad] = k.kutu->isChecked();
    }
    // The caller's map is replaced as a whole and also holds the unticked names, which the
    // returned list leaves out.
    if (durumlar != nullptr) {
        *durumlar = d;
    }
    QStringList adlar;
    for (const QString& a : sira) {
        if (d.value(a)) {
            adlar << a;
        }
    }
    return adlar;
}

// Works on its own copy: the number and order of the names stay the same, only outer spaces go.
QStringList kirpilmis(QStringList adlar) {
    for (QString& a : adlar) {
        a = a.trimmed();
    }
    return adlar;
}

} // namespace

// The base constructor has already built the buttons when the signal is connected; that is early
// enough, since clicks arrive only later from the event loop. The object name set here replaces
// the one given by the base.
UzlastirmaEvrakPaneli::UzlastirmaEvrakPaneli(QWidget* parent, KabukArayuzu* controller_, EvrakOkuyucu* okuyucu_)
    : EvrakPaneli(parent, controller_, okuyucu_, u("UZLAŞTIRMA EVRAKLARI"), uzl_evrak_menusu()) {
    setObjectName(QStringLiteral("UzlastirmaEvrakPaneli"));
    connect(this, &EvrakPaneli::belge_istendi, this, &UzlastirmaEvrakPaneli::istek_yonlendir);
}

void UzlastirmaEvrakPaneli::istek_yonlendir(const QString& belge_tipi, const QString& alt_tip) {
    korumali([&] {
        // The sub-types are plain identifiers, "Saglanamadi" and "Kismi" without Turkish letters,
        // unlike the document types around them. Changing one of them here without the menu table
        // would leave its button without effect.
        if (belge_tipi == u("Uzlaşma Raporu")) {
            if (alt_tip == u("Edimsiz")) {
                edimsiz_veri_giris_popup();
            } else if (alt_tip == u("Edimli")) {
                edimli_veri_giris_popup();
            } else if (alt_tip == u("Saglanamadi")) {
                olumsuz_veri_giris_popup();
            } else if (alt_tip == u("Kismi")) {
                kismi_veri_giris_popup();
            }
            // Leaves the lambda for every report, so a report with an unknown sub-type opens
            // nothing and does not fall through to the builder call below.
            return;
        }
        if (belge_tipi == u("Tebligat Talebi")) {
            tebligat_secim_popup();
        } else if (belge_tipi == u("SEGBİS Talebi")) {
            segbis_veri_giris_popup();
        } else if (belge_tipi == u("Talimat Talebi")) {
            talimat_veri_giris_popup();
        } else {
            // Documents without a pop-up go straight to the builder with no extra data. An empty
            // sub-type is turned into no value, so the builder sees one form of "none".
            threadli_belge_olustur(belge_tipi, alt_tip.isEmpty() ? std::nullopt : std::optional<QString>(alt_tip));
        }
    });
}

void UzlastirmaEvrakPaneli::threadli_belge_olustur(const QString& belge_tipi, const std::optional<QString>& alt_tip,
                                                   const std::optional<QVariantMap>& veri) {
    const UzlIstek istek{belge_tipi, alt_tip, veri};
    // Checked before the store or the job is touched, so a receiver gets the bare request and
    // nothing runs in the background.
    if (istek_alici) {
        istek_alici(istek);
        return;
    }
    // Shared because the job and the file opener made inside it both hold it; it is freed with the
    // last of them, whichever that is.
    auto arayuz = std::make_shared<PanelArayuzu>(this);
    // The store address and the PDF routes are taken here, on the interface thread, so the job
    // needs no access to the panel's members. A later change to pdf_yollari affects only later
    // requests. The store itself has to live until the job has ended.
    DBManager* depo = &kabuk_deposu(controller);
    const belgeler::uzl::PdfYollari yollar = pdf_yollari;
    // The first function runs in the background and must not capture `this`: everything it needs
    // is held by value. The second one gets the result and may use the panel.
    isler_.calistir<UzlBelgeSonucu>(
        [depo, arayuz, istek, yollar] {
            const belgeler::uzl::DosyaAcici acici = [arayuz](const QString& yol) { return arayuz->ac(yol); };
            return belgeler::uzl::belge_olustur(*depo, *arayuz, acici, istek, yollar);
        },
        [this](UzlBelgeSonucu r) {
            // Without a receiver the result is dropped here; messages to the user go through
            // PanelArayuzu while the builder runs.
            if (sonuc_alici) {
                sonuc_alici(r);
            }
        });
}

// Reads the store anew on each call, so a pop-up shows the parties as they were when it opened. An
// empty list can mean no file, a file without parties or a failed read; callers cannot tell these
// apart, and the failed read is only logged.
QList<TarafSatiri> UzlastirmaEvrakPaneli::taraflar() const {
    const std::optional<EvrakOkumaVerisi> v = okuyucu ? okuyucu->evrak_verisi() : std::nullopt;
    // An id of 0 or below counts as no file, even when the page gave a snapshot.
    if (!v || v->aktif_dosya_id <= 0) {
        return {};
    }
    try {
        return kabuk_deposu(controller).dosya_detay_getir(v->aktif_dosya_id).second;
    } catch (const std::exception& e) {
        qWarning().noquote() << u("Taraflar okunamadı: ") + QString::fromUtf8(e.what());
        return {};
    }
}

// The only pop-up that refuses to open without parties; it warns and returns nullptr, so callers
// must test the result. The two buttons share one handler and differ only in the notice type they
// pass.
UzlVeriKarti* UzlastirmaEvrakPaneli::tebligat_secim_popup() {
    const QList<TarafSatiri> liste = taraflar();
    if (liste.isEmpty()) {
        modern_showwarning(u("Uyarı"), u("Bu dosyada kayıtlı taraf bulunmamaktadır."), this);
        return nullptr;
    }
    auto* k = new UzlVeriKarti(this, u("Tebligat ve Kişi Seçimi"), 500, 600);
    k->setObjectName(QStringLiteral("tebligat_secim_popup"));
    k->baslik_ekle(u("1. KİŞİLERİ SEÇİNİZ"), renk::MAVI_KOYU);
    QVBoxLayout* l = k->liste_ekle();
    QList<KisiKutusu> kutular;
    for (const TarafSatiri& r : liste) {
        // The boxes start unticked, so each recipient is a deliberate choice. Both values go into
        // one arg() call, which keeps a "%2" inside a name from being taken as a placeholder.
        kutular.append({k->kutu_ekle(l, u("%1 (%2)").arg(ad(r), rol(r)), false), ad(r)});
    }
    k->baslik_ekle(u("2. TEBLİGAT TÜRÜNÜ SEÇİNİZ"), renk::MAVI_KOYU);
    auto* satir = new QHBoxLayout();
    satir->setSpacing(10);
    QPushButton* normal = k->buton_ekle(u("NORMAL TEBLİGAT\n(Bilinen Adres)"), std::nullopt, std::nullopt, satir);
    normal->setObjectName(QStringLiteral("btn_normal"));
    QPushButton* mernis = k->buton_ekle(u("MERNİS TEBLİGATI\n(TK 21/2 Şerhli)"), renk::KIRMIZI_KOYU, renk::BEYAZ, satir);
    mernis->setObjectName(QStringLiteral("btn_mernis"));
    k->duzen()->addSpacing(8);
    // The row has no parent until it is added here; from then on the card's layout owns it.
    k->duzen()->addLayout(satir);
    k->esnek_bosluk();
    // Shared by both buttons. It copies the list of boxes because the local `kutular` is gone by
    // the time a button is clicked.
    const auto gonder = [this, k, kutular](const QString& tur) {
        const QStringList adlar = kirpilmis(isaretli_adlar(kutular));
        if (adlar.isEmpty()) {
            // The card stays open after the warning, so the user can tick someone and press again.
            modern_showwarning(u("Uyarı"), u("Lütfen listeden en az bir kişi seçiniz!"), k);
            return;
        }
        k->kapat();
        // The names travel as one string here, for example "A, B" for two ticked parties, while
        // the other pop-ups with a party list send a list.
        threadli_belge_olustur(u("Tebligat Talebi"), std::nullopt,
                               QVariantMap{{u("tebligat_turu"), tur},
                                           {u("manuel_taraf_adlari"), adlar.join(u(", "))},
                                           {u("manuel_secim_yapildi"), true}});
    };
    // The card is the context object, so Qt drops the connection when the card is destroyed and
    // the handler cannot run with a dead `k`.
    connect(normal, &QPushButton::clicked, k, [gonder] { korumali([&] { gonder(u("normal")); }); });
    connect(mernis, &QPushButton::clicked, k, [gonder] { korumali([&] { gonder(u("mernis")); }); });
    if (!kutular.isEmpty()) {
        k->odakla(kutular.first().kutu);
    }
    return k;
}

// Opens with every party ticked, and also when there are none; the check for at least one party
// then happens on confirmation.
UzlVeriKarti* UzlastirmaEvrakPaneli::edimli_veri_giris_popup() {
    const QList<TarafSatiri> liste = taraflar();
    auto* k = new UzlVeriKarti(this, u("Edimli Uzlaşma Detayları"), 600, 750);
    k->setObjectName(QStringLiteral("edimli_veri_giris_popup"));
    k->baslik_ekle(u("1. UZLAŞAN TARAFLARI SEÇİNİZ"), renk::HAVUC);
    QVBoxLayout* l = k->liste_ekle();
    QList<KisiKutusu> kutular;
    for (const TarafSatiri& r : liste) {
        kutular.append({k->kutu_ekle(l, u("%1: %2").arg(rol(r), ad(r)), true), ad(r)});
    }
    k->baslik_ekle(u("2. EDİM VE İFA BİLGİLERİ"), renk::HAVUC);
    // Stays empty when the setting cannot be read: the pop-up still opens and the place can be
    // typed by hand.
    QString yer;
    try {
        yer = kabuk_deposu(controller).ayar_getir(ayar::SON_RAPOR_YERI.anahtar(), ayar::SON_RAPOR_YERI.varsayilan());
    } catch (const std::exception& e) {
        qWarning().noquote() << u("Ayar getirme hatası: ") + QString::fromUtf8(e.what());
    }
    QLineEdit* rapor_yeri = k->giris_ekle(u("Raporun Düzenlendiği Yer:"), yer);
    rapor_yeri->setObjectName(QStringLiteral("rapor_yeri"));
    QLineEdit* konu = k->giris_ekle(u("Edim Konusu (Özet):"), {});
    konu->setObjectName(QStringLiteral("konu"));
    // Today in day, month, year order with leading zeros, so 5 March 2024 is offered as
    // "05.03.2024". It is only a starting value, and the text is sent as it stands in the field.
    QLineEdit* ifa = k->giris_ekle(u("İfa Tarihi:"), saat().bugun().toString(u("dd.MM.yyyy")));
    ifa->setObjectName(QStringLiteral("ifa_tarihi"));
    QPlainTextEdit* detay = k->metin_ekle(u("Edim Detayı:"), 8);
    detay->setObjectName(QStringLiteral("edim_detayi"));
    QPushButton* olustur = k->buton_ekle(u("OLUŞTUR"), renk::YESIL_KOYU);
    olustur->setObjectName(QStringLiteral("btn_olustur"));
    k->esnek_bosluk();
    // Copies the field pointers and the boxes; `this` is needed for the store, the tick map and
    // the hand-off.
    connect(olustur, &QPushButton::clicked, k, [=, this] {
        korumali([&] {
            const QString konu_metni = konu->text().trimmed();
            const QString detay_metni = detay->toPlainText().trimmed();
            // Only the subject and the detail are required. The place and the date may be blank
            // and are then sent as empty strings.
            if (konu_metni.isEmpty() || detay_metni.isEmpty()) {
                modern_showwarning(u("Eksik"), u("Lütfen edim bilgilerini doldurunuz."), k);
                return;
            }
            // The tick map is written before the check for an empty selection, so it reflects the
            // last press that had its texts filled in, even if no request followed.
            const QStringList adlar = isaretli_adlar(kutular, &kabul_durumlari_edimli);
            if (adlar.isEmpty()) {
                modern_showwarning(u("Eksik"), u("Lütfen en az bir taraf seçiniz."), k);
                return;
            }
            const QString yer_metni = rapor_yeri->text().trimmed();
            // Saved before the card closes, and offered as the place the next time this pop-up
            // opens. If saving throws, the lines below are not reached: the card stays open and
            // nothing is sent.
            kabuk_deposu(controller).ayar_kaydet(ayar::SON_RAPOR_YERI.anahtar(), yer_metni);
            // The date field is still read below, so closing must leave the card's widgets alive
            // until this handler returns. The same holds for the partial and the failed report.
            k->kapat();
            threadli_belge_olustur(u("Uzlaşma Raporu"), u("Edimli"),
                                   QVariantMap{{u("rapor_yeri"), yer_metni},
                                               {u("ifa_tarihi"), ifa->text().trimmed()},
                                               {u("edim_detayi"), detay_metni},
                                               {u("konu"), konu_metni},
                                               {u("manuel_kisi_listesi"), adlar},
                                               {u("manuel_secim_yapildi"), true}});
        });
    });
    k->odakla(rapor_yeri);
    return k;
}

UzlVeriKarti* UzlastirmaEvrakPaneli::edimsiz_veri_giris_popup() {
    const QList<TarafSatiri> liste = taraflar();
    auto* k = new UzlVeriKarti(this, u("Edimsiz Uzlaşma Tarafları"), 500, 500);
    k->setObjectName(QStringLiteral("edimsiz_veri_giris_popup"));
    k->baslik_ekle(u("KİMLER UZLAŞTI?"), renk::YESIL_KOYU);
    QVBoxLayout* l = k->liste_ekle();
    QList<KisiKutusu> kutular;
    for (const TarafSatiri& r : liste) {
        // All parties start ticked, so the user only unticks those who did not agree.
        kutular.append({k->kutu_ekle(l, u("%1: %2").arg(rol(r), ad(r)), true), ad(r)});
    }
    QPushButton* olustur = k->buton_ekle(u("RAPORU OLUŞTUR"), renk::YESIL_KOYU);
    olustur->setObjectName(QStringLiteral("btn_olustur"));
    k->esnek_bosluk();
    connect(olustur, &QPushButton::clicked, k, [=, this] {
        korumali([&] {
            // There are no texts to check here, so each press updates the tick map, including one
            // that ends in the warning below.
            const QStringList adlar = isaretli_adlar(kutular, &kabul_durumlari_edimsiz);
            if (adlar.isEmpty()) {
                modern_showwarning(u("Uyarı"), u("Lütfen en az bir kişi seçiniz."), k);
                return;
            }
            k->kapat();
            threadli_belge_olustur(u("Uzlaşma Raporu"), u("Edimsiz"),
                                   QVariantMap{{u("manuel_kisi_listesi"), adlar}, {u("manuel_secim_yapildi"), true}});
        });
    });
    // With the boxes ticked in advance the request is complete as soon as the card opens, so the
    // focus starts on the button.
    k->odakla(olustur);
    return k;
}

UzlVeriKarti* UzlastirmaEvrakPaneli::kismi_veri_giris_popup() {
    const QList<TarafSatiri> liste = taraflar();
    auto* k = new UzlVeriKarti(this, u("Kısmi / Özel Uzlaşma Sihirbazı"), 650, 700);
    k->setObjectName(QStringLiteral("kismi_veri_giris_popup"));
    k->baslik_ekle(u("KISMİ UZLAŞMA DETAYLARI"), renk::MOR);
    QLineEdit* konu = k->giris_ekle(u("1. Anlaşılan Edim Konusu (Özet):"), {});
    konu->setObjectName(QStringLiteral("kismi_konu"));
    k->baslik_ekle(u("2. Uzlaşmayı KABUL EDENLERİ İşaretleyiniz:"), renk::YESIL_KOYU);
    QVBoxLayout* l = k->liste_ekle();
    QList<KisiKutusu> kutular;
    for (const TarafSatiri& r : liste) {
        // Unticked at first, unlike the full agreements: here a tick singles out who accepted, and
        // the rest count as not having agreed.
        kutular.append({k->kutu_ekle(l, u("%1: %2").arg(rol(r), ad(r)), false), ad(r)});
    }
    // The field opens with a ready sentence that can be edited; whatever stands in it on
    // confirmation is sent, trimmed.
    QPlainTextEdit* sonuc = k->metin_ekle(
        u("3. Rapor Sonuç Kısmı (Otomatik Özet):"), 4,
        u("Dosya kapsamındaki taraflardan bazıları ile uzlaşma sağlanmış, bazıları ile sağlanamamıştır."));
    sonuc->setObjectName(QStringLiteral("kismi_sonuc"));
    QPushButton* olustur = k->buton_ekle(u("RAPORU OLUŞTUR"), renk::MOR);
    olustur->setObjectName(QStringLiteral("btn_olustur"));
    k->esnek_bosluk();
    connect(olustur, &QPushButton::clicked, k, [=, this] {
        korumali([&] {
            const QString konu_metni = konu->text().trimmed();
            if (konu_metni.isEmpty()) {
                modern_showwarning(u("Eksik"), u("Lütfen edim konusunu giriniz."), k);
                return;
            }
            // No tick is required: with none set, anlasanlar_listesi is sent as an empty list. The
            // subject is the one field checked, and it is checked first, so a press without it
            // leaves kabul_durumlari unchanged.
            const QStringList adlar = isaretli_adlar(kutular, &kabul_durumlari);
            k->kapat();
            threadli_belge_olustur(u("Uzlaşma Raporu"), u("Kismi"),
                                   QVariantMap{{u("kismi_sonuc"), sonuc->toPlainText().trimmed()},
                                               {u("kismi_konu"), konu_metni},
                                               {u("anlasanlar_listesi"), adlar}});
        });
    });
    k->odakla(konu);
    return k;
}

// Works without the parties, so it neither reads the store nor depends on taraflar. Both
// statements are optional, and a field left blank is sent as an empty string.
UzlVeriKarti* UzlastirmaEvrakPaneli::olumsuz_veri_giris_popup() {
    auto* k = new UzlVeriKarti(this, u("Uzlaşma Sağlanamama Detayları"), 600, 500);
    k->setObjectName(QStringLiteral("olumsuz_veri_giris_popup"));
    k->baslik_ekle(u("UZLAŞMA SAĞLANAMAMA NEDENLERİ"), renk::KIRMIZI_KOYU);
    QPlainTextEdit* musteki = k->metin_ekle(u("1. Müşteki(ler)in Talebi/Beyanı:"), 5);
    musteki->setObjectName(QStringLiteral("musteki_beyan"));
    QPlainTextEdit* supheli = k->metin_ekle(u("2. Şüpheli/SSÇ(ler)in Beyanı/Cevabı:"), 5);
    supheli->setObjectName(QStringLiteral("supheli_beyan"));
    QPushButton* olustur = k->buton_ekle(u("RAPORU OLUŞTUR"), renk::KIRMIZI_KOYU);
    olustur->setObjectName(QStringLiteral("btn_olustur"));
    k->esnek_bosluk();
    connect(olustur, &QPushButton::clicked, k, [=, this] {
        korumali([&] {
            k->kapat();
            threadli_belge_olustur(u("Uzlaşma Raporu"), u("Saglanamadi"),
                                   QVariantMap{{u("musteki_beyan"), musteki->toPlainText().trimmed()},
                                               {u("supheli_beyan"), supheli->toPlainText().trimmed()}});
        });
    });
    k->odakla(musteki);
    return k;
}

namespace {

// The party list of the instruction and hearing pop-ups: "{rol}: {ad}", role "Taraf" when empty, parties
// without a name left out, in a scrolling list 160 px high.
QList<KisiKutusu> secim_listesi(UzlVeriKarti* k, const QList<TarafSatiri>& liste) {
    k->baslik_ekle(u("Kişi Seçiniz:"));
    QVBoxLayout* l = k->liste_ekle(160);
    QList<KisiKutusu> kutular;
    for (const TarafSatiri& r : liste) {
        // Ticks are held by name, so a nameless party could not be told apart in the request. The
        // returned list can therefore be shorter than `liste`, or empty when `liste` is not.
        if (ad(r).trimmed().isEmpty()) {
            continue;
        }
        // The substitute role appears only in the label; the request carries names alone.
        const QString r_rol = rol(r).trimmed().isEmpty() ? u("Taraf") : rol(r);
        kutular.append({k->kutu_ekle(l, u("%1: %2").arg(r_rol, ad(r)), false), ad(r)});
    }
    // Takes up the spare height, so a short list stays at the top of its area.
    l->addStretch(1);
    return kutular;
}

} // namespace

// Asks who the instruction concerns and where it goes. The place is checked before the selection,
// so with both missing the first press warns about the place and the next one about the parties.
UzlVeriKarti* UzlastirmaEvrakPaneli::talimat_veri_giris_popup() {
    const QList<TarafSatiri> liste = taraflar();
    auto* k = new UzlVeriKarti(this, u("Talimat Talebi"), 450, 450);
    k->setObjectName(QStringLiteral("talimat_veri_giris_popup"));
    // Called before the field is created because the card is built from top to bottom: heading and
    // list first, then the place.
    const QList<KisiKutusu> kutular = secim_listesi(k, liste);
    QLineEdit* yer = k->giris_ekle(u("Talimat Gönderilecek Yer:"), {});
    yer->setObjectName(QStringLiteral("talimat_savciligi"));
    QPushButton* olustur = k->buton_ekle(u("OLUŞTUR"), renk::LACIVERT);
    olustur->setObjectName(QStringLiteral("btn_olustur"));
    k->esnek_bosluk();
    connect(olustur, &QPushButton::clicked, k, [=, this] {
        korumali([&] {
            const QString yer_metni = yer->text().trimmed();
            if (yer_metni.isEmpty()) {
                modern_showwarning(u("Eksik"), u("Lütfen talimat gönderilecek yeri yazınız."), k);
                return;
            }
            const QStringList adlar = isaretli_adlar(kutular);
            if (adlar.isEmpty()) {
                modern_showwarning(u("Kişi Seçimi Gerekli"), u("Lütfen en az 1 kişi seçiniz."), k);
                return;
            }
            k->kapat();
            threadli_belge_olustur(u("Talimat Talebi"), std::nullopt,
                                   QVariantMap{{u("talimat_savciligi"), yer_metni},
                                               {u("popup_secili_kisi_adlari"), adlar}});
        });
    });
    // Tests the boxes and not `liste`, since nameless parties get no box. Without a box the focus
    // goes to the text field.
    if (!kutular.isEmpty()) {
        k->odakla(kutular.first().kutu);
    } else {
        k->odakla(yer);
    }
    return k;
}

UzlVeriKarti* UzlastirmaEvrakPaneli::segbis_veri_giris_popup() {
    const QList<TarafSatiri> liste = taraflar();
    auto* k = new UzlVeriKarti(this, u("SEGBİS Randevu"), 420, 620);
    k->setObjectName(QStringLiteral("segbis_veri_giris_popup"));
    const QList<KisiKutusu> kutular = secim_listesi(k, liste);
    // Today and 14:00 are starting values only. The handler checks that both fields are filled,
    // not their format.
    QLineEdit* tarih = k->giris_ekle(u("Tarih:"), saat().bugun().toString(u("dd.MM.yyyy")));
    tarih->setObjectName(QStringLiteral("tarih"));
    QLineEdit* saat_girisi = k->giris_ekle(u("Saat:"), u("14:00"));
    saat_girisi->setObjectName(QStringLiteral("saat"));
    QPushButton* olustur = k->buton_ekle(u("OLUŞTUR"), renk::LACIVERT);
    olustur->setObjectName(QStringLiteral("btn_olustur"));
    k->esnek_bosluk();
    connect(olustur, &QPushButton::clicked, k, [=, this] {
        korumali([&] {
            const QString t = tarih->text().trimmed();
            const QString s = saat_girisi->text().trimmed();
            if (t.isEmpty() || s.isEmpty()) {
                modern_showwarning(u("Eksik"), u("Tarih ve Saat giriniz."), k);
                return;
            }
            // Read without a tick map: this pop-up and the instruction one keep no record of their
            // ticks on the panel.
            const QStringList adlar = isaretli_adlar(kutular);
            if (adlar.isEmpty()) {
                modern_showwarning(u("Kişi Seçimi Gerekli"), u("Lütfen en az 1 kişi seçiniz."), k);
                return;
            }
            k->kapat();
            // Date and time are joined into one ready phrase: "05.03.2024" and "14:00" give
            // "05.03.2024 günü saat 14:00'da". The builder thus gets a sentence part, not two
            // values.
            threadli_belge_olustur(u("SEGBİS Talebi"), std::nullopt,
                                   QVariantMap{{u("segbis_zamani"), t + u(" günü saat ") + s + u("'da")},
                                               {u("popup_secili_kisi_adlari"), adlar}});
        });
    });
    if (!kutular.isEmpty()) {
        k->odakla(kutular.first().kutu);
    } else {
        k->odakla(tarih);
    }
    return k;
}

} // namespace mirvelta::ui
