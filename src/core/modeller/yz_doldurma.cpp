/*
 * Carries a press of one of the two AI buttons from its checks to the filled form, with the form
 * model as the only shared state. A start function tests the text and the key, then baslat takes a
 * press number and the text for the worker. In conciliation the connection test returns through
 * internet_sonucu with that number before the service is asked; mediation goes straight to the
 * request. Each result function asks guncel_mi before it touches the form, so a stale answer
 * returns an untouched YzAdim.
 */
#include "yz_doldurma.h"

#include "core/araclar/turkce_metin.h"
#include "core/doldurma/metin_bicimi.h"

#include <QDebug>

namespace mirvelta::yeni_dosya {

namespace {

bool arb(const YeniDosyaFormu& f) {
    return f.mod() == CalismaModu::Arabuluculuk;
}

DoldurmaMesaji uyari(const QString& baslik, const QString& metin) {
    return {MesajTuru::Uyari, baslik, metin};
}

// Carries the yuklu flag over, so a status text or colour never changes whether the button counts
// as loaded.
void durum(YeniDosyaFormu& f, const QString& metin, YukleRengi renk) {
    f.yukle_durumu_ayarla({f.yukle_durumu().yuklu, metin, renk});
}

QString basarisiz_metni(const YeniDosyaFormu& f) {
    return arb(f) ? QStringLiteral("⚠️ AI Sonuç Döndüremedi") : QStringLiteral("❌ İşlem Başarısız");
}

QString bekleme_metni(const YeniDosyaFormu& f, YzIslem islem) {
    if (islem == YzIslem::Ozet) {
        return arb(f) ? QStringLiteral("⏳ Özetleniyor...")
                      : QStringLiteral("⏳ Yapay Zeka Özeti Hazırlıyor...");
    }
    return arb(f) ? QStringLiteral("⏳ AI (Arabuluculuk) Çözümlüyor...")
                  : QStringLiteral("⏳ Yapay Zeka Çözümlüyor...");
}

YukleRengi bekleme_rengi(const YeniDosyaFormu& f, YzIslem islem) {
    return arb(f) && islem == YzIslem::Veri ? YukleRengi::Mor : YukleRengi::Turuncu;
}

bool guncel_mi(const YeniDosyaFormu& f, YzIslem islem, quint64 no) {
    if (f.yz_guncel(islem, no)) {
        return true;
    }
    qInfo().noquote() << QStringLiteral(
                             "AI sonucu uygulanmadı: istekten sonra yeni bir istek, sayfa temizliği "
                             "veya belge değişikliği oldu (istek %1).")
                             .arg(no);
    return false;
}

// Mediation shows the waiting status at once. In conciliation it appears only when internet_sonucu
// reports a connection, so until then the button keeps its earlier text.
YzBaslangic baslat(YeniDosyaFormu& f, YzIslem islem) {
    YzBaslangic b;
    b.baslar = true;
    b.internet_sinanir = !arb(f);
    b.no = f.yz_basla(islem);
    b.metin = f.birlesik_metin();
    if (arb(f)) {
        durum(f, bekleme_metni(f, islem), bekleme_rengi(f, islem));
    }
    return b;
}

} // namespace

YzBaslangic ai_ozet_baslat(YeniDosyaFormu& f, const QString& anahtar) {
    // The limit applies to the trimmed text: 19 characters are refused, 20 go on. In mediation the
    // refusal carries no message, so the press has no visible effect; the caller must look at
    // baslar, not only at mesaj.
    if (kod_noktasi_sayisi(f.birlesik_metin()) < 20) {
        YzBaslangic b;
        if (!arb(f)) {
            b.mesaj = uyari(QStringLiteral("Uyarı"), QStringLiteral("Analiz için yeterli metin yok."));
        }
        return b;
    }
    // The key is tested after the text, so with both lacking only the text warning appears.
    // Mediation does not test it here, and its request starts even with an empty key.
    if (!arb(f) && anahtar.trimmed().isEmpty()) {
        YzBaslangic b;
        b.mesaj = uyari(QStringLiteral("Eksik Anahtar"), QStringLiteral("Lütfen API anahtarını girin."));
        return b;
    }
    return baslat(f, YzIslem::Ozet);
}

YzBaslangic ai_veri_baslat(YeniDosyaFormu& f, const QString& anahtar) {
    // A higher limit than for the summary: a text of 30 characters can be summarised but not
    // parsed. Here both modes give a warning.
    if (kod_noktasi_sayisi(f.birlesik_metin()) < 50) {
        YzBaslangic b;
        b.mesaj =
            uyari(QStringLiteral("Uyarı"), arb(f) ? QStringLiteral("AI analizi için metin çok kısa veya boş.")
                                                  : QStringLiteral("Yetersiz metin."));
        return b;
    }
    if (!arb(f) && anahtar.trimmed().isEmpty()) {
        YzBaslangic b;
        b.mesaj = uyari(QStringLiteral("Eksik Anahtar"), QStringLiteral("API Anahtarı giriniz."));
        return b;
    }
    return baslat(f, YzIslem::Veri);
}

// The number stays current after a good test, because no new press is registered; the same number
// must come back with the summary or the record.
YzAdim internet_sonucu(YeniDosyaFormu& f, YzIslem islem, quint64 no, bool var) {
    YzAdim a;
    if (!guncel_mi(f, islem, no)) {
        return a;
    }
    a.uygulandi = true;
    if (!var) {
        durum(f, QStringLiteral("❌ İnternet Yok"), YukleRengi::Kirmizi);
        // A data press without a connection shows only the red button text; the error box belongs
        // to the summary. devam stays false in both cases, which ends the press.
        if (islem == YzIslem::Ozet) {
            a.mesajlar << DoldurmaMesaji{MesajTuru::Hata, QStringLiteral("Hata"),
                                         QStringLiteral("İnternet bağlantısı yok.")};
        }
        return a;
    }
    a.devam = true;
    durum(f, bekleme_metni(f, islem), bekleme_rengi(f, islem));
    return a;
}

// The metin of the result has two meanings: the new subject on success, the error text for the box
// on failure. A failed summary leaves the subject as it was.
YzAdim ozet_sonucu(YeniDosyaFormu& f, quint64 no, const YzOzetSonucu& ozet) {
    YzAdim a;
    if (!guncel_mi(f, YzIslem::Ozet, no)) {
        return a;
    }
    a.uygulandi = true;
    if (!ozet.basarili) {
        durum(f, basarisiz_metni(f), YukleRengi::Kirmizi);
        a.mesajlar << DoldurmaMesaji{MesajTuru::Hata, QStringLiteral("Hata"), ozet.metin};
        return a;
    }
    f.konu_ayarla(ozet.metin);
    durum(f, QStringLiteral("✅ Özet Hazır"), YukleRengi::Yesil);
    if (!arb(f)) {
        a.mesajlar << DoldurmaMesaji{MesajTuru::Bilgi, QStringLiteral("AI Tamamlandı"),
                                     QStringLiteral("Özet eklendi.")};
    }
    return a;
}

YzAdim veri_sonucu(YeniDosyaFormu& f, quint64 no, const std::optional<YzDosyaVerisi>& veri) {
    YzAdim a;
    if (!guncel_mi(f, YzIslem::Veri, no)) {
        return a;
    }
    a.uygulandi = true;
    // A list or a bare text counts as a failure just like no value. This has to be settled before
    // yz_verisi_uygula, which empties the form first, so that a failed answer leaves the user's
    // entries in place.
    if (!veri || !veri->is_object()) {
        durum(f, basarisiz_metni(f), YukleRengi::Kirmizi);
        if (!arb(f)) {
            a.mesajlar << DoldurmaMesaji{MesajTuru::Hata, QStringLiteral("AI Hatası"),
                                         QStringLiteral("Veri ayrıştırılamadı.")};
        }
        return a;
    }
    const int n = yz_verisi_uygula(f, *veri);
    if (arb(f)) {
        durum(f, QStringLiteral("✅ AI (Arabuluculuk) Tamamlandı"), YukleRengi::Yesil);
    } else {
        // The number is that of the listed entries, not of the names found: an empty object in the
        // record also counts as one.
        durum(f, QStringLiteral("✅ %1 Kişi Bulundu").arg(n), YukleRengi::Yesil);
        a.mesajlar << DoldurmaMesaji{MesajTuru::Bilgi, QStringLiteral("AI Başarılı"),
                                     QStringLiteral("Analiz tamamlandı.")};
    }
    return a;
}

QString yz_degeri(const YzDosyaVerisi& kayit, const char* anahtar) {
    if (!kayit.is_object()) {
        return {};
    }
    const auto it = kayit.find(anahtar);
    if (it == kayit.end() || it->is_null()) {
        return {};
    }
    if (it->is_string()) {
        return QString::fromStdString(it->get<std::string>());
    }
    // Numbers, truth values and lists become compact JSON, so 123 gives "123" and true gives
    // "true". The replace handler puts a substitute character in place of invalid UTF-8, where the
    // default handler would throw.
    return QString::fromStdString(it->dump(-1, ' ', false, YzDosyaVerisi::error_handler_t::replace));
}

TarafGirdisi yz_tarafi(CalismaModu mod, const YzDosyaVerisi& oge) {
    TarafGirdisi t;
    t.tckn = yz_degeri(oge, "tckn");
    t.ad_soyad = yz_degeri(oge, "ad_soyad");
    t.telefon = yz_degeri(oge, "telefon");
    const QString vekil = yz_degeri(oge, "vekil");
    if (mod == CalismaModu::Arabuluculuk) {
        t.tur = yz_degeri(oge, "tur");
        // Only mediation fills in a role when the record has none; in conciliation the role stays
        // empty.
        if (t.tur.isEmpty()) {
            t.tur = QStringLiteral("Taraf");
        }
        t.adres = doldurma::format_metin(yz_degeri(oge, "adres"));
        // Splits at the first colon only: "Avukat: A: B" gives the type "Avukat" and the name "A:
        // B". Without a colon the whole value is the name, untrimmed, and the type stays empty.
        const qsizetype iki_nokta = vekil.indexOf(QLatin1Char(':'));
        if (iki_nokta >= 0) {
            t.vekil_turu = vekil.left(iki_nokta).trimmed();
            t.vekil = vekil.mid(iki_nokta + 1).trimmed();
        } else {
            t.vekil = vekil;
        }
        t.vekil_tel = yz_degeri(oge, "vekil_tel");
        t.vekil_mail = yz_degeri(oge, "vekil_mail");
    } else {
        t.tur = yz_degeri(oge, "tur");
        t.adres = yz_degeri(oge, "adres");
        t.vekil = vekil;
        t.baba = yz_degeri(oge, "baba");
        t.anne = yz_degeri(oge, "anne");
        t.dogum = yz_degeri(oge, "dogum");
    }
    return t;
}

int yz_verisi_uygula(YeniDosyaFormu& f, const YzDosyaVerisi& kayit) {
    // Emptying first means that a value the record lacks ends up blank instead of surviving from
    // the previous fill. bosalt is used because the full reset would also forget the running
    // requests; a summary still under way can therefore arrive later and replace the subject.
    f.bosalt(false);
    const auto doldur = [&](const char* anahtar, const QString& alan) {
        const QString d = yz_degeri(kayit, anahtar);
        if (!d.isEmpty()) {
            f.alan_ayarla(alan, d);
        }
    };
    doldur("bassavcilik", QStringLiteral("bassavcilik"));
    doldur("sorusturma_no", QStringLiteral("sorusturma_no"));
    doldur("uzlastirma_no", QStringLiteral("uzlastirma_no"));
    if (arb(f)) {
        doldur("basvuru_tarihi", QStringLiteral("basvuru_tarihi"));
        // The first of the three keys with a non-empty value wins, in this order: with
        // "uyusmazlik" empty and both others filled, "uyusmazlik_turu" is taken and "suc" is
        // ignored.
        for (const char* k : {"uyusmazlik", "uyusmazlik_turu", "suc"}) {
            const QString d = yz_degeri(kayit, k);
            if (!d.isEmpty()) {
                f.alan_ayarla(QStringLiteral("uyusmazlik_turu"), d);
                break;
            }
        }
        QString konu = yz_degeri(kayit, "konu_ozeti");
        if (konu.isEmpty()) {
            konu = yz_degeri(kayit, "ozet");
        }
        if (!konu.isEmpty()) {
            f.konu_ayarla(doldurma::format_metin(konu));
        }
        f.arb_turu_ayarla(QString());
    } else {
        doldur("esas_no", QStringLiteral("esas_no"));
        doldur("suc", QStringLiteral("suc"));
        // The record's key and the form's field have different names here, so the two arguments
        // must not be made alike.
        doldur("gorev_tarihi", QStringLiteral("gorevlendirme_tarihi"));
        const QString konu = yz_degeri(kayit, "konu_ozeti");
        if (!konu.isEmpty()) {
            f.konu_ayarla(konu);
        }
    }
    QList<TarafGirdisi> taraflar;
    const auto it = kayit.find("taraflar");
    if (it != kayit.end() && it->is_array()) {
        for (const auto& oge : *it) {
            if (!oge.is_object()) {
                qInfo().noquote() << QStringLiteral("AI sonucundaki bir taraf öğesi nesne değil, atlandı.");
                continue;
            }
            taraflar << yz_tarafi(f.mod(), oge);
        }
    }
    // Called even when "taraflar" is absent or no list: the party list is then set to empty and 0
    // is returned.
    f.taraflar_ayarla(taraflar);
    return static_cast<int>(taraflar.size());
}

} // namespace mirvelta::yeni_dosya
