/*
 * Carries one document request from the click to the finished file and reports through the
 * interface it is given. belge_olustur first settles what can stop the request, namely page,
 * selection, template and folder, then asks for the format, and only after that reads the database
 * and builds the dictionary. The result is written either as UDF or as a Word file, from which a
 * PDF may follow. The steps pass their findings on through local variables, so their order
 * matters, and the returned UzlBelgeSonucu records how far the request came.
 */
#include "uzl_belge_olusturucu.h"

#include "core/araclar/arsiv.h"
#include "core/araclar/udf/udf_islemleri.h"
#include "core/belgeler/hedef_kilidi.h"
#include "core/belgeler/metin_kurallari.h"
#include "core/belgeler/uzl_belge_yazici.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace mirvelta::belgeler::uzl {

namespace {

QString t(const char* s) {
    return QString::fromUtf8(s);
}

void konsol(const QString& satir) {
    qWarning().noquote() << satir;
}

// The busy cursor from the first step until the outcome; every stop puts the normal one back.
class MesgulImleci {
public:
    // Keeps a reference, so the interface has to outlive this object. Copying is disabled because
    // a second object would put the cursor back a second time.
    explicit MesgulImleci(UzlBelgeArayuzu& a) : a_(a) { a_.mesgul(true); }
    ~MesgulImleci() { kapat(); }
    MesgulImleci(const MesgulImleci&) = delete;
    MesgulImleci& operator=(const MesgulImleci&) = delete;
    void kapat() {
        // The flag makes a second call harmless: after the explicit call on success, the
        // destructor does nothing more.
        if (acik_) {
            acik_ = false;
            a_.mesgul(false);
        }
    }

private:
    UzlBelgeArayuzu& a_;
    bool acik_ = true;
};

// A request without a map counts as not chosen; the && also keeps the map from being read when
// there is none.
bool secim_yapildi(const std::optional<QVariantMap>& veri) {
    return veri && dogru_mu(veri->value(t("manuel_secim_yapildi")));
}

} // namespace

UzlBelgeSonucu belge_olustur(DBManager& depo, UzlBelgeArayuzu& arayuz, const DosyaAcici& acici,
                             const UzlIstek& istek, const PdfYollari& yollar) {
    UzlBelgeSonucu r;
    const QString& tip = istek.belge_tipi;
    // Records the status and the message, shows the dialog and returns a copy of r, so a stop is a
    // single return statement. Fields filled before the stop stay in the result.
    const auto durdur = [&](UzlBelgeSonucu::Durum d, const QString& baslik, const QString& metin, bool uyari) {
        r.durum = d;
        r.mesaj = metin;
        if (uyari) {
            arayuz.uyari(baslik, metin);
        } else {
            arayuz.hata(baslik, metin);
        }
        return r;
    };

    // 1. The busy cursor.
    MesgulImleci imlec(arayuz);
    // Declared outside the try block because the format question and the writing steps after it
    // still need them.
    std::optional<EvrakOkumaVerisi> sayfa;
    QString sablon_yolu, sablon, klasor;
    try {
        // The page's values, once: the format card covers the window, so they cannot change meanwhile.
        sayfa = arayuz.sayfa_verisi();
        // Stops without a dialog; the console line and the status are the only traces.
        if (!sayfa || sayfa->aktif_dosya_id <= 0) {
            konsol(t("Belge oluşturulamadı: gösterilen dosya yok (%1).").arg(tip));
            r.durum = UzlBelgeSonucu::Durum::SayfaYok;
            return r;
        }

        // 2. Selection.
        if (kisi_secimi_gerekli(tip) && sayfa->secili_taraflar.isEmpty() && !secim_yapildi(istek.veri)) {
            return durdur(UzlBelgeSonucu::Durum::SecimGerekli, t("Kişi Seçimi Gerekli"),
                          t("'%1' oluşturabilmek için lütfen listeden işlem yapılacak tarafı/tarafları seçiniz.")
                              .arg(tip),
                          true);
        }

        // 3. Template (the Word file, also when UDF will be written).
        const std::optional<QString> ad = sablon_adi(tip, istek.alt_tip);
        // The template is settled before the archive folder, so a request without one creates no
        // folder.
        if (!ad) {
            return durdur(UzlBelgeSonucu::Durum::SablonYok, t("Hata"), t("Şablon tanımlanmamış."), false);
        }
        sablon = *ad;
        const std::optional<QString> yol = word_sablon_yolu(sablon);
        if (!yol) {
            return durdur(UzlBelgeSonucu::Durum::SablonYok, t("Hata"), t("Şablon bulunamadı: %1").arg(sablon),
                          false);
        }
        sablon_yolu = *yol;

        // 4. Archive folder.
        const QString no = sayfa->detay_entries.value(t("uzlastirma_no"));
        std::optional<QString> bulunan = ArchiveManager::_klasor_bul_path(no, MOD_UZLASTIRMA);
        // A folder is created only when none is found for the number. The check below then covers
        // both ways, and also a path that exists but is not a directory.
        if (!bulunan) {
            bulunan = ArchiveManager::klasor_olustur(no, sayfa->detay_entries.value(t("bassavcilik")), {},
                                                     MOD_UZLASTIRMA);
        }
        if (!bulunan || !QFileInfo(*bulunan).isDir()) {
            return durdur(UzlBelgeSonucu::Durum::KlasorYok, t("Hata"), t("Hedef klasör oluşturulamadı."), false);
        }
        klasor = *bulunan;
    } catch (const std::exception& e) {
        konsol(t("Hata oluştu: %1").arg(QString::fromUtf8(e.what())));
        return durdur(UzlBelgeSonucu::Durum::BeklenmedikHata, t("Hata"),
                      t("İşlem sırasında bir hata oluştu:\n%1").arg(QString::fromUtf8(e.what())), false);
    }

    // 5. Format.
    const std::optional<QString> bicim = arayuz.format_sor(udf_sunulur(tip));
    // "udf" is accepted only for a type that offers it. For another type it falls into the next
    // test and ends like a cancelled question, as does any unknown format.
    const bool udf_mu = bicim == t("udf") && udf_sunulur(tip);
    if (!bicim || (!udf_mu && *bicim != t("docx") && *bicim != t("pdf"))) {
        r.durum = UzlBelgeSonucu::Durum::Vazgecildi;
        return r;
    }
    r.bicim = *bicim;

    // 7-16.
    try {
        auto [dosya, taraf_listesi] = depo.dosya_detay_getir(sayfa->aktif_dosya_id);
        const QList<MasrafSatiri> masraflar = depo.masraflari_getir(sayfa->aktif_dosya_id);
        SozlukGirdisi g;
        g.istek = istek;
        g.sayfa = *sayfa;
        // Without a stored case row kayitli_sonuc stays unset, and the result text then depends on
        // the page alone.
        if (dosya) {
            g.kayitli_sonuc = dosya->sonuc;
        }
        g.taraflar.assign(taraf_listesi.begin(), taraf_listesi.end());
        g.profil = depo.uzlastirmaci_getir();
        g.masraflar.assign(masraflar.begin(), masraflar.end());
        g.son_rapor_yeri = depo.ayar_getir(ayar::SON_RAPOR_YERI.anahtar(), ayar::SON_RAPOR_YERI.varsayilan());
        // The date is passed in as a value, so the rules themselves never ask the clock.
        g.bugun = saat().bugun();
        const SozlukSonucu s = veri_sozlugu_olustur(g);
        // Tested before any path is used, so a choice that matches no party leaves no file behind.
        if (s.secim.hata) {
            return durdur(UzlBelgeSonucu::Durum::SecimGerekli, t("Kişi Seçimi Gerekli"), *s.secim.hata, true);
        }

        const QString taban = QDir(klasor).filePath(s.dosya_adi);
        // Lives until the end of the try block and so spans the Word and the PDF step together.
        // The path ends in ".docx" for UDF too, so all formats of one document use the same lock
        // path.
        const HedefKilidi kilit(taban + t(".docx"));
        if (udf_mu) {
            const QString udf_yolu = taban + t(".udf");
            // The UDF template is named by the stem alone: "Sablon_Tebligat.docx" gives
            // "Sablon_Tebligat".
            const udf::IslemSonucu yazim = udf::UDFIslemcisi::create_udf(
                udf_yolu, s.sozluk, QFileInfo(sablon).completeBaseName(), CalismaModu::Uzlastirma);
            if (!yazim.first) {
                return durdur(UzlBelgeSonucu::Durum::UdfHatasi, t("UDF Hatası"),
                              t("UDF oluşturulurken hata oluştu:\n%1").arg(yazim.second), false);
            }
            r.udf = udf_yolu;
            r.son_dosya = udf_yolu;
        } else {
            word::DoldurmaBaglami baglam;
            baglam.hedef_liste = s.secim.hedef_liste;
            baglam.uzlastirmaci_adi = g.profil.ad_soyad.value_or(QString()).trimmed();
            // Decided by the file name, which carries the document type: "Uzlaşma Raporu" enters
            // it as "Uzlaşma_Raporu".
            baglam.rapor = s.dosya_adi.contains(t("Rapor"));
            const YazmaSonucu w = word_belgesi_yaz(sablon_yolu, taban + t(".docx"), s.sozluk, baglam);
            if (!w.tamam()) {
                // The writer returns only a title and a message, so the kind of failure is told
                // from their wording. Changing those texts in the writer changes the status
                // reported here.
                return durdur(w.baslik == t("Hata") && w.mesaj.startsWith(t("İşlem"))
                                  ? UzlBelgeSonucu::Durum::BeklenmedikHata
                                  : UzlBelgeSonucu::Durum::KayitHatasi,
                              w.baslik, w.mesaj, false);
            }
            r.docx = w.yol;
            r.son_dosya = w.yol;
            if (*bicim == t("pdf")) {
                // An empty yollar means the converters of the platform are used.
                const auto rotalar = yollar ? yollar() : platform::varsayilan_donusturuculer();
                const YazmaSonucu p = pdf_yaz(w.yol, taban + t(".pdf"), rotalar);
                if (p.tamam()) {
                    r.pdf = p.yol;
                    r.son_dosya = p.yol;
                } else {
                    // A failed PDF does not end the request: the Word file is kept, son_dosya
                    // still names it and the status becomes Olusturuldu. The message is replaced
                    // further down, so this flag is what tells the caller.
                    r.pdf_uyarisi = true;
                    r.mesaj = p.mesaj;
                    arayuz.uyari(p.baslik, p.mesaj);
                }
            }
        }
    } catch (const std::exception& e) {
        konsol(t("Hata oluştu: %1").arg(QString::fromUtf8(e.what())));
        return durdur(UzlBelgeSonucu::Durum::BeklenmedikHata, t("Hata"),
                      t("İşlem sırasında bir hata oluştu:\n%1").arg(QString::fromUtf8(e.what())), false);
    }

    // 17. Outcome.
    imlec.kapat();
    r.durum = UzlBelgeSonucu::Durum::Olusturuldu;
    // Only for display; the opener gets the path in Qt's own form.
    const QString gosterilen = QDir::toNativeSeparators(r.son_dosya);
    r.mesaj = t("Dosya Oluşturuldu:\n%1\n\nBelgeyi şimdi açmak ister misiniz?").arg(gosterilen);
    if (arayuz.soru(t("Başarılı"), r.mesaj)) {
        // A missing opener counts as a failed opening. The status stays Olusturuldu in either
        // case, because the file exists.
        r.acildi = acici && acici(r.son_dosya);
        if (!r.acildi) {
            r.mesaj = t("Dosya açılamadı (Program bulunamadı):\n%1").arg(gosterilen);
            arayuz.hata(t("Açma Hatası"), r.mesaj);
        }
    }
    return r;
}

} // namespace mirvelta::belgeler::uzl
