/*
 * Fills in the placeholder values of a mediation document. veri_sozlugu_olustur works from the one
 * input struct: it sets the base keys for any document type, then adds further keys when the type
 * is a final minutes or a fee document. Request values pass through var and metin, which tell a
 * missing key from an empty one; profile and party fields pass through alan and ham. The key lists
 * stand apart from the code that sets the keys and nothing ties the two together, so a new
 * placeholder has to be added in both places.
 */
#include "arb_veri_sozlugu.h"

#include "core/araclar/ucret.h"
#include "core/belgeler/arb_metinleri.h"
#include "core/belgeler/metin_kurallari.h"
#include "core/belgeler/tutar_yazisi.h"
#include "core/sozluk/saat.h"

#include <cmath>

namespace mirvelta::belgeler::arb {

namespace {

// A missing field and a field of blanks both come out as empty text, so callers need not tell them
// apart.
QString alan(const Metin& m) {
    return m.value_or(QString()).trimmed();
}

// The same fallback without trimming: blanks around a party's stored value reach the document as
// they are.
QString ham(const Metin& m) {
    return m.value_or(QString());
}

// Tests presence, not content: a key stored with empty text still counts, and several fallbacks
// below turn on that. The name is read as Latin-1, so it must not hold letters such as "ş" or "ı".
bool var(const std::optional<QVariantMap>& veri, const char* anahtar) {
    return veri && veri->contains(QString::fromLatin1(anahtar));
}

// No request and no such key both give empty text. A caller that needs another default must ask
// var first.
QString metin(const std::optional<QVariantMap>& veri, const char* anahtar) {
    if (!var(veri, anahtar)) {
        return {};
    }
    return udf::VeriSozlugu::metin_yap(veri->value(QString::fromLatin1(anahtar)));
}

// `parca` must already be in Turkish capitals, because the role is raised with tr_buyuk before the
// search: "Karşı Taraf" becomes "KARŞI TARAF", which contains "KARŞI". Names keep the order of the
// list and no match gives empty text. A matching party without a name still takes its place
// between the commas.
QString roldekiler(const QList<TarafSatiri>& taraflar, const QString& parca) {
    QStringList adlar;
    for (const TarafSatiri& t : taraflar) {
        if (tr_buyuk(alan(t.tur)).contains(parca)) {
            adlar << ham(t.ad_soyad);
        }
    }
    return adlar.join(QStringLiteral(", "));
}

// The gross fee as a finite number. A text is read by the amount rules of tutar_oku, other types
// by the QVariant conversion. A missing, unreadable, infinite or NaN value becomes 0.0, so the fee
// calculation and the amounts in words never start from a non-finite number.
double brut_tutar(const std::optional<QVariantMap>& veri) {
    if (!var(veri, "brut_tutar")) {
        return 0.0;
    }
    const QVariant v = veri->value(QStringLiteral("brut_tutar"));
    double d = 0.0;
    if (v.metaType().id() == QMetaType::QString) {
        d = tutar_oku(v.toString()).value_or(0.0);
    } else {
        bool tamam = false;
        d = v.toDouble(&tamam);
        if (!tamam) {
            d = 0.0;
        }
    }
    return std::isfinite(d) ? d : 0.0;
}

// Four lines joined by "\n". An empty profile field leaves its line standing, for example a bare
// "Sicil No ", so the panel keeps its height.
QString arabulucu_paneli(const UzlastirmaciKaydi& p) {
    return QStringLiteral("ARABULUCU\n") + alan(p.ad_soyad) + QStringLiteral("\nSicil No ") +
           alan(p.arabulucu_sicil) + QStringLiteral("\n(e-imzalıdır)");
}

} // namespace

// The comparison is exact, case included. veri_sozlugu_olustur names the same two types again when
// it picks the detail keys, so a renamed type has to change in both places.
bool son_tutanak_mi(const QString& belge_tipi) {
    return belge_tipi == QLatin1String("Arb Son Anlasma") ||
           belge_tipi == QLatin1String("Arb Son Anlasamama");
}

bool ucret_belgesi_mi(const QString& belge_tipi) {
    // "ı" is not in Latin-1, so this name needs a UTF-16 literal; the two names below are plain
    // ASCII.
    return belge_tipi == QStringLiteral("Harcama Pusulası") ||
           belge_tipi == QLatin1String("Arb UstYazi Idari Avukat") ||
           belge_tipi == QLatin1String("Arb UstYazi Idari Memur");
}

// The order is the one in which veri_sozlugu_olustur first sets these keys. The list is built on
// the first call and shared afterwards, so the returned reference stays valid.
const QStringList& taban_anahtarlari() {
    static const QStringList k = {
        QStringLiteral("{TARIH}"),
        QStringLiteral("{KONU}"),
        QStringLiteral("{SONUC}"),
        QStringLiteral("{SONUÇ}"),
        QStringLiteral("{ARABULUCULUK_SONUC}"),
        QStringLiteral("{ARABULUCULUK_SONUCU}"),
        QStringLiteral("{TUTANAK_TARIHI}"),
        QStringLiteral("{TUTANAK_YER}"),
        QStringLiteral("{ARABULUCULUK_BUROSU}"),
        QStringLiteral("{ARABULUCULUK_BUROSU_buyuk}"),
        QStringLiteral("{BURO_DOSYA_NO}"),
        QStringLiteral("{ARB_NO}"),
        QStringLiteral("{UYUSMAZLIK_TURU}"),
        QStringLiteral("{BASVURU_TARIHI}"),
        QStringLiteral("{GOREV_TARIHI}"),
        QStringLiteral("{ARABULUCULUK_TURU}"),
        QStringLiteral("{ARABULUCU}"),
        QStringLiteral("{ARB_SICIL}"),
        QStringLiteral("{ARB_TEL}"),
        QStringLiteral("{ARB_ADRES}"),
        QStringLiteral("{ARB_MAIL}"),
        QStringLiteral("{ARB_TCKN}"),
        QStringLiteral("{KOMISYON}"),
        QStringLiteral("{BASVURUCU_AD}"),
        QStringLiteral("{KARSI_TARAF_AD}"),
        QStringLiteral("{TARAF_TURU}"),
        QStringLiteral("{AD_SOYAD}"),
        QStringLiteral("{TCKN}"),
        QStringLiteral("{ADRES}"),
        QStringLiteral("{TELEFON}"),
        QStringLiteral("{VEKIL_VELI_VASI}"),
        QStringLiteral("{TOPLANTI_TARIHI}"),
        QStringLiteral("{TOPLANTI_SAATI}"),
        QStringLiteral("{TOPLANTI_YER}"),
        QStringLiteral("{OTURUM_NO}"),
        QStringLiteral("{BASVURUCU_BLOK}"),
        QStringLiteral("{KARSI_TARAF_BLOK}"),
        QStringLiteral("{TOPLU_TARAF_LISTESI}"),
        QStringLiteral("{GERCEK_KISI_BLOK}"),
        QStringLiteral("{TUZEL_KISI_BLOK}"),
        QStringLiteral("{IMZA_BLOK}"),
        QStringLiteral("{ISIM_BLOK}"),
        QStringLiteral("{SAYIN}"),
        QStringLiteral("{MEVZUAT_SURE_METNI}"),
        QStringLiteral("{MEVZUAT_KAPANIS_METNI}"),
        QStringLiteral("{ISE_IADE_PARAGRAFI}"),
        QStringLiteral("{IDARE_PARAGRAFI}"),
        QStringLiteral("{MASRAF_TOPLAMI}"),
        QStringLiteral("{HARCAMA_BIRIMI}"),
        QStringLiteral("{BRUT_UCRET}"),
        QStringLiteral("{YAZIYLA_BRUT}"),
        QStringLiteral("{STOPAJ_TUTARI}"),
        QStringLiteral("{DAMGA_VERGISI}"),
        QStringLiteral("{NET_ODENECEK}"),
        QStringLiteral("{YAZIYLA_NET}"),
        QStringLiteral("{TARAF_SAYISI}"),
        QStringLiteral("{ARABULUCU_IMZA_PANELI}"),
        QStringLiteral("{ARABULUCULUK_IMZA_PANELI}"),
        QStringLiteral("{TEBLIGAT_SERHI}"),
    };
    return k;
}

// An agreement sets just the first of these; the other eight come from anlasamama_anahtarlari.
const QStringList& son_tutanak_anahtarlari() {
    static const QStringList k = {
        QStringLiteral("{ANLASMA_DETAYI}"),      QStringLiteral("{ANLASAMAMA_DETAYI_1}"),
        QStringLiteral("{ANLASAMAMA_DETAYI_2}"), QStringLiteral("{ANLASAMAMA_DETAYI}"),
        QStringLiteral("{ILK_OTURUM_TARIHI}"),   QStringLiteral("{KATILMAYAN_TARAF}"),
        QStringLiteral("{TARAF_TEKLIFI}"),       QStringLiteral("{COZUM_ONERISI}"),
        QStringLiteral("{UYUSMAZLIK_KONULARI}")};
    return k;
}

// The fee step also writes {ARB_TCKN} and {KOMISYON}, but those are base keys and so are not
// repeated here.
const QStringList& ucret_anahtarlari() {
    static const QStringList k = {QStringLiteral("{GOREV_YERI}"), QStringLiteral("{UNVAN}"),
                                  QStringLiteral("{BANKA_ADI}"), QStringLiteral("{IBAN}")};
    return k;
}

// Returns the same eight keys in both alternatives, in a different order: one for a party that did
// not attend the first session, one for negotiations that failed. The keys of the alternative that
// does not apply get empty text.
QList<std::pair<QString, QString>> anlasamama_anahtarlari(const std::optional<QVariantMap>& veri) {
    QList<std::pair<QString, QString>> k;
    const QVariant tur = veri ? veri->value(QStringLiteral("anlasamama_turu")) : QVariant();
    // Compared as trimmed text, so the number 1 and the text " 1 " both choose the non-attendance
    // form. No request, no such key or any other value falls through to the failed negotiations.
    if (tur.isValid() && tur.toString().trimmed() == QLatin1String("1")) {
        QString katilmayan = metin(veri, "katilmayan_taraf");
        if (katilmayan.trimmed().isEmpty()) {
            katilmayan = BOS_YER;
        }
        // The first session's date wins over the meeting date as soon as its key is present. If it
        // is present but empty, the meeting date is not tried and the check below puts BOS_YER in
        // its place.
        QString tarih = var(veri, "ilk_oturum_tarihi") ? metin(veri, "ilk_oturum_tarihi")
                        : var(veri, "toplanti_tarihi") ? metin(veri, "toplanti_tarihi")
                                                       : BOS_YER;
        if (tarih.isEmpty()) {
            tarih = BOS_YER;
        }
        // The parts are joined with single blanks, so none of them carries a blank at its ends.
        // With date D and party P it reads "D tarihinde … oturumuna Taraf P geçerli mazeret …".
        const QString bir =
            QStringList{tarih,
                        QStringLiteral("tarihinde yapılan dava şartı arabuluculuk ilk "
                                       "oturumuna Taraf"),
                        katilmayan, QStringLiteral("geçerli mazeret ileri sürmeksizin katılmamıştır.")}
                .join(QLatin1Char(' '));
        const QString iki =
            QStringLiteral("Taraf ") + katilmayan +
            QStringLiteral("'in ilk toplantıya katılmaması ve müzakere yapılamaması sebebiyle "
                           "arabuluculuk süreci sona ermiş olup taraflar anlaşamamıştır.");
        k.append({QStringLiteral("{ANLASAMAMA_DETAYI_1}"), bir});
        k.append({QStringLiteral("{ANLASAMAMA_DETAYI_2}"), iki});
        // U+2029 is the Unicode paragraph separator: the combined key carries both sentences as
        // two paragraphs within one value.
        k.append({QStringLiteral("{ANLASAMAMA_DETAYI}"), bir + QChar(0x2029) + iki});
        k.append({QStringLiteral("{ILK_OTURUM_TARIHI}"), tarih});
        k.append({QStringLiteral("{KATILMAYAN_TARAF}"), katilmayan});
        k.append({QStringLiteral("{TARAF_TEKLIFI}"), QString()});
        k.append({QStringLiteral("{COZUM_ONERISI}"), QString()});
        k.append({QStringLiteral("{UYUSMAZLIK_KONULARI}"), QString()});
        return k;
    }
    // BOS_YER stands in for a missing key only. A key that is present keeps its text, even an
    // empty one, unlike the missing party above, where blank text is replaced too.
    auto ya_da_bos = [&](const char* anahtar) { return var(veri, anahtar) ? metin(veri, anahtar) : BOS_YER; };
    const QString teklif = ya_da_bos("taraf_teklifi");
    const QString oneri = ya_da_bos("cozum_onerisi");
    const QString konular = ya_da_bos("uyusmazlik_konulari");
    // Offer, proposal and subjects sit between fixed phrases: with T, O and K it reads "…
    // sonucunda T ve arabulucunun O şeklindeki … rağmen K hususlarında …".
    const QString detay = QStringList{QStringLiteral("Taraflar müzakereler sonucunda"),
                                      teklif,
                                      QStringLiteral("ve arabulucunun"),
                                      oneri,
                                      QStringLiteral("şeklindeki son çözüm önerisine rağmen"),
                                      konular,
                                      QStringLiteral("hususlarında anlaşmaya varamamışlardır.")}
                              .join(QLatin1Char(' '));
    k.append({QStringLiteral("{ANLASAMAMA_DETAYI}"), detay});
    k.append({QStringLiteral("{TARAF_TEKLIFI}"), teklif});
    k.append({QStringLiteral("{COZUM_ONERISI}"), oneri});
    k.append({QStringLiteral("{UYUSMAZLIK_KONULARI}"), konular});
    k.append({QStringLiteral("{ILK_OTURUM_TARIHI}"), QString()});
    k.append({QStringLiteral("{KATILMAYAN_TARAF}"), QString()});
    // The two sentences of the first alternative are empty here, so a template that holds them never
    // shows their placeholders.
    k.append({QStringLiteral("{ANLASAMAMA_DETAYI_1}"), QString()});
    k.append({QStringLiteral("{ANLASAMAMA_DETAYI_2}"), QString()});
    return k;
}

// Sets the base keys first, whatever the document type, and then the keys of the final minutes or
// the fee documents. A value that does not apply is set to empty text rather than left out, so its
// placeholder is still known to the dictionary.
udf::VeriSozlugu veri_sozlugu_olustur(const SozlukGirdisi& g) {
    udf::VeriSozlugu s;
    const auto& v = g.veri;
    const EvrakOkumaVerisi& sayfa = g.sayfa;
    const UzlastirmaciKaydi& p = g.profil;
    // QMap::value gives empty text for a name the page does not hold, so a missing page field
    // needs no check.
    auto giris = [&](const char* anahtar) { return sayfa.detay_entries.value(QString::fromLatin1(anahtar)); };
    const bool son = son_tutanak_mi(g.belge_tipi);
    const bool ucret = ucret_belgesi_mi(g.belge_tipi);

    s.ayarla(QStringLiteral("{TARIH}"), saat().bugun().toString(QStringLiteral("dd.MM.yyyy")));
    s.ayarla(QStringLiteral("{KONU}"), sayfa.txt_detay_konu.trimmed());
    // Four spellings of one placeholder share the page's result. The names are read as UTF-8
    // because of the "Ç".
    for (const char* k : {"{SONUC}", "{SONUÇ}", "{ARABULUCULUK_SONUC}", "{ARABULUCULUK_SONUCU}"}) {
        s.ayarla(QString::fromUtf8(k), sayfa.cmb_sonuc);
    }
    s.ayarla(QStringLiteral("{TUTANAK_TARIHI}"), metin(v, "tutanak_tarihi"));
    // The place comes from the request if it has the key, even with empty text; then from the
    // profile's address, if there is a profile; and last from the setting. A profile without an
    // address therefore gives an empty place, not the setting.
    QString yer;
    if (var(v, "toplanti_yer")) {
        yer = metin(v, "toplanti_yer");
    } else if (!p.bos()) {
        yer = alan(p.adres);
    } else {
        yer = g.varsayilan_tutanak_yeri;
    }
    s.ayarla(QStringLiteral("{TUTANAK_YER}"), yer);
    // The page's field names differ from the placeholders they fill: "bassavcilik" holds the
    // office, "sorusturma_no" the office's file number and "suc" the kind of dispute. Renaming a
    // field on the page would silently empty its placeholder.
    s.ayarla(QStringLiteral("{ARABULUCULUK_BUROSU}"), giris("bassavcilik"));
    s.ayarla(QStringLiteral("{ARABULUCULUK_BUROSU_buyuk}"), tr_buyuk(giris("bassavcilik")));
    s.ayarla(QStringLiteral("{BURO_DOSYA_NO}"), giris("sorusturma_no"));
    s.ayarla(QStringLiteral("{ARB_NO}"), giris("uzlastirma_no"));
    s.ayarla(QStringLiteral("{UYUSMAZLIK_TURU}"), giris("suc"));
    s.ayarla(QStringLiteral("{BASVURU_TARIHI}"), giris("basvuru_tarihi"));
    s.ayarla(QStringLiteral("{GOREV_TARIHI}"), giris("gorevlendirme_tarihi"));
    s.ayarla(QStringLiteral("{ARABULUCULUK_TURU}"), g.arb_turu);
    s.ayarla(QStringLiteral("{ARABULUCU}"), alan(p.ad_soyad));
    s.ayarla(QStringLiteral("{ARB_SICIL}"), alan(p.arabulucu_sicil));
    s.ayarla(QStringLiteral("{ARB_TEL}"), alan(p.telefon));
    s.ayarla(QStringLiteral("{ARB_ADRES}"), alan(p.adres));
    s.ayarla(QStringLiteral("{ARB_MAIL}"), alan(p.mail));
    s.ayarla(QStringLiteral("{ARB_TCKN}"), alan(p.tckn));
    s.ayarla(QStringLiteral("{KOMISYON}"), alan(p.komisyon));
    s.ayarla(QStringLiteral("{BASVURUCU_AD}"), roldekiler(g.tum_taraflar, QStringLiteral("BAŞVURUCU")));
    s.ayarla(QStringLiteral("{KARSI_TARAF_AD}"), roldekiler(g.tum_taraflar, QStringLiteral("KARŞI")));

    // The single-party keys describe the first target. QList::first must not be called on an empty
    // list, so a default row takes its place.
    const TarafSatiri ilk = g.hedef_liste.isEmpty() ? TarafSatiri{} : g.hedef_liste.first();
    s.ayarla(QStringLiteral("{TARAF_TURU}"), ham(ilk.tur));
    // For the phone inquiry the request may carry the chosen names itself. They replace the first
    // target's name there and nowhere else, and only when they are not empty.
    const QString secilen_adlar = metin(v, "AD_SOYAD");
    s.ayarla(QStringLiteral("{AD_SOYAD}"),
             g.belge_tipi == QLatin1String("Telefon Sorgu Talebi") && !secilen_adlar.isEmpty()
                 ? secilen_adlar
                 : ham(ilk.ad_soyad));
    s.ayarla(QStringLiteral("{TCKN}"), ham(ilk.tckn));
    s.ayarla(QStringLiteral("{ADRES}"), ham(ilk.adres));
    s.ayarla(QStringLiteral("{TELEFON}"), ham(ilk.telefon));
    s.ayarla(QStringLiteral("{VEKIL_VELI_VASI}"), ham(ilk.vekil));
    s.ayarla(QStringLiteral("{TOPLANTI_TARIHI}"), metin(v, "toplanti_tarihi"));
    s.ayarla(QStringLiteral("{TOPLANTI_SAATI}"), metin(v, "toplanti_saati"));
    s.ayarla(QStringLiteral("{TOPLANTI_YER}"), metin(v, "toplanti_yer"));
    s.ayarla(QStringLiteral("{OTURUM_NO}"), metin(v, "oturum_no"));

    // The blocks are built from their own party list, while the collective list below uses the
    // targets and the copy count uses all parties. The three lists may differ, so they must not be
    // swapped.
    const RaporMetinleri bloklar =
        rapor_metinlerini_hazirla(g.blok_icin_liste, v, g.alt_tip, QStringLiteral("Arabuluculuk"),
                                  g.tek_satir_secili, alan(p.ad_soyad), g.tum_taraflar);
    s.ayarla(QStringLiteral("{BASVURUCU_BLOK}"), bloklar.basvurucu_blok);
    s.ayarla(QStringLiteral("{KARSI_TARAF_BLOK}"), bloklar.karsi_taraf_blok);
    s.ayarla(QStringLiteral("{TOPLU_TARAF_LISTESI}"), toplu_taraf_listesi(g.hedef_liste));
    // The real-person and legal-person keys repeat the applicant and the other-party block; no
    // test of the party's kind is made here.
    s.ayarla(QStringLiteral("{GERCEK_KISI_BLOK}"), bloklar.basvurucu_blok);
    s.ayarla(QStringLiteral("{TUZEL_KISI_BLOK}"), bloklar.karsi_taraf_blok);
    s.ayarla(QStringLiteral("{IMZA_BLOK}"), bloklar.imza_blok);
    s.ayarla(QStringLiteral("{ISIM_BLOK}"), bloklar.isim_blok);
    s.ayarla(QStringLiteral("{SAYIN}"), bloklar.sayin);

    s.ayarla(QStringLiteral("{MEVZUAT_SURE_METNI}"), sure_metni(g.arb_turu));
    // Only a final minutes has a closing text. The number of copies follows from the count of all
    // parties, not from the targets.
    const QString kapanis = son ? kapanis_metni(g.arb_turu, g.sayfa_sozcukleri,
                                                sayi_sozcukleri(nusha_sayisi(g.tum_taraflar.size())))
                                : QString();
    s.ayarla(QStringLiteral("{MEVZUAT_KAPANIS_METNI}"), kapanis);
    // The paragraph appears when dogru_mu counts the flag as set, so the texts "0" and "false"
    // leave it out just as a missing key does.
    s.ayarla(QStringLiteral("{ISE_IADE_PARAGRAFI}"),
             v && dogru_mu(v->value(QStringLiteral("ise_iade_var"))) ? ise_iade_paragrafi() : QString());
    s.ayarla(QStringLiteral("{IDARE_PARAGRAFI}"),
             v && dogru_mu(v->value(QStringLiteral("karsi_taraf_idare"))) ? idare_paragrafi() : QString());
    // Summed unrounded and formatted once at the end. Without expense rows the total is still
    // written, as zero.
    double masraf = 0.0;
    for (const MasrafSatiri& m : g.masraflar) {
        masraf += m.miktar;
    }
    s.ayarla(QStringLiteral("{MASRAF_TOPLAMI}"), iki_ondalik(masraf) + QStringLiteral(" TL"));

    // These stay empty unless the document is a fee document. Their keys are set either way, so
    // the fee placeholders of other documents turn into empty text.
    QString harcama, brut_m, brut_y, stopaj, damga, net_m, net_y, sayi;
    if (ucret) {
        // One calculation feeds the figures and the words, so "{BRUT_UCRET}" and "{YAZIYLA_BRUT}"
        // cannot come from different amounts.
        const NetUcret n = net_ucret(brut_tutar(v), 20);
        harcama = metin(v, "harcama_birimi");
        brut_m = para_tl(n.brut);
        brut_y = sayiyi_yaziya_cevir(n.brut);
        stopaj = para_tl(n.stopaj);
        damga = para_tl(n.damga);
        net_m = para_tl(n.net);
        net_y = sayiyi_yaziya_cevir(n.net);
        sayi = QString::number(g.tum_taraflar.size());
    }
    s.ayarla(QStringLiteral("{HARCAMA_BIRIMI}"), harcama);
    s.ayarla(QStringLiteral("{BRUT_UCRET}"), brut_m);
    s.ayarla(QStringLiteral("{YAZIYLA_BRUT}"), brut_y);
    s.ayarla(QStringLiteral("{STOPAJ_TUTARI}"), stopaj);
    s.ayarla(QStringLiteral("{DAMGA_VERGISI}"), damga);
    s.ayarla(QStringLiteral("{NET_ODENECEK}"), net_m);
    s.ayarla(QStringLiteral("{YAZIYLA_NET}"), net_y);
    s.ayarla(QStringLiteral("{TARAF_SAYISI}"), sayi);
    s.ayarla(QStringLiteral("{ARABULUCU_IMZA_PANELI}"), arabulucu_paneli(p));
    s.ayarla(QStringLiteral("{ARABULUCULUK_IMZA_PANELI}"), arabulucu_paneli(p));
    s.ayarla(QStringLiteral("{TEBLIGAT_SERHI}"), QString());

    // The stock sentence is used when the request lacks the key; a key that is present keeps its
    // own text, even an empty one.
    if (g.belge_tipi == QLatin1String("Arb Son Anlasma")) {
        s.ayarla(QStringLiteral("{ANLASMA_DETAYI}"), var(v, "anlasma_detayi")
                                                         ? metin(v, "anlasma_detayi")
                                                         : QStringLiteral("Taraflar anlaşmışlardır."));
    } else if (g.belge_tipi == QLatin1String("Arb Son Anlasamama")) {
        for (const auto& [anahtar, deger] : anlasamama_anahtarlari(v)) {
            s.ayarla(anahtar, deger);
        }
    }
    // The same text as set above, so this second write does not change the value.
    if (son) {
        s.ayarla(QStringLiteral("{MEVZUAT_KAPANIS_METNI}"), kapanis);
    }

    if (ucret) {
        // A pair from the case file is taken whole: if one half is empty it stays empty, and the
        // address and "Arabulucu" step in only when there is no pair at all.
        const QString gorev = g.gorev_yeri_unvan ? g.gorev_yeri_unvan->first : alan(p.adres);
        const QString unvan = g.gorev_yeri_unvan ? g.gorev_yeri_unvan->second : QStringLiteral("Arabulucu");
        s.ayarla(QStringLiteral("{GOREV_YERI}"), gorev);
        s.ayarla(QStringLiteral("{UNVAN}"), unvan);
        s.ayarla(QStringLiteral("{BANKA_ADI}"), alan(p.banka));
        s.ayarla(QStringLiteral("{IBAN}"), alan(p.iban));
        s.ayarla(QStringLiteral("{ARB_TCKN}"), alan(p.tckn));
        s.ayarla(QStringLiteral("{KOMISYON}"), alan(p.komisyon));
    }
    return s;
}

} // namespace mirvelta::belgeler::arb
